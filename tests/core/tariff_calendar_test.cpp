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
    state.percent = c.percent;
    state.localphone_tariff = c.localphone;
    state.tariffs_work[0] = c.base;
    state.tariffs_holiday[23] = c.base;
    recompute_rates(state);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(state.rates_work[0]), c.expected_bits);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(state.rates_holiday[23]), c.expected_bits);
    // Hours with a base of 0 cost the local rate alone.
    EXPECT_EQ(state.rates_work[1], c.localphone);
    EXPECT_EQ(state.rates_holiday[0], c.localphone);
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
    state.holidays = c.holidays;
    EXPECT_EQ(is_day_off(state, c.date), c.day_off);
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
        state.tariffs_work[static_cast<std::size_t>(hour)] = static_cast<float>(hour) + 0.5f;
        state.tariffs_holiday[static_cast<std::size_t>(hour)] = static_cast<float>(100 + hour);
    }
    state.holidays = {{8, 3}};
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
