#include "core/bill_status.h"

#include <gtest/gtest.h>

#include "archive_of.h"
#include "calendar_day.h"
#include "case_name.h"

namespace movira::core {
namespace {

using namespace std::chrono;

using testing::on;

struct ForecastCase {
    const char* name;
    const char* archive;  // the lines of section [archive]
    int bill_day;
    sys_days today;
    double amount;
    double forecast;
};

class ForecastOf : public ::testing::TestWithParam<ForecastCase> {};

// amount so far / days elapsed x days of the period; days without charges count.
TEST_P(ForecastOf, SpreadsThePeriodsAmountOverItsDays) {
    const ForecastCase& c = GetParam();
    const BillStatus status = bill_status(testing::archive_of(c.archive), 0, c.bill_day, c.today);
    EXPECT_DOUBLE_EQ(status.amount, c.amount);
    EXPECT_DOUBLE_EQ(status.forecast, c.forecast);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForecastOf,
    ::testing::Values(
        ForecastCase{"FirstDayIsThatDayTimesThePeriod", "1_12_2026=10\r\n", 1, on(2026, 12, 1), 10,
                     310},
        ForecastCase{"MidMonthWithGaps", "1_12_2026=10\r\n5_12_2026=20,5\r\n", 1, on(2026, 12, 10),
                     30.5, 30.5 / 10 * 31},
        ForecastCase{"LastDayIsTheAmount", "1_12_2026=10\r\n31_12_2026=52\r\n", 1, on(2026, 12, 31),
                     62, 62},
        ForecastCase{"RolledOverLeavesTheOldMonthOut", "30_11_2026=100\r\n1_12_2026=5\r\n", 1,
                     on(2026, 12, 1), 5, 155},
        ForecastCase{"NothingChargedYet", "30_11_2026=100\r\n", 1, on(2026, 12, 3), 0, 0},
        ForecastCase{"LaterDaysOfTheArchiveAreNotYetElapsed", "1_12_2026=10\r\n20_12_2026=99\r\n",
                     1, on(2026, 12, 2), 10, 155},
        ForecastCase{"AcrossTheYearsEnd", "14_12_2026=7\r\n15_12_2026=31\r\n3_1_2027=31\r\n", 15,
                     on(2027, 1, 14), 62, 62}),
    testing::CaseName());

TEST(Forecast, APeriodNotBegunHasNone) {
    const BillingPeriod period{on(2026, 12, 1), on(2026, 12, 31)};
    EXPECT_EQ(forecast(50, period, on(2026, 11, 30)), 0);
    EXPECT_EQ(forecast(50, period, on(2027, 1, 5)), 50);
}

}  // namespace
}  // namespace movira::core
