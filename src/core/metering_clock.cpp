#include "core/metering_clock.h"

#include <algorithm>

#include "core/archive_month.h"
#include "core/call_log.h"
#include "core/link_tariff.h"
#include "core/meter_files.h"
#include "core/tariff_calendar.h"
#include "storage/profile_file.h"
#include "storage/read_rules.h"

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
// watch. What they charged is saved in the files at least once in this many seconds, as a
// per-minute tariff is, and recorded apart every short step's seconds in between...
constexpr int saved_seconds = 60;
// ...unless traffic is counted too: then the files take all within this many.
constexpr int traffic_saved_seconds = short_step_seconds;

long long second_of(const platform::LocalTime& now) {
    return static_cast<long long>(platform::civil_day(now).time_since_epoch().count()) * 86400 +
           now.hour * 3600 + now.minute * 60 + now.second;
}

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
        SeenLink& link = links_up_.emplace_back(SeenLink{entry, {}, {}, {}, {}});
        link.digits = connections_.entry_phone_number(link.entry);
        link.text = connections_.entry_number_text(link.entry);
        link.modem = connections_.modem_facts(link.entry);
        // An unreadable entry gives "", and so may a billed number without digits.
        if (link.digits.empty()) {
            link.problem = connections_.number_problem(link.entry);
            continue;
        }
        last_dialled_ = link;
    }
}

// Decided again at every tick: the billed numbers and links may have changed since the last.
const SeenLink* MeteringClock::billed_link_up() const {
    const auto billed = std::find_if(links_up_.begin(), links_up_.end(), [&](const SeenLink& link) {
        return is_billed_link(state_, link.entry, link.digits);
    });
    return billed == links_up_.end() ? nullptr : &*billed;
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
    // Of two billed links the first listed is charged, at its own tariff; a modem that starts
    // or stops roaming changes the tariff of the next step.
    charged_number_ = billed->digits;
    charged_entry_ = billed->entry;
    charged_modem_ = billed->modem;
    if (state_.was_offline) {
        // The steps of the tariff the call begins on hold for the whole of it.
        const TariffValues& values = link_tariff(state_, charged_number_, charged_modem_).values;
        call_step_ = values.step;
        charge_timer_.set_steps(values.first_step, values.step);
    }
    charge_timer_.start();
    if (state_.was_offline) {
        state_.counters.sum_connection = 0;
        open_call(state_.call, state_.files, billed->entry, billed->digits);
        traffic_.end();
        charge_step(true);
        view_.show_connection_active(true);
        state_.was_offline = false;
    }
    // Counted on the tariff in force now: the one the link is billed with at this tick.
    const Tariff& tariff = link_tariff(state_, charged_number_, charged_modem_);
    if (tariff.volume.charged()) count_traffic(*billed, tariff);
    else traffic_.end();
}

void MeteringClock::count_traffic(const SeenLink& link, const Tariff& tariff) {
    const std::optional<ByteCounts> reading = connections_.link_bytes(link.entry);
    if (!reading) return;
    const ByteCounts added = traffic_.follow(link.entry, *reading);
    const bool steps_begun = traffic_.steps_begun(tariff.volume) > traffic_.steps_charged;
    if (added == ByteCounts{} && !steps_begun) {
        // A quiet link: a charge that waits is stored once the saved seconds are past.
        if (volume_waiting_ && !saved_lately(clock_.now())) save_charged();
        return;
    }
    const platform::LocalTime now = clock_.now();
    follow_date(now);
    add_traffic(added);
    const bool keep = saved_lately(now);
    if (steps_begun) {
        charge(begun_steps_amount(tariff, now), now, keep);
        volume_waiting_ = keep;
    } else {
        // Traffic alone waits for the next save, a minute's at the latest: a kill loses a
        // count, never a charge.
        unsaved_ = true;
        unsaved_at_ = now;
        if (volume_waiting_ && !keep) save_charged();
    }
    const TrafficStatus& status =
        traffic_status_.emplace(traffic_bill_.status(state_, platform::civil_day(now)));
    const LimitWarning warning = take_traffic_warning(state_, status);
    // On disk before it is shown, as the money limit's.
    if (warning != LimitWarning::none) save_charged();
    view_.show_traffic(status, warning);
}

void MeteringClock::add_traffic(const ByteCounts& added) {
    Traffic& traffic = state_.traffic;
    if (!traffic.stored || !traffic.archived_today) {
        // The first count of the day: the archive may hold the day's traffic of another run.
        const float stored_kib = storage::read_amount(storage::read_profile_string(
            state_.files.folder, archive_file, volume_archive_section,
            archive_key(state_.counters.saved_day, state_.counters.saved_month,
                        state_.counters.saved_year),
            ""));
        traffic.archived_today = std::max(static_cast<std::uint64_t>(stored_kib) * 1024,
                                          traffic.day_in + traffic.day_out);
        traffic.stored = true;
    }
    traffic.day_in += added.received;
    traffic.day_out += added.sent;
    traffic.month_in += added.received;
    traffic.month_out += added.sent;
    *traffic.archived_today += added.received + added.sent;
    state_.call.traffic_counted = true;
    state_.call.in_bytes += added.received;
    state_.call.out_bytes += added.sent;
}

