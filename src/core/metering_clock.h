#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/bill_status.h"
#include "core/link_tariff.h"
#include "core/meter_state.h"
#include "core/traffic_bill.h"
#include "core/traffic_session.h"
#include "core/unsaved_steps.h"
#include "platform/file_problem.h"
#include "platform/local_clock.h"

namespace movira::core {

// The dial-up connections that are up, as the connection watch reports them.
class Connections {
public:
    virtual ~Connections() = default;
    // Entry names of the active connections, in the system's order; valid until the next call.
    virtual const std::vector<std::string>& list_active_connections() = 0;
    // Whether the latest list repeats the one before it, each entry's number, text, problem
    // and modem facts included, so that what was made of that one still holds.
    virtual bool list_repeated() const { return false; }
    // Digits of the local number the entry dials; "" when unreadable or digitless.
    virtual std::string entry_phone_number(const std::string& entry_name) = 0;
    // The number as the entry gives it, for showing: an APN where the link dials no number.
    // Asked after entry_phone_number() of the same entry, which may keep what it read.
    virtual std::string entry_number_text(const std::string& entry_name) {
        return entry_phone_number(entry_name);
    }
    // Why the last entry_phone_number() of this entry answered "": a file it could not read.
    virtual platform::FileProblem number_problem(const std::string& /*entry_name*/) { return {}; }
    // What the modem serving the entry's link says of the network; unknown without one.
    virtual ModemFacts modem_facts(const std::string& /*entry_name*/) { return {}; }
    // The bytes received and sent over the link of the entry, asked once a tick of a link
    // billed by volume; nothing when they cannot be read.
    virtual std::optional<ByteCounts> link_bytes(const std::string& /*entry_name*/) {
        return std::nullopt;
    }
};

// One dial-up link as the latest watch tick saw it.
struct SeenLink {
    std::string entry;
    std::string digits;             // "" when the number could not be read
    platform::FileProblem problem;  // why, when digits is ""
    std::string text;               // the number as the entry gives it; only shown, never charged
    ModemFacts modem;
    friend bool operator==(const SeenLink&, const SeenLink&) = default;
};

// The charge timer: it expires as each step of the call begins.
class ChargeTimer {
public:
    virtual ~ChargeTimer() = default;
    // The steps the next start counts, in seconds: the first expiry first_step after it, then
    // one every step. 60 and 60 until set.
    virtual void set_steps(int first_step, int step) = 0;
    // Starts a stopped timer; a running one keeps its countdown.
    virtual void start() = 0;
    // Stops it; the next start counts a fresh first step.
    virtual void stop() = 0;
};

// What the main window shows of the meter.
class MeterView {
public:
    virtual ~MeterView() = default;
    virtual void show_amounts(const MeterState& state) = 0;
    // The current-connection amount in the button-text colour (true) or grey (false).
    virtual void show_connection_active(bool active) = 0;
    // The bill after a charge, and the limit warning that charge brought.
    virtual void show_bill(const BillStatus& /*status*/, LimitWarning /*warning*/) {}
    // The period's traffic after a count of a link billed by volume (the call's is in the
    // state), and the traffic limit's warning that count brought.
    virtual void show_traffic(const TrafficStatus& /*status*/, LimitWarning /*warning*/) {}
};

// Watches the connections once a second and charges a step at a time.
class MeteringClock final {
public:
    MeteringClock(MeterState& state, const platform::Clock& clock, Connections& connections,
                  ChargeTimer& charge_timer, MeterView& view);

    void watch_tick();      // every second
    void charge_tick();     // every expiry of the charge timer: a step begins
    void reset_counters();  // the hidden reset of the day and month amounts
    // The program is ending: saves what was charged and logs the call being charged, if any.
    void log_open_call();

    // The clock it meters by, which the windows ask for today's date.
    const platform::Clock& clock() const { return clock_; }
    // The digits of the billed number charged now or last; "" before the first call.
    const std::string& charged_number() const { return charged_number_; }
    // The link charged now or last; "" before the first call.
    const std::string& charged_entry() const { return charged_entry_; }
    // The links that were up at the latest tick, in the system's order.
    const std::vector<SeenLink>& links_up() const { return links_up_; }
    // The latest link seen with a number, and that number; entry "" before the first.
    const SeenLink& last_dialled() const { return last_dialled_; }
    // The period's traffic at the latest count; nothing before the first.
    const std::optional<TrafficStatus>& traffic() const { return traffic_status_; }

private:
    // The links up now, as links_up() gives them.
    void see_links();
    // The first link up, in list order, that is billed; null when none is.
    const SeenLink* billed_link_up() const;
    void charge_step(bool first_of_call);
    // The link's counters read once more: its traffic counted, the steps it began charged.
    void count_traffic(const SeenLink& link, const Tariff& tariff);
    // Before a charge or a count of `now`: what waits for another date is stored, and a new
    // date takes its amounts from the archive.
    void follow_date(const platform::LocalTime& now);
    // Adds the traffic to the day's, the month's, the archive's record and the call's.
    void add_traffic(const ByteCounts& added);
    // The amount of the steps the session has begun since the last charge, taken from the
    // package of the tariff first.
    float begun_steps_amount(const Tariff& tariff, const platform::LocalTime& now);
    // Whether a save was made less than the saved seconds ago.
    bool saved_lately(const platform::LocalTime& now) const;
    // The minimum's difference of a call that has just ended, then its line in the log.
    void end_call();
    // Adds to the three amounts and to the archive's record of the clock's date, and stores
    // them; or, to `keep`, keeps them in memory for save_charged().
    void charge(float amount, const platform::LocalTime& now, bool keep = false);
    // A save has stored all that waited.
    void note_saved(const platform::LocalTime& now);
    // What charge() kept in memory, stored now.
    void save_charged();
    // What charge() kept of short steps, recorded apart from the files.
    void record_charged();
    // After a change of date: the day's amount goes on from what the archive holds for the
    // new date, the month's (when the month changed too) from the total of its archive keys.
    void take_date_from_archive(const platform::LocalTime& now);

    MeterState& state_;
    const platform::Clock& clock_;
    Connections& connections_;
    ChargeTimer& charge_timer_;
    MeterView& view_;
    std::string charged_number_;
    std::string charged_entry_;
    ModemFacts charged_modem_;  // of the link charged now or last
    std::vector<SeenLink> links_up_;
    bool seen_ = false;  // links_up_ holds a tick's answers
    SeenLink last_dialled_;
    ChargedBill bill_;
    // The further steps of the call under way, in seconds: those of the tariff it began on,
    // whichever tariff prices them.
    int call_step_ = default_step;
    // Something charged or counted waits for a save: the seconds of steps among it, and the
    // date it belongs to.
    bool unsaved_ = false;
    int unsaved_seconds_ = 0;
    int unrecorded_seconds_ = 0;  // of those, the ones charged since the last record
    UnsavedSteps unsaved_steps_;
    platform::LocalTime unsaved_at_{};
    bool volume_waiting_ = false;  // a charged volume step among what waits
    // When the last save was.
    long long saved_second_ = 0;
    bool saved_ever_ = false;
    TrafficSession traffic_;
    ChargedTraffic traffic_bill_;
    std::optional<TrafficStatus> traffic_status_;
};

}  // namespace movira::core
