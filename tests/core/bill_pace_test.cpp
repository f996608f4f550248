#include "core/bill_pace.h"

#include <gtest/gtest.h>

#include "archive_of.h"
#include "calendar_day.h"
#include "case_name.h"
#include "core/traffic_bill.h"

namespace movira::core {
namespace {

using namespace std::chrono;

using testing::on;

struct PaceCase {
    const char* name;
    const char* archive;  // the lines of section [archive]
    float limit;
    int bill_day;
    sys_days today;
    double per_day;
    sys_days until;
    bool ahead;
    bool spent;
};

class PaceOf : public ::testing::TestWithParam<PaceCase> {};

// What is left of the limit over the days left, today among them.
TEST_P(PaceOf, SpreadsWhatIsLeftOverTheDaysLeft) {
    const PaceCase& c = GetParam();
    const auto pace =
        bill_pace(bill_status(testing::archive_of(c.archive), c.limit, c.bill_day, c.today));
    ASSERT_TRUE(pace);
    EXPECT_DOUBLE_EQ(pace->per_day, c.per_day);
    EXPECT_EQ(pace->until, c.until);
    EXPECT_EQ(pace->ahead, c.ahead);
    EXPECT_EQ(pace->spent, c.spent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaceOf,
    ::testing::Values(PaceCase{"NothingSpentOnTheFirstDay", "", 310, 1, on(2026, 12, 1), 10,
                               on(2026, 12, 31), false, false},
                      // 100 of 310 by the 11th: 210 over 21 days; forecast 100 / 11 x 31 = 281.8.
                      PaceCase{"BehindTheLimit", "1_12_2026=60\r\n10_12_2026=40\r\n", 310, 1,
                               on(2026, 12, 11), 10, on(2026, 12, 31), false, false},
                      // 205 by the 11th: 105 over 21 days, but a forecast of 577.7.
                      PaceCase{"AheadOfTheLimit", "1_12_2026=205\r\n", 310, 1, on(2026, 12, 11), 5,
                               on(2026, 12, 31), true, false},
                      PaceCase{"TheLastDayHasAllThatIsLeft", "1_12_2026=300\r\n", 310, 1,
                               on(2026, 12, 31), 10, on(2026, 12, 31), false, false},
                      PaceCase{"SpentExactly", "1_12_2026=310\r\n", 310, 1, on(2026, 12, 20), 0,
                               on(2026, 12, 31), true, true},
                      PaceCase{"OverTheLimitLeavesNothingRatherThanLess", "1_12_2026=400\r\n", 310,
                               1, on(2026, 12, 20), 0, on(2026, 12, 31), true, true},
                      // A period of 15 January to 14 February: 31 days, 3 of them left on the 12th.
                      PaceCase{"APeriodAcrossTwoMonths", "20_1_2027=10\r\n2_2_2027=20\r\n", 60, 15,
                               on(2027, 2, 12), 10, on(2027, 2, 14), false, false}),
    testing::CaseName());

TEST(Pace, NoneWithoutALimit) {
    BillStatus status;
    status.period = billing_period(on(2026, 12, 5), 1);
    status.day = on(2026, 12, 5);
    status.amount = 50;
    EXPECT_FALSE(bill_pace(status));
    status.limit = 100;
    EXPECT_TRUE(bill_pace(status));
    // A status of no day, or of a day out of its period, has none either.
    status.day = on(2027, 1, 1);
    EXPECT_FALSE(bill_pace(status));
}

TEST(Pace, TheLimitsDailyShareIsOverThePeriodsDays) {
    BillStatus status;
    status.period = billing_period(on(2027, 2, 5), 1);
    status.limit = 280;
    EXPECT_DOUBLE_EQ(limit_per_day(status), 10);
}

// Traffic as a bill in MB: 4.5 MB of KiB by the 10th of March, a day before the period not
// counted; of 31 MB, 26.5 are left over 22 days.
TEST(Pace, OfTrafficIsInMegabytes) {
    const BillStatus traffic =
        traffic_bill(testing::archive_of("28_2_2026=99999\r\n2_3_2026=1536\r\n10_3_2026=3072\r\n"),
                     31, 1, on(2026, 3, 10));
    EXPECT_DOUBLE_EQ(traffic.amount, 4.5);
    EXPECT_DOUBLE_EQ(traffic.forecast, 4.5 / 10 * 31);
    EXPECT_EQ(traffic.limit, 31);
    EXPECT_DOUBLE_EQ(limit_per_day(traffic), 1);
    const auto pace = bill_pace(traffic);
    ASSERT_TRUE(pace);
    EXPECT_DOUBLE_EQ(pace->per_day, 26.5 / 22);
    EXPECT_FALSE(pace->ahead);
    EXPECT_FALSE(
        bill_pace(traffic_bill(testing::archive_of("2_3_2026=1536\r\n"), 0, 1, on(2026, 3, 10))));
}

}  // namespace
}  // namespace movira::core
