#pragma once

#include <chrono>
#include <optional>

#include "core/bill_status.h"

namespace movira::core {

// How much may still be spent a day for the period to end within its limit.
struct BillPace {
    double per_day = 0;  // what is left of the limit over the days left, the status's day included
    std::chrono::sys_days until{};  // the period's last day
    bool ahead = false;             // the forecast passes the limit: spending runs ahead of it
    bool spent = false;             // nothing is left
};

// None without a limit, or for a status whose day lies outside its period.
std::optional<BillPace> bill_pace(const BillStatus& status);

// The even share of the limit a day: the limit over the period's days.
double limit_per_day(const BillStatus& status);

}  // namespace movira::core
