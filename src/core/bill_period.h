#pragma once

#include <chrono>

namespace movira::core {

// The days one bill covers: from a bill's day up to the day before the next one.
struct BillingPeriod {
    std::chrono::sys_days first;
    std::chrono::sys_days last;

    int days() const { return static_cast<int>((last - first).count()) + 1; }
    bool holds(std::chrono::sys_days day) const { return first <= day && day <= last; }
};

// The period that holds the day `on` when bills start on day `bill_day` (1..31) of each month; in a
// month shorter than that, on its last day.
BillingPeriod billing_period(std::chrono::sys_days on, int bill_day);

// The period that starts in the given month.
BillingPeriod billing_period_from(std::chrono::year_month month, int bill_day);

}  // namespace movira::core
