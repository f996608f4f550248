#include "core/metering_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "core/meter_files.h"
#include "fixture_file.h"
#include "meter_rig.h"

namespace movira::core {
namespace {

using testing::local_time;
using testing::MeterRig;

// From hourly_tariffs.ini: work rates h + 0.5, day-off rates 100 + h, no surcharge.
constexpr float wednesday_ten_oclock = 10.5f;

// A started program with the hourly tariffs and, when given, a config.ini.
std::unique_ptr<MeterRig> started_rig(const platform::LocalTime& start,
                                      const std::string& config = "") {
    auto rig = std::make_unique<MeterRig>(start);
    rig->directory.write_file("tariffs.ini", testing::fixture_text("core/hourly_tariffs.ini"));
    if (!config.empty()) rig->directory.write_file("config.ini", config);
    rig->load_files();
    rig->connections.add_entry("Provider", "1234567");
    rig->connections.add_entry("Second", "7654321");
    rig->connections.add_entry("Neighbour", "5550000");
    rig->connections.add_entry("Digitless", "");
    return rig;
}

std::unique_ptr<MeterRig> wednesday_rig() { return started_rig(local_time(2004, 3, 10, 10)); }

void expect_idle(const MeterRig& rig) {
    EXPECT_FALSE(rig.charge_timer.running());
    EXPECT_FALSE(rig.view.active);
    EXPECT_TRUE(rig.state.was_offline);
}

struct DurationCase {
    const char* name;
    int seconds_seen;  // watch ticks that see the connection
    int minutes;
};

class ConnectionLength : public ::testing::TestWithParam<DurationCase> {};

TEST_P(ConnectionLength, EveryStartedMinuteCostsAWholeMinute) {
    auto rig = wednesday_rig();
    rig->connections.connect("Provider");
    rig->advance_seconds(GetParam().seconds_seen);
    rig->connections.drop("Provider");
    rig->advance_seconds(1);
    expect_idle(*rig);
    rig->advance_seconds(300);
    const float cost = static_cast<float>(GetParam().minutes) * wednesday_ten_oclock;
    EXPECT_EQ(rig->state.counters.sum_connection, cost);
    EXPECT_EQ(rig->state.counters.sum_today, cost);
    EXPECT_EQ(rig->view.shown_connection, cost);  // the last amount stays shown, greyed
}

// The charge timer falls due on the same second as a watch tick; the watch runs first,
// so a connection gone by the stroke of the minute pays no further minute.
INSTANTIATE_TEST_SUITE_P(Cases, ConnectionLength,
                         ::testing::Values(DurationCase{"HalfMinute", 30, 1},
                                           DurationCase{"GoneAtTheStroke", 60, 1},
                                           DurationCase{"PastTheFirstExpiry", 61, 2},
                                           DurationCase{"ThreeMinutesStarted", 121, 3}),
                         testing::CaseName());

TEST(MeteringClock, ConnectionUpAtStartupIsChargedAtTheFirstTick) {
    auto rig = wednesday_rig();
    rig->connections.connect("Provider");
    EXPECT_EQ(rig->state.counters.sum_connection, 0);
    rig->advance_seconds(1);
    EXPECT_EQ(rig->state.counters.sum_connection, wednesday_ten_oclock);
    EXPECT_TRUE(rig->charge_timer.running());
    EXPECT_TRUE(rig->view.active);
    EXPECT_EQ(rig->stored_amount("config.ini", "summa", "summa_2"), wednesday_ten_oclock);
}

TEST(MeteringClock, NewConnectionAfterADropStartsFromZero) {
    auto rig = wednesday_rig();
    rig->connections.connect("Provider");
    rig->advance_seconds(90);
    rig->connections.drop("Provider");
    rig->advance_seconds(10);
    rig->connections.connect("Provider");
    rig->advance_seconds(1);
    EXPECT_EQ(rig->state.counters.sum_connection, wednesday_ten_oclock);
    EXPECT_EQ(rig->state.counters.sum_today, 3 * wednesday_ten_oclock);
}

// A tick whose source has no news asks no entry, yet decides the billed link anew: the billed
// numbers may change between ticks in the settings windows.
TEST(MeteringClock, AQuietTickFollowsTheBilledNumbers) {
    auto rig = wednesday_rig();
    rig->connections.hold();  // the first tick reads all the same
    rig->connections.connect("Provider");
    rig->advance_seconds(1);
    EXPECT_TRUE(rig->view.active);
    const int asks = rig->connections.entry_asks;
    ASSERT_GT(asks, 0);

    const std::vector<std::string> billed = rig->state.phones;
    rig->state.phones.clear();
    rig->advance_seconds(1);
    expect_idle(*rig);
    rig->state.phones = billed;
    rig->advance_seconds(1);
    EXPECT_TRUE(rig->view.active);
    EXPECT_EQ(rig->state.counters.sum_connection, wednesday_ten_oclock);  // a new call
    EXPECT_EQ(rig->meter.last_dialled().digits, "1234567");
    EXPECT_EQ(rig->connections.entry_asks, asks);
}

class SeveralConnections : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(SeveralConnections, CostOneMinutePerMinute) {
    auto rig = wednesday_rig();
    for (const std::string& entry : GetParam()) rig->connections.connect(entry);
    rig->advance_seconds(180);  // minutes charged at 1, 61 and 121 seconds
    EXPECT_EQ(rig->state.counters.sum_connection, 3 * wednesday_ten_oclock);
    EXPECT_EQ(rig->state.counters.sum_today, 3 * wednesday_ten_oclock);
    EXPECT_TRUE(rig->view.active);
}

INSTANTIATE_TEST_SUITE_P(Cases, SeveralConnections,
                         ::testing::Values(std::vector<std::string>{"Provider", "Second"},
                                           std::vector<std::string>{"Provider", "Neighbour"},
                                           std::vector<std::string>{"Neighbour", "Provider"},
                                           std::vector<std::string>{"Digitless", "Provider"}));

class UnbilledConnection : public ::testing::TestWithParam<const char*> {};

// tariffs.ini lists a billed number without digits, held as "": it must match nothing.
TEST_P(UnbilledConnection, IsNeverCharged) {
    auto rig = wednesday_rig();
    rig->connections.connect(GetParam());
    rig->advance_seconds(150);
    EXPECT_EQ(rig->state.counters.sum_today, 0);
    EXPECT_EQ(rig->view.shows, 0);
    expect_idle(*rig);
    EXPECT_EQ(rig->directory.read_file("config.ini"), "");
    EXPECT_EQ(rig->directory.read_file("archive.ini"), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, UnbilledConnection,
                         ::testing::Values("Neighbour", "Digitless", "NotInPhonebook"));

TEST(MeteringClock, MinuteAfterMidnightStartsTheNewDayAtItsOwnTable) {
    // Friday 5 March 2004; the connection is seen from 23:59:30 to 0:01:00.
    auto rig = started_rig(local_time(2004, 3, 5, 23, 59, 29),
                           "[summa]\r\nsumma_2=50\r\nsumma_3=200\r\n"
                           "[calendar]\r\nday=5\r\nmonth=3\r\nyear=2004\r\n");
    rig->connections.connect("Provider");
    rig->advance_seconds(91);
    rig->connections.drop("Provider");
    rig->advance_seconds(60);

    const float friday_23 = 23.5f;
    const float saturday_0 = 100;
    EXPECT_EQ(rig->state.counters.sum_connection, friday_23 + saturday_0);
    EXPECT_EQ(rig->state.counters.sum_today, saturday_0);
    EXPECT_EQ(rig->state.counters.sum_month, 200 + friday_23 + saturday_0);
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "5_3_2004"), 50 + friday_23);
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "6_3_2004"), saturday_0);
    EXPECT_EQ(rig->stored("config.ini", "calendar", "day"), "6");
}

