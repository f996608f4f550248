#pragma once

#include <string>
#include <vector>

#include "core/bill_status.h"
#include "core/meter_state.h"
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
    // Whether the latest list repeats the one before it, each entry's number, text and problem
    // included, so that what was made of that one still holds.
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
};

// One dial-up link as the latest watch tick saw it.
struct SeenLink {
    std::string entry;
    std::string digits;             // "" when the number could not be read
    platform::FileProblem problem;  // why, when digits is ""
    std::string text;               // the number as the entry gives it; only shown, never charged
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
    // The links that were up at the latest tick, in the system's order.
    const std::vector<SeenLink>& links_up() const { return links_up_; }
    // The latest link seen with a number, and that number; entry "" before the first.
    const SeenLink& last_dialled() const { return last_dialled_; }

private:
    // The links up now, as links_up() gives them.
    void see_links();
    // The first link up, in list order, that dials a billed number; null when none does.
    const SeenLink* billed_link_up() const;
    void charge_step(bool first_of_call);
    // The minimum's difference of a call that has just ended, then its line in the log.
    void end_call();
    // Adds to the three amounts and to the archive's record of the clock's date, and stores
    // them; or, for kept_seconds > 0, keeps them in memory for save_charged() as that many
    // charged seconds more, recorded apart every few seconds.
    void charge(float amount, const platform::LocalTime& now, int kept_seconds = 0);
    // What charge() kept in memory, stored now.
    void save_charged();
    // config.ini written after the archive: the files hold every charged step.
    void saved_all();
    // What charge() kept, recorded apart from the files.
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
    std::vector<SeenLink> links_up_;
    bool seen_ = false;  // links_up_ holds a tick's answers
    SeenLink last_dialled_;
    ChargedBill bill_;
    int call_step_ = default_step;  // the further steps of the call under way, in seconds
    // The seconds charged since the last save, and the date their amounts belong to.
    int unsaved_seconds_ = 0;
    int unrecorded_seconds_ = 0;  // of those, the ones charged since the last record
    UnsavedSteps unsaved_steps_;
    platform::LocalTime unsaved_at_{};
};

}  // namespace movira::core
