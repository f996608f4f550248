// The simulated clock is the time base of every metering test: its calendar must hold.
#include "simulated_clock.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace movira::testing {
namespace {

// The weekday in start is left 0 in the cases. The clock has to work it out from the date, even
// when it advances by 0 seconds.
struct ClockCase {
    const char* name;
    platform::LocalTime start;
    long long seconds;
    platform::LocalTime expected;  // with its weekday, 1 = Sunday
};

class SimulatedClockCalendar : public ::testing::TestWithParam<ClockCase> {};

TEST_P(SimulatedClockCalendar, AdvancesAcrossDaysMonthsAndYears) {
    SimulatedClock clock(GetParam().start);
    clock.advance_seconds(GetParam().seconds);
    const platform::LocalTime now = clock.now();
    const platform::LocalTime& e = GetParam().expected;
    EXPECT_EQ(now.year, e.year);
    EXPECT_EQ(now.month, e.month);
    EXPECT_EQ(now.day, e.day);
    EXPECT_EQ(now.hour, e.hour);
    EXPECT_EQ(now.minute, e.minute);
    EXPECT_EQ(now.second, e.second);
    EXPECT_EQ(now.weekday, e.weekday);
    // Elapsed time counts from the start moment, so it equals the seconds advanced whatever the
    // date.
    EXPECT_EQ(clock.elapsed_seconds(), GetParam().seconds);
}

// Declared long long like ClockCase::seconds, so 365 * day is computed in that type.
constexpr long long day = 24 * 60 * 60;

// The year 2100 divides by 100 but not by 400, so 28 February is followed by 1 March. In
// AYearOfSeconds the leap day of 2004 is already past on 5 March, so 365 days lead to the same
// date, one weekday later: Friday to Saturday.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulatedClockCalendar,
    ::testing::Values(
        ClockCase{"StartKeepsItsDateAndFindsTheWeekday",
                  {2004, 3, 5, 23, 59, 30, 0},
                  0,
                  {2004, 3, 5, 23, 59, 30, 6}},
        ClockCase{
            "FridayMidnightToSaturday", {2004, 3, 5, 23, 59, 30, 0}, 30, {2004, 3, 6, 0, 0, 0, 7}},
        ClockCase{"LeapDay", {2004, 2, 28, 12, 0, 0, 0}, day, {2004, 2, 29, 12, 0, 0, 1}},
        ClockCase{"NoLeapDayIn2100", {2100, 2, 28, 12, 0, 0, 0}, day, {2100, 3, 1, 12, 0, 0, 2}},
        ClockCase{"NewYear", {2004, 12, 31, 23, 59, 59, 0}, 1, {2005, 1, 1, 0, 0, 0, 7}},
        ClockCase{
            "AYearOfSeconds", {2004, 3, 5, 10, 0, 0, 0}, 365 * day, {2005, 3, 5, 10, 0, 0, 7}}),
    CaseName());

}  // namespace
}  // namespace movira::testing
