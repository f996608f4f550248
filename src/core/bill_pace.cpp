#include "core/bill_pace.h"

#include <algorithm>

namespace movira::core {

std::optional<BillPace> bill_pace(const BillStatus& status) {
    if (status.limit <= 0 || !status.period.holds(status.day)) return std::nullopt;
    BillPace pace;
    pace.until = status.period.last;
    // Today is still to be spent: a pace taken in the morning counts it as a day left.
    const auto days_left = (status.period.last - status.day).count() + 1;
    const double left = double(status.limit) - status.amount;
    pace.spent = left <= 0;
    pace.per_day = std::max(left, 0.0) / static_cast<double>(days_left);
    pace.ahead = status.forecast > double(status.limit);
    return pace;
}

double limit_per_day(const BillStatus& status) {
    return std::max(double(status.limit), 0.0) / status.period.days();
}

}  // namespace movira::core
