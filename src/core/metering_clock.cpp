#include "core/metering_clock.h"

#include <algorithm>

#include "core/archive_month.h"
#include "core/call_log.h"
#include "core/meter_files.h"
#include "core/tariff_calendar.h"

namespace movira::core {

namespace {

// A saved year of 0 comes from a file written before the year was kept: it matches any.
bool same_year(const MeterState& state, const platform::LocalTime& now) {
    return state.counters.saved_year == 0 || state.counters.saved_year == now.year;
}

bool same_month(const MeterState& state, const platform::LocalTime& now) {
    return state.counters.saved_month == now.month && same_year(state, now);
}

bool same_day(const MeterState& state, const platform::LocalTime& now) {
    return state.counters.saved_day == now.day && same_month(state, now);
}

bool same_date(const platform::LocalTime& a, const platform::LocalTime& b) {
    return a.day == b.day && a.month == b.month && a.year == b.year;
}

void save_date(MeterState& state, const platform::LocalTime& now) {
    state.counters.saved_day = static_cast<std::int16_t>(now.day);
    state.counters.saved_month = static_cast<std::int16_t>(now.month);
    state.counters.saved_year = static_cast<std::int16_t>(now.year);
}

// The addition in double, stored back as a single; no clamp, unlike a total of stored
// amounts (add_single): a charged amount never comes near the largest single.
void add_rate(float& amount, float rate) {
    amount = static_cast<float>(static_cast<double>(amount) + rate);
}

// Short steps are kept together: a save per second would cost more than the meter's whole
// watch. What they charged is recorded at least once in this many seconds...
constexpr int recorded_seconds = short_step_seconds;
// ...and saved in the files at least once in this many, as a per-minute tariff is.
constexpr int saved_seconds = 60;

// The rate of a minute over `seconds`: in double, so that 60 seconds give the rate exactly.
float step_amount(float rate, int seconds) {
    return static_cast<float>(static_cast<double>(rate) * seconds / 60);
}

}  // namespace

MeteringClock::MeteringClock(MeterState& state, const platform::Clock& clock,
                             Connections& connections, ChargeTimer& charge_timer, MeterView& view)
    : state_(state),
      clock_(clock),
      connections_(connections),
      charge_timer_(charge_timer),
      view_(view) {}

void MeteringClock::see_links() {
    const std::vector<std::string>& entries = connections_.list_active_connections();
    // A quiet tick asks no entry and allocates nothing.
    if (seen_ && connections_.list_repeated()) return;
    seen_ = true;
    links_up_.clear();
    for (const std::string& entry : entries) {
        SeenLink& link = links_up_.emplace_back(SeenLink{entry, {}, {}, {}});
        link.digits = connections_.entry_phone_number(link.entry);
        link.text = connections_.entry_number_text(link.entry);
        // An unreadable entry gives "", and so may a billed number without digits.
        if (link.digits.empty()) {
            link.problem = connections_.number_problem(link.entry);
            continue;
        }
        last_dialled_ = link;
    }
}

// Decided again at every tick: the billed numbers may have changed since the last one.
const SeenLink* MeteringClock::billed_link_up() const {
    for (const SeenLink& link : links_up_) {
        if (link.digits.empty()) continue;
        if (std::find(state_.phones.begin(), state_.phones.end(), link.digits) !=
            state_.phones.end())
            return &link;
    }
    return nullptr;
}

void MeteringClock::watch_tick() {
    // Before a new call can begin: the log gets its lines in the order the calls ended.
    if (!state_.unlogged_calls.empty()) retry_unlogged_calls(state_);
    see_links();
    const SeenLink* billed = billed_link_up();
    if (billed == nullptr) {
        charge_timer_.stop();
        view_.show_connection_active(false);
        if (!state_.was_offline) end_call();
        state_.was_offline = true;
        return;
    }
    // Of two billed links the first listed is charged, at its own number's rate.
    charged_number_ = billed->digits;
    if (state_.was_offline) {
        // The steps of the tariff the call begins on hold for the whole of it.
        const TariffValues& values = call_tariff(state_, charged_number_).values;
        call_step_ = values.step;
        charge_timer_.set_steps(values.first_step, values.step);
    }
    charge_timer_.start();
    if (state_.was_offline) {
        state_.counters.sum_connection = 0;
        open_call(state_.call, state_.files, billed->entry, billed->digits);
        charge_step(true);
        view_.show_connection_active(true);
        state_.was_offline = false;
    }
}

void MeteringClock::charge_tick() { charge_step(false); }

void MeteringClock::charge_step(bool first_of_call) {
    // One reading of the clock, so the rate, the roll-over and the archive key agree
    // even when the step is charged on the stroke of midnight.
    const platform::LocalTime now = clock_.now();
    const Tariff& tariff = call_tariff(state_, charged_number_);
    const int seconds = first_of_call ? tariff.values.first_step : call_step_;
    float amount = step_amount(rate_now(state_, tariff, now), seconds);
    // The fee rides on the first step as one amount; a fee of 0 leaves the rate exact.
    if (first_of_call)
        amount = static_cast<float>(static_cast<double>(amount) + tariff.values.call_fee);
    count_call_step(state_.call, now, seconds);
    // The first step is saved at once, whatever its length: the call must be on disk.
    const bool save = first_of_call || seconds >= short_step_seconds ||
                      unsaved_seconds_ + seconds >= saved_seconds;
    charge(amount, now, save ? 0 : seconds);
}

void MeteringClock::end_call() {
    save_charged();
    // The minimum of the tariff in force at the end, on the day the call ends.
    const float minimum = call_tariff(state_, charged_number_).values.call_minimum;
    // Without a minimum nothing is charged, even after a call at negative rates.
    const float rest =
        static_cast<float>(static_cast<double>(minimum) - state_.counters.sum_connection);
    if (minimum > 0 && rest > 0) charge(rest, clock_.now());
    log_open_call();
}

void MeteringClock::log_open_call() {
    save_charged();
    close_call(state_, clock_.now());
}

void MeteringClock::save_charged() {
    if (unsaved_seconds_ == 0) return;
    write_archive_entry(state_, unsaved_at_, *state_.counters.archived_today);
    saved_all();
}

void MeteringClock::saved_all() {
    unsaved_seconds_ = 0;
    unrecorded_seconds_ = 0;
    save_counters(state_);
    unsaved_steps_.clear();
}

void MeteringClock::record_charged() {
    unrecorded_seconds_ = 0;
    // Where no record can be written, the files take the steps.
    if (!unsaved_steps_.record(state_, state_.call.seconds - unsaved_seconds_)) save_charged();
}

void MeteringClock::charge(float amount, const platform::LocalTime& now, int kept_seconds) {
    // What waits belongs to its own date's archive key: stored before another date's is read.
    if (unsaved_seconds_ > 0 && !same_date(unsaved_at_, now)) save_charged();
    if (!same_day(state_, now)) {
        take_date_from_archive(now);
    } else if (!state_.counters.archived_today) {
        // A config.ini without the record: the day amount is part of what was charged on the
        // day, so an archive key below it (lost, or never written) is mended.
        const float stored = archive_amount(state_.files, now.day, now.month, now.year);
        state_.counters.archived_today = std::max(stored, state_.counters.sum_today);
        // On disk before the archive moves: a kill between the archive's write and the
        // counters' would otherwise leave the next start to take the unsaved minute from the
        // archive as charged, and the key would stay a minute ahead of the day for good.
        save_archive_record(state_);
    }
    save_date(state_, now);
    add_rate(state_.counters.sum_connection, amount);
    add_rate(state_.counters.sum_today, amount);
    add_rate(state_.counters.sum_month, amount);
    if (state_.call.minutes > 0) state_.call.amount = state_.counters.sum_connection;
    add_rate(*state_.counters.archived_today, amount);
    view_.show_amounts(state_);
    if (kept_seconds == 0) write_archive_entry(state_, now, *state_.counters.archived_today);
    const BillStatus bill = bill_.status(state_, platform::civil_day(now));
    const LimitWarning warning = take_limit_warning(state_, bill);
    if (kept_seconds == 0) {
        saved_all();
    } else {
        unsaved_seconds_ += kept_seconds;
        unrecorded_seconds_ += kept_seconds;
        unsaved_at_ = now;
        // A warning is on disk before it is shown, whatever the step.
        if (warning != LimitWarning::none) save_charged();
        else if (unrecorded_seconds_ >= recorded_seconds) record_charged();
    }
    // Shown once saved as given: a kill in between loses a warning rather than repeat one.
    view_.show_bill(bill, warning);
}

void MeteringClock::take_date_from_archive(const platform::LocalTime& now) {
    // A clock stepped back, a wrong date corrected, or plain midnight: the new date may
    // already hold an amount, which must go on rather than be overwritten.
    const ArchiveMonth month = archive_amounts(state_.files, now.year, now.month);
    const float day = month.days[static_cast<std::size_t>(now.day - 1)];
    state_.counters.archived_today = day;
    state_.counters.sum_today = day;
    // Within the same month the month amount goes on as it is: it already is the sum of the
    // month's keys, less what a hidden reset took from the shown amount.
    if (!same_month(state_, now)) state_.counters.sum_month = month.total;
}

void MeteringClock::reset_counters() {
    save_charged();
    const platform::LocalTime now = clock_.now();
    // The archive's record stays; one of another date than the clock's is read anew.
    if (!same_day(state_, now)) state_.counters.archived_today.reset();
    state_.counters.sum_today = 0;
    state_.counters.sum_month = 0;
    save_date(state_, now);
    view_.show_amounts(state_);
    save_counters(state_);
}

}  // namespace movira::core
