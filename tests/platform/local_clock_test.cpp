#include "platform/local_clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "case_name.h"

namespace movira::platform {
namespace {

using namespace std::chrono;

// The moment the wall clock of the zone in force shows as "yyyy-mm-dd hh:mm:ss".
std::time_t moment_of(const char* wall) {
    std::tm tm{};
    std::sscanf(wall, "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                &tm.tm_min, &tm.tm_sec);
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

std::string wall_of(std::time_t t) {
    const LocalTime w = local_time(t);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", w.year, w.month, w.day,
                  w.hour, w.minute, w.second);
    return text;
}

struct DayCase {
    const char* name;
    const char* zone;  // POSIX rules, so that no zone file is needed
    const char* at;
    const char* begins;  // the wall clock at the span's first second
    const char* ends;    // and at the one after it
};

// The time zone `zone` in force while it lives.
class ZoneInForce {
public:
    explicit ZoneInForce(const char* zone) {
        if (const char* saved = std::getenv("TZ")) saved_zone_ = saved;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneInForce() {
        if (saved_zone_) setenv("TZ", saved_zone_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    ZoneInForce(const ZoneInForce&) = delete;
    ZoneInForce& operator=(const ZoneInForce&) = delete;

private:
    std::optional<std::string> saved_zone_;
};

class LocalDaySpan : public ::testing::TestWithParam<DayCase> {
protected:
    void SetUp() override { zone_.emplace(GetParam().zone); }
    void TearDown() override { zone_.reset(); }

private:
    std::optional<ZoneInForce> zone_;
};

TEST_P(LocalDaySpan, HoldsOneDateAndEndsAtMidnightWhereItCanTell) {
    const DayCase& c = GetParam();
    const std::time_t t = moment_of(c.at);
    const LocalDay day = local_day(t);
    EXPECT_EQ(day.date, civil_day(local_time(t)));
    EXPECT_EQ(wall_of(day.begins), c.begins);
    EXPECT_EQ(wall_of(day.ends), c.ends);
    ASSERT_LE(day.begins, t);
    ASSERT_LT(t, day.ends);
    // Every second of it is on that date.
    for (std::time_t s = day.begins; s < day.ends; ++s)
        ASSERT_EQ(civil_day(local_time(s)), day.date) << wall_of(s);
}

constexpr char moscow[] = "MSK-3";
constexpr char berlin[] = "CET-1CEST,M3.5.0,M10.5.0/3";
// Summer time begins at midnight: 7 September 2024 has no 24:00, 8 September begins at 1:00.
constexpr char santiago[] = "<-04>4<-03>,M9.1.6/24,M4.1.6/24";

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalDaySpan,
    ::testing::Values(
        DayCase{"AnOrdinaryDay", moscow, "2024-03-05 09:00:00", "2024-03-05 00:00:00",
                "2024-03-06 00:00:00"},
        DayCase{"TheLastSecondOfADay", moscow, "2024-12-31 23:59:59", "2024-12-31 00:00:00",
                "2025-01-01 00:00:00"},
        DayCase{"TheFirstSecondOfADay", berlin, "2024-07-01 00:00:00", "2024-07-01 00:00:00",
                "2024-07-02 00:00:00"},
        // Before the clocks go forward, the next midnight is an hour nearer than it looks.
        DayCase{"BeforeTheClocksGoForward", berlin, "2024-03-31 01:30:00", "2024-03-31 00:00:00",
                "2024-03-31 01:30:01"},
        DayCase{"AfterTheClocksGoForward", berlin, "2024-03-31 12:00:00", "2024-03-31 12:00:00",
                "2024-04-01 00:00:00"},
        // Before they go back the day is an hour longer: the span ends early, which is safe.
        DayCase{"BeforeTheClocksGoBack", berlin, "2024-10-27 01:30:00", "2024-10-27 00:00:00",
                "2024-10-27 23:00:00"},
        DayCase{"AfterTheClocksGoBack", berlin, "2024-10-27 12:00:00", "2024-10-27 01:00:00",
                "2024-10-28 00:00:00"},
        DayCase{"ADayThatEndsWhenTheClocksGoForward", santiago, "2024-09-07 12:00:00",
                "2024-09-07 00:00:00", "2024-09-08 01:00:00"},
        DayCase{"ADayThatBeginsAtOne", santiago, "2024-09-08 12:00:00", "2024-09-08 12:00:00",
                "2024-09-09 00:00:00"}),
    movira::testing::CaseName());

// The kept day answers within it and is found anew on either side: the next day, or a clock
// set back.
TEST(DateIn, IsTheDateOfEachMomentAsked) {
    const ZoneInForce zone(moscow);
    LocalDay day;
    for (const char* at : {"2024-03-05 09:00:00", "2024-03-05 23:59:59", "2024-03-06 00:00:00",
                           "2024-03-05 12:00:00", "2024-03-04 23:59:59", "2024-03-05 00:00:00"}) {
        const std::time_t t = moment_of(at);
        EXPECT_EQ(date_in(day, t), civil_day(local_time(t))) << at;
    }
}

TEST(SystemClock, TodayIsTheDateOfNow) {
    const SystemClock clock;
    for (int i = 0; i < 2; ++i) {  // the second answer is the kept one
        const sys_days before = civil_day(clock.now());
        const sys_days today = clock.today();
        const sys_days after = civil_day(clock.now());
        EXPECT_TRUE(today == before || today == after);
    }
}

}  // namespace
}  // namespace movira::platform