struct RollOverCase {
    const char* name;
    const char* saved_date;  // the calendar section's keys
    platform::LocalTime charge;
    bool day_restarts;
    bool month_restarts;
};

class RollOver : public ::testing::TestWithParam<RollOverCase> {};

TEST_P(RollOver, RestartsAmountsThatBelongToAnotherDate) {
    const RollOverCase& c = GetParam();
    auto rig = started_rig(c.charge, std::string("[summa]\r\nsumma_2=5\r\nsumma_3=300\r\n"
                                                 "[calendar]\r\n") +
                                         c.saved_date);
    rig->connections.connect("Provider");
    rig->advance_seconds(1);

    const float rate = rig->state.counters.sum_connection;
    EXPECT_EQ(rig->state.counters.sum_today, (c.day_restarts ? 0 : 5) + rate);
    EXPECT_EQ(rig->state.counters.sum_month, (c.month_restarts ? 0 : 300) + rate);
    const platform::LocalTime now = rig->clock.now();
    EXPECT_EQ(rig->stored("config.ini", "calendar", "day"), std::to_string(now.day));
    EXPECT_EQ(rig->stored("config.ini", "calendar", "month"), std::to_string(now.month));
    EXPECT_EQ(rig->stored("config.ini", "calendar", "year"), std::to_string(now.year));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RollOver,
    ::testing::Values(RollOverCase{"SameDay", "day=10\r\nmonth=3\r\nyear=2004\r\n",
                                   local_time(2004, 3, 10, 10), false, false},
                      RollOverCase{"NextDay", "day=10\r\nmonth=3\r\nyear=2004\r\n",
                                   local_time(2004, 3, 11, 10), true, false},
                      RollOverCase{"FirstOfTheMonth", "day=31\r\nmonth=3\r\nyear=2004\r\n",
                                   local_time(2004, 4, 1, 10), true, true},
                      RollOverCase{"ExactlyOneMonthLater", "day=5\r\nmonth=3\r\nyear=2004\r\n",
                                   local_time(2004, 4, 5, 10), true, true},
                      RollOverCase{"ExactlyOneYearLater", "day=5\r\nmonth=3\r\nyear=2004\r\n",
                                   local_time(2005, 3, 5, 10), true, true},
                      RollOverCase{"NoYearSameDayAndMonth", "day=5\r\nmonth=3\r\n",
                                   local_time(2005, 3, 5, 10), false, false},
                      RollOverCase{"NoYearOtherDay", "day=5\r\nmonth=3\r\n",
                                   local_time(2005, 3, 6, 10), true, false},
                      RollOverCase{"NoYearSameDayOtherMonth", "day=5\r\nmonth=3\r\n",
                                   local_time(2005, 4, 5, 10), true, true},
                      RollOverCase{"NoDateStored", "", local_time(2004, 3, 10, 10), true, true}),
    testing::CaseName());

