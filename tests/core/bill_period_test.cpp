#include "core/bill_period.h"

#include <gtest/gtest.h>

#include "calendar_day.h"
#include "case_name.h"

namespace movira::core {
namespace {

using namespace std::chrono;

using testing::on;

struct PeriodCase {
    const char* name;
    int bill_day;
    sys_days today;
    sys_days first;
    sys_days last;
};

class BillingPeriodOf : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(BillingPeriodOf, RunsFromTheBillsDayToTheDayBeforeTheNext) {
    const PeriodCase& c = GetParam();
    const BillingPeriod period = billing_period(c.today, c.bill_day);
    EXPECT_EQ(period.first, c.first);
    EXPECT_EQ(period.last, c.last);
    EXPECT_EQ(period.days(), (c.last - c.first).count() + 1);
    EXPECT_TRUE(period.holds(c.today));
}

// A bill's day beyond a month's length is that month's last day.
INSTANTIATE_TEST_SUITE_P(
    Cases, BillingPeriodOf,
    ::testing::Values(
        PeriodCase{"CalendarMonth", 1, on(2026, 12, 22), on(2026, 12, 1), on(2026, 12, 31)},
        PeriodCase{"FirstDayOfCalendarMonth", 1, on(2026, 3, 1), on(2026, 3, 1), on(2026, 3, 31)},
        PeriodCase{"Day31BeforeFebruaryEnds", 31, on(2026, 2, 15), on(2026, 1, 31),
                   on(2026, 2, 27)},
        PeriodCase{"Day31OnFebruarysLastDay", 31, on(2026, 2, 28), on(2026, 2, 28),
                   on(2026, 3, 30)},
        PeriodCase{"Day31InALeapFebruary", 31, on(2024, 2, 29), on(2024, 2, 29), on(2024, 3, 30)},
        PeriodCase{"Day30AfterFebruary", 30, on(2026, 3, 1), on(2026, 2, 28), on(2026, 3, 29)},
        PeriodCase{"AcrossTheYearsEnd", 15, on(2027, 1, 10), on(2026, 12, 15), on(2027, 1, 14)},
        PeriodCase{"OnTheBillsDay", 15, on(2026, 12, 15), on(2026, 12, 15), on(2027, 1, 14)},
        PeriodCase{"DayBeforeTheBillsDay", 15, on(2026, 12, 14), on(2026, 11, 15),
                   on(2026, 12, 14)}),
    testing::CaseName());

}  // namespace
}  // namespace movira::core
