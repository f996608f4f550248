#include "core/bill_period.h"

#include <algorithm>

namespace movira::core {

using namespace std::chrono;

namespace {

sys_days bill_start(year_month month, int bill_day) {
    const unsigned last_day = static_cast<unsigned>((month / last).day());
    return sys_days(month / day(std::min(static_cast<unsigned>(bill_day), last_day)));
}

}  // namespace

BillingPeriod billing_period_from(year_month month, int bill_day) {
    return {bill_start(month, bill_day), bill_start(month + months(1), bill_day) - days(1)};
}

BillingPeriod billing_period(sys_days on, int bill_day) {
    const year_month_day date(on);
    const year_month month = date.year() / date.month();
    const year_month start_month = on < bill_start(month, bill_day) ? month - months(1) : month;
    return billing_period_from(start_month, bill_day);
}

}  // namespace movira::core