TEST(MeteringClock, HiddenResetDuringAConnectionRestartsDayAndMonthOnly) {
    auto rig = wednesday_rig();
    rig->connections.connect("Provider");
    rig->advance_seconds(30);
    rig->meter.reset_counters();
    EXPECT_EQ(rig->state.counters.sum_today, 0);
    EXPECT_EQ(rig->state.counters.sum_month, 0);
    EXPECT_EQ(rig->view.shown_today, 0);
    EXPECT_EQ(rig->stored_amount("config.ini", "summa", "summa_2"), 0);
    EXPECT_EQ(rig->stored("config.ini", "calendar", "year"), "2004");
    // Today's archive entry keeps its value until the next charged minute.
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "10_3_2004"), wednesday_ten_oclock);

    rig->advance_seconds(31);  // the connection's second minute
    EXPECT_EQ(rig->state.counters.sum_connection, 2 * wednesday_ten_oclock);
    EXPECT_EQ(rig->state.counters.sum_today, wednesday_ten_oclock);
    EXPECT_EQ(rig->state.counters.sum_month, wednesday_ten_oclock);
    // The archive keeps the record of all that was charged on the day, the reset aside.
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "10_3_2004"), 2 * wednesday_ten_oclock);
}

// --- A wall clock that steps --------------------------------------------------------------
// The archive key of a day is the sum of all that was charged on it; after a change of date
// the day amount goes on from the archive's key of the new day and, in another month, the
// month amount from the total of that month's keys.

constexpr float midnight_rate = 0.5f;    // 0:00 on a work day
constexpr float last_hour_rate = 23.5f;  // 23:00 on a work day

struct Stored {
    float today;
    float month;
    friend bool operator==(const Stored&, const Stored&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Stored& s) {
        return out << s.today << " / " << s.month;
    }
};

Stored shown(const MeterRig& rig) {
    return {rig.state.counters.sum_today, rig.state.counters.sum_month};
}
Stored on_disk(const MeterRig& rig) {
    return {rig.stored_amount("config.ini", "summa", "summa_2"),
            rig.stored_amount("config.ini", "summa", "summa_3")};
}

