#include "core/day_kind.h"

#include <gtest/gtest.h>

namespace movira::core {
namespace {

struct Kind {
    storage::DatedDay date;
    DayKind kind;
};

class DayKindTest : public ::testing::TestWithParam<Kind> {};

// 2027: 7 January (a Thursday) is a holiday, Monday 8 March a dated day off; Saturday 20
// February, the holiday 1 May (a Saturday) and Friday 8 January, a plain weekday, are listed
// as worked.
TEST_P(DayKindTest, FollowsTheTariffCalendar) {
    const DayCalendar calendar{
        {{7, 1}, {1, 5}}, {{8, 3, 2027}}, {{20, 2, 2027}, {1, 5, 2027}, {8, 1, 2027}}};
    const storage::DatedDay date = GetParam().date;
    EXPECT_EQ(day_kind(calendar, date), GetParam().kind)
        << date.day << "." << date.month << "." << date.year;
}

INSTANTIATE_TEST_SUITE_P(
    Dates, DayKindTest,
    ::testing::Values(Kind{{6, 1, 2027}, DayKind::working}, Kind{{7, 1, 2027}, DayKind::day_off},
                      Kind{{7, 1, 2028}, DayKind::day_off}, Kind{{8, 1, 2027}, DayKind::working},
                      Kind{{9, 1, 2027}, DayKind::weekend}, Kind{{10, 1, 2027}, DayKind::weekend},
                      Kind{{8, 3, 2027}, DayKind::day_off}, Kind{{8, 3, 2028}, DayKind::working},
                      Kind{{20, 2, 2027}, DayKind::worked}, Kind{{1, 5, 2027}, DayKind::worked},
                      Kind{{1, 5, 2028}, DayKind::day_off}));

}  // namespace
}  // namespace movira::core
