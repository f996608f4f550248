#pragma once

#include <chrono>
#include <string_view>

#include "core/archive_days.h"
#include "core/bill_period.h"
#include "core/meter_files.h"
#include "core/meter_state.h"

namespace movira::core {

// The bill as it stands on a day: the period's amount so far and where it is heading.
struct BillStatus {
    BillingPeriod period;
    std::chrono::sys_days day{};  // the day the status stands on
    double amount = 0;            // the period's days up to the day, from the archive
    double forecast = 0;  // the amount spread over the days elapsed, carried to the period's end
    float limit = 0;      // 0: none

    bool over_limit() const { return limit > 0 && amount >= limit; }
    // 4/5 multiplied out: 0.8 has no exact double, and 8 of 10 must count as 80 %.
    bool near_limit() const { return limit > 0 && amount * 5 >= double(limit) * 4; }
};

// amount / days elapsed (the day included) x days of the period; a period already over
// has its amount as its forecast, one not begun has none.
double forecast(double amount, const BillingPeriod& period, std::chrono::sys_days day);

BillStatus bill_status(const ArchiveDays& archive, float limit, int bill_day,
                       std::chrono::sys_days day);
// The same from the archive on disk, for the state's limit and bill's day.
BillStatus bill_status(const MeterState& state, std::chrono::sys_days day);

// A day's billing period and the sum of its days before that day in one section of the
// archive, read once a day: within a day only today's figure changes, and the state holds it.
class PeriodBeforeDay final {
public:
    explicit PeriodBeforeDay(std::string_view section) : section_(section) {}
    // Read again when the day or the bill's day differs from the last call's.
    void follow(const MeterState& state, std::chrono::sys_days day);
    const BillingPeriod& period() const { return period_; }
    double before_day() const { return before_day_; }

private:
    std::string_view section_;
    std::chrono::sys_days day_{};
    int bill_day_ = 0;
    BillingPeriod period_{};
    double before_day_ = 0;  // the period's days before `day_`
};

// The status after each charge, with the archive read once a day (archived_today holds the
// day's amount).
class ChargedBill final {
public:
    // For a state whose day amount belongs to `day`.
    BillStatus status(const MeterState& state, std::chrono::sys_days day);

private:
    PeriodBeforeDay days_{archive_section};
};

// The warning a limit gives once per period: at 80 % of it, then at 100 %.
enum class LimitWarning { none = 0, near = 80, reached = 100 };

// The warning that a limit's marks call for and `warned_percent` (the state's money or traffic
// one) has not given in the period yet; it is then counted as given. A new period starts with
// neither limit's given. Without a limit neither mark is reached.
LimitWarning take_warning(MeterState& state, const BillingPeriod& period, int& warned_percent,
                          bool over_limit, bool near_limit);

// The warning that the status calls for and the state has not given in this period yet;
// it is then counted as given. A new period starts with none given. A minute that crosses
// both marks at once gives the one of 100 % alone.
LimitWarning take_limit_warning(MeterState& state, const BillStatus& status);

}  // namespace movira::core
