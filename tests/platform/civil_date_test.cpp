#include "platform/civil_date.h"

#include <gtest/gtest.h>

namespace movira::platform {
namespace {

struct MonthCase {
    int year, month, days;
};

class DaysInMonth : public testing::TestWithParam<MonthCase> {};

TEST_P(DaysInMonth, FollowsTheGregorianRule) {
    const auto& c = GetParam();
    EXPECT_EQ(days_in_month(c.year, c.month), c.days) << c.month << "/" << c.year;
}

INSTANTIATE_TEST_SUITE_P(Months, DaysInMonth,
                         testing::Values(MonthCase{2004, 2, 29}, MonthCase{2005, 2, 28},
                                         MonthCase{2008, 2, 29}, MonthCase{2024, 2, 29},
                                         MonthCase{2025, 2, 28}, MonthCase{2100, 2, 28},
                                         MonthCase{2000, 2, 29}, MonthCase{2005, 4, 30},
                                         MonthCase{2005, 12, 31}, MonthCase{2005, 0, 0},
                                         MonthCase{2005, 13, 0}));

TEST(WeekdayOf, CountsFromSunday) {
    EXPECT_EQ(weekday_of(2004, 3, 1), 2);    // Monday
    EXPECT_EQ(weekday_of(2004, 2, 29), 1);   // Sunday
    EXPECT_EQ(weekday_of(2026, 12, 26), 7);  // Saturday
    EXPECT_EQ(weekday_of(2000, 1, 1), 7);    // Saturday
}

}  // namespace
}  // namespace movira::platform