std::unique_ptr<MeterRig> rig_with_archive(const platform::LocalTime& start,
                                           const std::string& config, const std::string& archive) {
    auto rig = std::make_unique<MeterRig>(start);
    rig->directory.write_file("archive.ini", "[archive]\r\n" + archive);
    rig->directory.write_file("tariffs.ini", testing::fixture_text("core/hourly_tariffs.ini"));
    rig->directory.write_file("config.ini", config);
    rig->load_files();
    rig->connections.add_entry("Provider", "1234567");
    rig->connections.connect("Provider");
    return rig;
}

TEST(SteppedClock, BackAcrossMidnightAddsToTheEarlierDayAndLosesNothing) {
    // Wednesday 10 March 2004, just after midnight; Tuesday already holds 40.
    auto rig = rig_with_archive(local_time(2004, 3, 10, 0, 0, 29),
                                "[summa]\r\nsumma_2=5\r\nsumma_3=300\r\n"
                                "[calendar]\r\nday=10\r\nmonth=3\r\nyear=2004\r\n",
                                "9_3_2004=40\r\n10_3_2004=5\r\n");
    rig->advance_seconds(1);
    EXPECT_EQ(shown(*rig), (Stored{5 + midnight_rate, 300 + midnight_rate}));

    rig->clock.step_wall_clock(-120);  // the next minute falls at 23:59:30 of Tuesday
    rig->advance_seconds(60);
    EXPECT_EQ(shown(*rig), (Stored{40 + last_hour_rate, 300 + midnight_rate + last_hour_rate}));
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "9_3_2004"), 40 + last_hour_rate);
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "10_3_2004"), 5 + midnight_rate);

    rig->advance_seconds(60);  // 0:00:30 of Wednesday again
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "9_3_2004"), 40 + last_hour_rate);
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "10_3_2004"), 5 + 2 * midnight_rate);
    EXPECT_EQ(shown(*rig),
              (Stored{5 + 2 * midnight_rate, 300 + 2 * midnight_rate + last_hour_rate}));
    EXPECT_EQ(on_disk(*rig), shown(*rig));
}

TEST(SteppedClock, BackAcrossAMonthTakesTheMonthFromItsArchiveKeys) {
    // Thursday 1 April 2004 just after midnight; March holds 300 in two keys.
    auto rig = rig_with_archive(local_time(2004, 4, 1, 0, 0, 29),
                                "[summa]\r\nsumma_2=2\r\nsumma_3=2\r\n"
                                "[calendar]\r\nday=1\r\nmonth=4\r\nyear=2004\r\n",
                                "30_3_2004=200\r\n31_3_2004=100\r\n1_4_2004=2\r\n");
    rig->advance_seconds(1);
    EXPECT_EQ(shown(*rig), (Stored{2 + midnight_rate, 2 + midnight_rate}));

    rig->clock.step_wall_clock(-120);  // Wednesday 31 March, 23:58:30
    rig->advance_seconds(60);
    EXPECT_EQ(shown(*rig), (Stored{100 + last_hour_rate, 300 + last_hour_rate}));
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "31_3_2004"), 100 + last_hour_rate);

    rig->clock.step_wall_clock(120);  // back to April, 0:01:30
    rig->advance_seconds(60);
    EXPECT_EQ(shown(*rig), (Stored{2 + 2 * midnight_rate, 2 + 2 * midnight_rate}));
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "1_4_2004"), 2 + 2 * midnight_rate);
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "30_3_2004"), 200);
}

TEST(SteppedClock, AWrongYearCorrectedLeavesBothYearsTheirOwnMinutes) {
    // The program starts on a clock six years ahead (10 March 2010 is a Wednesday too).
    auto rig = rig_with_archive(local_time(2010, 3, 10, 10, 0, 0),
                                "[summa]\r\nsumma_2=5\r\nsumma_3=300\r\n"
                                "[calendar]\r\nday=10\r\nmonth=3\r\nyear=2004\r\n",
                                "1_3_2004=295\r\n10_3_2004=5\r\n");
    rig->advance_seconds(1);
    EXPECT_EQ(shown(*rig), (Stored{wednesday_ten_oclock, wednesday_ten_oclock}));
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "10_3_2010"), wednesday_ten_oclock);

    rig->clock.step_wall_clock(-std::chrono::duration_cast<std::chrono::seconds>(
                                    std::chrono::sys_days{std::chrono::year{2010} / 3 / 10} -
                                    std::chrono::sys_days{std::chrono::year{2004} / 3 / 10})
                                    .count());
    rig->advance_seconds(60);
    EXPECT_EQ(shown(*rig), (Stored{5 + wednesday_ten_oclock, 300 + wednesday_ten_oclock}));
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "10_3_2004"), 5 + wednesday_ten_oclock);
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "10_3_2010"), wednesday_ten_oclock);
    EXPECT_EQ(rig->stored("config.ini", "calendar", "year"), "2004");
}

