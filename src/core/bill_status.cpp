#include "core/bill_status.h"

#include <algorithm>

namespace movira::core {

using namespace std::chrono;

double forecast(double amount, const BillingPeriod& period, sys_days day) {
    if (day < period.first) return 0;
    const auto elapsed_days = (std::min(day, period.last) - period.first).count() + 1;
    const auto elapsed = static_cast<double>(elapsed_days);
    return amount / elapsed * period.days();
}

BillStatus bill_status(const ArchiveDays& archive, float limit, int bill_day, sys_days day) {
    BillStatus status;
    status.period = billing_period(day, bill_day);
    status.day = day;
    status.amount = archive_sum(archive, status.period.first, day);
    status.forecast = forecast(status.amount, status.period, day);
    status.limit = std::max(limit, 0.0f);
    return status;
}

BillStatus bill_status(const MeterState& state, sys_days day) {
    return bill_status(read_archive(state.files), state.bill.month_limit, state.bill.bill_day, day);
}

void PeriodBeforeDay::follow(const MeterState& state, sys_days day) {
    if (day == day_ && state.bill.bill_day == bill_day_) return;
    day_ = day;
    bill_day_ = state.bill.bill_day;
    period_ = billing_period(day, state.bill.bill_day);
    before_day_ = archive_sum(read_archive(state.files, section_), period_.first, day - days(1));
}

BillStatus ChargedBill::status(const MeterState& state, sys_days day) {
    days_.follow(state, day);
    BillStatus status;
    status.period = days_.period();
    status.day = day;
    // What the archive holds for today: a hidden reset zeroes the day amount, not the bill.
    status.amount =
        days_.before_day() + state.counters.archived_today.value_or(state.counters.sum_today);
    status.forecast = forecast(status.amount, status.period, day);
    status.limit = std::max(state.bill.month_limit, 0.0f);
    return status;
}

LimitWarning take_warning(MeterState& state, const BillingPeriod& period, int& warned_percent,
                          bool over_limit, bool near_limit) {
    const std::string key = archive_key(period.first);
    if (state.warned_period != key) {
        state.warned_period = key;
        state.warned_percent = 0;
        state.traffic_warned_percent = 0;
    }
    const int reached = over_limit ? 100 : near_limit ? 80 : 0;
    if (reached <= warned_percent) return LimitWarning::none;
    warned_percent = reached;
    return static_cast<LimitWarning>(reached);
}

LimitWarning take_limit_warning(MeterState& state, const BillStatus& status) {
    return take_warning(state, status.period, state.warned_percent, status.over_limit(),
                        status.near_limit());
}

}  // namespace movira::core