float MeteringClock::begun_steps_amount(const Tariff& tariff, const platform::LocalTime& now) {
    Traffic& traffic = state_.traffic;
    const std::string period =
        archive_key(billing_period(platform::civil_day(now), state_.bill.bill_day).first);
    // The package is the period's: a new one starts with nothing charged.
    if (traffic.period != period) {
        traffic.period = period;
        traffic.charged_kib.clear();
    }
    const std::string owner = link_tariff_owner(state_, charged_number_, charged_modem_);
    auto charged = std::find_if(traffic.charged_kib.begin(), traffic.charged_kib.end(),
                                [&](const auto& entry) { return entry.first == owner; });
    if (charged == traffic.charged_kib.end())
        charged = traffic.charged_kib.insert(traffic.charged_kib.end(), {owner, 0});
    const std::uint64_t steps = traffic_.steps_begun(tariff.volume) - traffic_.steps_charged;
    const double amount = volume_amount(tariff.volume, charged->second, steps);
    charged->second += steps * static_cast<std::uint64_t>(tariff.volume.step_kb);
    traffic_.steps_charged += steps;
    return static_cast<float>(amount);
}

bool MeteringClock::saved_lately(const platform::LocalTime& now) const {
    return saved_ever_ && second_of(now) - saved_second_ < traffic_saved_seconds &&
           second_of(now) >= saved_second_;
}

void MeteringClock::note_saved(const platform::LocalTime& now) {
    saved_ever_ = true;
    saved_second_ = second_of(now);
    unsaved_ = false;
    unsaved_seconds_ = 0;
    unrecorded_seconds_ = 0;
    volume_waiting_ = false;
    unsaved_steps_.clear();
}

void MeteringClock::charge_tick() { charge_step(false); }

void MeteringClock::charge_step(bool first_of_call) {
    // One reading of the clock, so the rate, the roll-over and the archive key agree
    // even when the step is charged on the stroke of midnight.
    const platform::LocalTime now = clock_.now();
    const Tariff& tariff = link_tariff(state_, charged_number_, charged_modem_);
    const int seconds = first_of_call ? tariff.values.first_step : call_step_;
    float amount = step_amount(rate_now(state_, tariff, now), seconds);
    // The fee rides on the first step as one amount; a fee of 0 leaves the rate exact.
    if (first_of_call)
        amount = static_cast<float>(static_cast<double>(amount) + tariff.values.call_fee);
    count_call_step(state_.call, now, seconds);
    // The record holds steps, not traffic.
    const bool recorded = !tariff.volume.charged();
    // The first step is saved at once, whatever its length: the call must be on disk.
    const bool save =
        first_of_call || seconds >= short_step_seconds ||
        unsaved_seconds_ + seconds >= (recorded ? saved_seconds : traffic_saved_seconds);
    if (!save) {
        unsaved_seconds_ += seconds;
        unrecorded_seconds_ += seconds;
    }
    charge(amount, now, !save);
    // A warning saved it all already.
    if (recorded && unsaved_ && unrecorded_seconds_ >= short_step_seconds) record_charged();
}

void MeteringClock::record_charged() {
    unrecorded_seconds_ = 0;
    // Where no record can be written, the files take the steps.
    if (!unsaved_steps_.record(state_, state_.call.seconds - unsaved_seconds_)) save_charged();
}

void MeteringClock::end_call() {
    save_charged();
    traffic_.end();
    // The minimum of the tariff in force at the end, on the day the call ends.
    const float minimum = link_tariff(state_, charged_number_, charged_modem_).values.call_minimum;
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
    if (!unsaved_) return;
    // Traffic waits only after a count that followed the date, so the record is there.
    if (state_.counters.archived_today)
        write_archive_entry(state_, unsaved_at_, *state_.counters.archived_today);
    save_counters(state_);
    note_saved(clock_.now());
}

void MeteringClock::follow_date(const platform::LocalTime& now) {
    // What waits belongs to its own date's archive key: stored before another date's is read.
    if (unsaved_ && !same_date(unsaved_at_, now)) save_charged();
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
}

void MeteringClock::charge(float amount, const platform::LocalTime& now, bool keep) {
    follow_date(now);
    add_rate(state_.counters.sum_connection, amount);
    add_rate(state_.counters.sum_today, amount);
    add_rate(state_.counters.sum_month, amount);
    if (state_.call.minutes > 0) state_.call.amount = state_.counters.sum_connection;
    add_rate(*state_.counters.archived_today, amount);
    view_.show_amounts(state_);
    if (!keep) write_archive_entry(state_, now, *state_.counters.archived_today);
    const BillStatus bill = bill_.status(state_, platform::civil_day(now));
    const LimitWarning warning = take_limit_warning(state_, bill);
    if (!keep) {
        save_counters(state_);
        note_saved(now);
    } else {
        unsaved_ = true;
        unsaved_at_ = now;
        // A warning is on disk before it is shown, whatever the step.
        if (warning != LimitWarning::none) save_charged();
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
    Traffic& traffic = state_.traffic;
    if (!traffic.stored) return;
    // The traffic goes on likewise: the day's from nothing and the archive's record from its
    // key, read at the day's first count; a new month's from nothing.
    traffic.day_in = traffic.day_out = 0;
    traffic.archived_today.reset();
    if (!same_month(state_, now)) traffic.month_in = traffic.month_out = 0;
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