TEST(SteppedClock, ResetThenChargeAddsToTheDaysRecord) {
    auto rig = rig_with_archive(local_time(2004, 3, 10, 10, 0, 0),
                                "[summa]\r\nsumma_2=5\r\nsumma_3=300\r\n"
                                "[calendar]\r\nday=10\r\nmonth=3\r\nyear=2004\r\n",
                                "10_3_2004=5\r\n");
    rig->advance_seconds(1);
    rig->meter.reset_counters();
    EXPECT_EQ(on_disk(*rig), (Stored{0, 0}));
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "10_3_2004"), 5 + wednesday_ten_oclock);

    rig->advance_seconds(60);
    EXPECT_EQ(shown(*rig), (Stored{wednesday_ten_oclock, wednesday_ten_oclock}));
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "10_3_2004"),
              5 + 2 * wednesday_ten_oclock);

    // A reset holds across midnight for the month: the next day starts from its own key.
    rig->clock.step_wall_clock(14 * 3600);  // Thursday, 0:01:01
    rig->advance_seconds(60);
    EXPECT_EQ(shown(*rig), (Stored{midnight_rate, wednesday_ten_oclock + midnight_rate}));
}

// A config.ini of a version without the archive's record, and a kill between the archive's
// write and the counters' at the first charge: the next start finds the record, so the minute
// the kill cut off is out of the archive as it is out of the day amount.
TEST(MeteringClock, AKillAtTheFirstChargeWithoutTheRecordLeavesTheArchiveBesideTheDay) {
    auto rig = rig_with_archive(local_time(2004, 3, 10, 10),
                                "[summa]\r\nsumma_2=1,25\r\nsumma_3=100\r\n"
                                "[calendar]\r\nday=10\r\nmonth=3\r\nyear=2004\r\n",
                                "10_3_2004=1,25\r\n");
    std::string config_at_kill;
    rig->view.on_amounts = [&] {
        if (config_at_kill.empty()) config_at_kill = rig->directory.read_file("config.ini");
    };
    rig->advance_seconds(1);
    rig->view.on_amounts = nullptr;
    // What the kill leaves: the archive written, config.ini as it was before the counters.
    rig->directory.write_file("config.ini", config_at_kill);
    rig->restart();
    rig->advance_seconds(1);
    EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "10_3_2004"),
              rig->stored_amount("config.ini", "summa", "summa_2"));
    EXPECT_EQ(rig->stored_amount("config.ini", "summa", "summa_2"), 1.25f + wednesday_ten_oclock);
}

TEST(MeteringClock, EveryChargedMinuteLeavesItsAmountsOnDisk) {
    auto rig = started_rig(local_time(2004, 3, 10, 10),
                           "[summa]\r\nsumma_2=1,25\r\nsumma_3=100\r\n"
                           "[calendar]\r\nday=10\r\nmonth=3\r\nyear=2004\r\n");
    rig->connections.connect("Provider");
    rig->advance_seconds(1);
    for (int minute = 1; minute <= 4; ++minute) {
        const float today = 1.25f + static_cast<float>(minute) * wednesday_ten_oclock;
        const float month = 100 + static_cast<float>(minute) * wednesday_ten_oclock;
        EXPECT_EQ(rig->stored_amount("archive.ini", "archive", "10_3_2004"), today);
        EXPECT_EQ(rig->stored_amount("config.ini", "summa", "summa_2"), today);
        EXPECT_EQ(rig->stored_amount("config.ini", "summa", "summa_3"), month);
        EXPECT_EQ(rig->view.shown_month, month);
        rig->advance_seconds(60);
    }
    EXPECT_EQ(rig->stored("config.ini", "summa", "summa_2"), "53,75");
}

}  // namespace
}  // namespace movira::core
