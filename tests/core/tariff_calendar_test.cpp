#include "core/tariff_calendar.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "case_name.h"
#include "simulated_clock.h"

namespace movira::core {
namespace {

using testing::local_time;

struct RateCase {
    const char* name;
    float base;
    float percent;
    float localphone;
    std::uint32_t expected_bits;
};

class RecomputeRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(RecomputeRates, RoundsSurchargeThenSumToSingle) {
    const RateCase& c = GetParam();
    MeterState state;
    state.main_tariff.values.percent = c.percent;
    state.main_tariff.values.localphone_tariff = c.localphone;
    state.main_tariff.values.tariffs_work[0] = c.base;
    state.main_tariff.values.tariffs_holiday[23] = c.base;
    recompute_rates(state);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(state.main_tariff.rates_work[0]), c.expected_bits);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(state.main_tariff.rates_holiday[23]), c.expected_bits);
    // Hours with a base of 0 cost the local rate alone.
    EXPECT_EQ(state.main_tariff.rates_work[1], c.localphone);
    EXPECT_EQ(state.main_tariff.rates_holiday[0], c.localphone);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecomputeRates,
    ::testing::Values(
        // One rounding of the exact sum would give ...561.
        RateCase{"TwoRoundings", 0.2f, 33, 0.3f, 0x3F10E560},
        // Single-precision arithmetic throughout would give ...604.
        RateCase{"DoubleArithmetic", 0.1f, 3, 0.3f, 0x3ECE5605},
        RateCase{"PlainExample", 10, 20, 1.5f, std::bit_cast<std::uint32_t>(13.5f)},
        RateCase{"NoSurchargeNoLocalKeepsBase", 0.1f, 0, 0, std::bit_cast<std::uint32_t>(0.1f)}),
    testing::CaseName());

struct DayOffCase {
    const char* name;
    platform::LocalTime date;
    std::vector<storage::DayMonth> holidays;
    bool day_off;
};

class IsDayOff : public ::testing::TestWithParam<DayOffCase> {};

TEST_P(IsDayOff, FollowsWeekdayAndHolidayList) {
    const DayOffCase& c = GetParam();
    MeterState state;
    state.calendar.holidays = c.holidays;
    EXPECT_EQ(is_day_off(state.calendar, c.date), c.day_off);
}

// 5 March 2004 is a Friday, 6 and 7 March the weekend, 8 March a Monday.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsDayOff,
    ::testing::Values(
        DayOffCase{"FridayWorkDay", local_time(2004, 3, 5), {}, false},
        DayOffCase{"SaturdayWithEmptyList", local_time(2004, 3, 6), {}, true},
        DayOffCase{"SundayWithEmptyList", local_time(2004, 3, 7), {}, true},
        DayOffCase{"SaturdayWhateverTheList", local_time(2004, 3, 6), {{6, 3}}, true},
        DayOffCase{"ListedHoliday", local_time(2004, 3, 8), {{1, 1}, {8, 3}}, true},
        DayOffCase{"DayAndMonthNotSwapped", local_time(2004, 3, 8), {{3, 8}}, false},
        DayOffCase{"OctoberHolidayMarksOctober", local_time(2004, 10, 1), {{1, 10}}, true},
        DayOffCase{"JanuaryNotMarkedByOctober", local_time(2004, 1, 1), {{1, 10}}, false},
        DayOffCase{"UnreadableEntryMarksNothing", local_time(2004, 3, 8), {{0, 0}}, false}),
    testing::CaseName());

struct DatedDayOffCase {
    const char* name;
    platform::LocalTime date;
    std::vector<storage::DayMonth> holidays;
    std::vector<storage::DatedDay> days_off;
    std::vector<storage::DatedDay> work_days;
    bool day_off;
};

class DatedDays : public ::testing::TestWithParam<DatedDayOffCase> {};

TEST_P(DatedDays, DayOffAnswersFromAllThreeLists) {
    const DatedDayOffCase& c = GetParam();
    MeterState state;
    state.calendar.holidays = c.holidays;
    state.calendar.days_off = c.days_off;
    state.calendar.work_days = c.work_days;
    EXPECT_EQ(is_day_off(state.calendar, c.date), c.day_off);
}

// 2027: 7 January a Thursday, 20 February and 6 November Saturdays, 8 March a Monday,
// 5 November a Friday; 5 November 2026 a Thursday, 8 March 2028 a Wednesday.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatedDays,
    ::testing::Values(
        DatedDayOffCase{
            "DatedDayOffThatYear", local_time(2027, 11, 5), {}, {{5, 11, 2027}}, {}, true},
        DatedDayOffCase{
            "DatedDayOffNotAnotherYear", local_time(2026, 11, 5), {}, {{5, 11, 2027}}, {}, false},
        DatedDayOffCase{"WorkingSaturday", local_time(2027, 11, 6), {}, {}, {{6, 11, 2027}}, false},
        DatedDayOffCase{
            "WorkingSaturdayOnlyThatYear", local_time(2027, 2, 20), {}, {}, {{20, 2, 2026}}, true},
        DatedDayOffCase{"WorkingDayOverrulesYearlyHoliday",
                        local_time(2027, 1, 7),
                        {{7, 1}},
                        {},
                        {{7, 1, 2027}},
                        false},
        DatedDayOffCase{"WorkingDayWinsOverDatedDayOff",
                        local_time(2027, 3, 8),
                        {},
                        {{8, 3, 2027}},
                        {{8, 3, 2027}},
                        false},
        DatedDayOffCase{"YearlyHolidayStaysBesideDatedLists",
                        local_time(2028, 3, 8),
                        {{8, 3}},
                        {{5, 11, 2027}},
                        {{7, 1, 2027}},
                        true},
        DatedDayOffCase{"UnreadableDatedDayOffMarksNothing",
                        local_time(2027, 3, 8),
                        {},
                        {{0, 0, 0}},
                        {},
                        false},
        DatedDayOffCase{"UnreadableWorkingDayKeepsTheWeekend",
                        local_time(2027, 11, 6),
                        {},
                        {},
                        {{0, 0, 0}},
                        true}),
    testing::CaseName());

struct RateNowCase {
    const char* name;
    platform::LocalTime moment;
    float expected;
};

class RateNow : public ::testing::TestWithParam<RateNowCase> {};

// Work rates h + 0.5 and day-off rates 100 + h show which table and hour were used.
TEST_P(RateNow, TakesHourOfTheRightTable) {
    MeterState state;
    for (int hour = 0; hour < 24; ++hour) {
        state.main_tariff.values.tariffs_work[static_cast<std::size_t>(hour)] =
            static_cast<float>(hour) + 0.5f;
        state.main_tariff.values.tariffs_holiday[static_cast<std::size_t>(hour)] =
            static_cast<float>(100 + hour);
    }
    state.calendar.holidays = {{8, 3}};
    recompute_rates(state);
    EXPECT_EQ(rate_now(state, GetParam().moment), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RateNow,
    ::testing::Values(RateNowCase{"FridayLastMinute", local_time(2004, 3, 5, 23, 59, 59), 23.5f},
                      RateNowCase{"SaturdayMidnight", local_time(2004, 3, 6, 0, 0, 0), 100},
                      RateNowCase{"HolidayMorning", local_time(2004, 3, 8, 9, 30), 109},
                      RateNowCase{"TuesdayMorning", local_time(2004, 3, 9, 9, 30), 9.5f}),
    testing::CaseName());

}  // namespace
}  // namespace movira::core
