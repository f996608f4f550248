// The month limit and its two warnings, on the simulated clock with the real files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "case_name.h"
#include "core/bill_change.h"
#include "core/bill_settings.h"
#include "core/meter_files.h"
#include "meter_rig.h"

namespace movira::core {
namespace {

using testing::local_time;
using testing::MeterRig;
using Warnings = std::vector<LimitWarning>;

constexpr auto near = LimitWarning::near;
constexpr auto reached = LimitWarning::reached;

// Every hour of every day at 1 ruble a minute, number 1234567 billed, and the given limit.
std::string tariffs_with(const std::string& limit_section) {
    std::string text = "[phones]\r\ni=1\r\n1=1234567\r\n";
    for (const char* section : {"tariffs_work", "tariffs_holiday"}) {
        text += std::string("[") + section + "]\r\n";
        for (int hour = 0; hour < 24; ++hour) text += std::to_string(hour) + "=1\r\n";
    }
    return text + limit_section;
}

std::unique_ptr<MeterRig> connected_rig(const platform::LocalTime& start,
                                        const std::string& limit_section,
                                        const std::string& archive = "") {
    auto rig = std::make_unique<MeterRig>(start);
    rig->directory.write_file("tariffs.ini", tariffs_with(limit_section));
    if (!archive.empty()) rig->directory.write_file("archive.ini", archive);
    rig->load_files();
    rig->connections.add_entry("Provider", "1234567");
    rig->connections.connect("Provider");
    return rig;
}

// The k-th minute of a connection seen from the first tick is charged at second 1 + 60 (k - 1).
void run_minutes(MeterRig& rig, int minutes) { rig.advance_seconds(60 * minutes); }

TEST(MonthLimit, WarnsAtEightyAndAtAHundredPercentOnceEach) {
    auto rig = connected_rig(local_time(2026, 12, 22, 10), "[limit]\r\nmonth=10\r\n");
    rig->advance_seconds(1 + 60 * 6);  // seven minutes charged: 70 %
    EXPECT_EQ(rig->view.warnings, Warnings{});
    rig->advance_seconds(60);  // the eighth
    EXPECT_EQ(rig->view.warnings, Warnings{near});
    rig->advance_seconds(60);
    EXPECT_EQ(rig->view.warnings, Warnings{near});
    EXPECT_FALSE(rig->view.bill.over_limit());
    rig->advance_seconds(60);  // the tenth
    EXPECT_EQ(rig->view.warnings, (Warnings{near, reached}));
    EXPECT_TRUE(rig->view.bill.over_limit());
    run_minutes(*rig, 30);
    EXPECT_EQ(rig->view.warnings, (Warnings{near, reached}));
    EXPECT_EQ(rig->stored("config.ini", "limit", "warned"), "100");
    EXPECT_EQ(rig->stored("config.ini", "limit", "period"), "1_12_2026");
}

TEST(MonthLimit, WarningsGivenSurviveARestart) {
    auto rig = connected_rig(local_time(2026, 12, 22, 10), "[limit]\r\nmonth=10\r\n");
    run_minutes(*rig, 9);
    ASSERT_EQ(rig->view.warnings, Warnings{near});
    rig->restart();
    rig->view.warnings.clear();
    run_minutes(*rig, 10);
    EXPECT_EQ(rig->view.warnings, Warnings{reached});
    rig->restart();
    rig->view.warnings.clear();
    run_minutes(*rig, 10);
    EXPECT_EQ(rig->view.warnings, Warnings{});
    EXPECT_TRUE(rig->view.bill.over_limit());
}

TEST(MonthLimit, ANewPeriodStartsAfresh) {
    auto rig = connected_rig(local_time(2026, 12, 31, 23, 45), "[limit]\r\nmonth=10\r\n");
    run_minutes(*rig, 15);  // to 0:00: fifteen minutes of December
    ASSERT_EQ(rig->view.warnings, (Warnings{near, reached}));
    rig->view.warnings.clear();
    rig->advance_seconds(1 + 60 * 7);  // eight minutes of January
    EXPECT_EQ(rig->view.warnings, Warnings{near});
    EXPECT_EQ(rig->view.bill.amount, 8);
    run_minutes(*rig, 2);
    EXPECT_EQ(rig->view.warnings, (Warnings{near, reached}));
    EXPECT_EQ(rig->stored("config.ini", "limit", "period"), "1_1_2027");
}

TEST(MonthLimit, CountsFromTheBillsDay) {
    // A day over the limit before the bill's day belongs to the previous bill.
    auto rig = connected_rig(local_time(2026, 12, 15, 10), "[limit]\r\nmonth=10\r\nday=15\r\n",
                             "[archive]\r\n14_12_2026=500\r\n");
    run_minutes(*rig, 7);
    EXPECT_EQ(rig->view.warnings, Warnings{});
    EXPECT_EQ(rig->view.bill.amount, 7);
    EXPECT_EQ(rig->view.bill.period.days(), 31);
    EXPECT_DOUBLE_EQ(rig->view.bill.forecast, 7.0 * 31);
}

TEST(MonthLimit, AMinuteOverBothMarksGivesTheHundredPercentWarningAlone) {
    auto rig = connected_rig(local_time(2026, 12, 22, 10), "[limit]\r\nmonth=1\r\n");
    run_minutes(*rig, 3);
    EXPECT_EQ(rig->view.warnings, Warnings{reached});
}

TEST(MonthLimit, NoLimitNoWarnings) {
    auto rig = connected_rig(local_time(2026, 12, 22, 10), "");
    run_minutes(*rig, 120);
    EXPECT_EQ(rig->view.warnings, Warnings{});
    EXPECT_FALSE(rig->view.bill.over_limit());
    EXPECT_EQ(rig->view.bill.amount, 120);
    EXPECT_DOUBLE_EQ(rig->view.bill.forecast, 120.0 / 22 * 31);
}

struct SettingsCase {
    const char* name;
    const char* section;  // tariffs.ini lines after the rates
    float limit;
    int bill_day;
};

class BillSettingsRead : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(BillSettingsRead, TakesTheLimitByTheAmountRuleAndADayOfTheMonth) {
    auto rig = connected_rig(local_time(2026, 12, 22, 10), GetParam().section);
    EXPECT_EQ(rig->state.bill.month_limit, GetParam().limit);
    EXPECT_EQ(rig->state.bill.bill_day, GetParam().bill_day);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BillSettingsRead,
    ::testing::Values(SettingsCase{"OlderFileWithoutTheSection", "", 0, 1},
                      SettingsCase{"CommaDecimal", "[limit]\r\nmonth=1500,5\r\nday=20\r\n", 1500.5f,
                                   20},
                      SettingsCase{"PointDecimal", "[limit]\r\nmonth=12.25\r\n", 12.25f, 1},
                      SettingsCase{"Day31", "[limit]\r\nday=31\r\n", 0, 31},
                      SettingsCase{"DayZeroIsTheFirst", "[limit]\r\nday=0\r\n", 0, 1},
                      SettingsCase{"DayPastAnyMonthIsTheFirst", "[limit]\r\nday=32\r\n", 0, 1},
                      SettingsCase{"NoNumbers", "[limit]\r\nmonth=abc\r\nday=x\r\n", 0, 1}),
    testing::CaseName());

TEST(BillSettings, SaveKeepsTheRestOfTheFile) {
    auto rig = connected_rig(local_time(2026, 12, 22, 10), "");
    const std::string before = rig->directory.read_file("tariffs.ini");
    rig->state.bill.month_limit = 750.5f;
    rig->state.bill.bill_day = 31;
    save_bill_settings(rig->state);
    EXPECT_EQ(rig->directory.read_file("tariffs.ini"),
              before + "[limit]\r\nmonth=750,5\r\nday=31\r\n");
}

TEST(BillChange, ANewLimitIsWrittenAndRearmsItsWarnings) {
    auto rig = connected_rig(local_time(2026, 12, 22, 10), "[limit]\r\nmonth=10\r\n");
    run_minutes(*rig, 9);
    ASSERT_EQ(rig->view.warnings, Warnings{near});
    // The same period: only the re-armed warning can be given again.
    ASSERT_TRUE(change_bill_settings(rig->state, 20.5f, 1));
    EXPECT_EQ(rig->stored("tariffs.ini", "limit", "month"), "20,5");
    EXPECT_EQ(rig->stored("tariffs.ini", "limit", "day"), "1");
    EXPECT_EQ(rig->stored("config.ini", "limit", "warned"), "0");
    // Nine minutes so far; 80 % of 20.5 is passed at the seventeenth.
    run_minutes(*rig, 7);
    EXPECT_EQ(rig->view.warnings, Warnings{near});
    run_minutes(*rig, 1);
    EXPECT_EQ(rig->view.warnings, (Warnings{near, near}));
}

TEST(BillChange, TheSameLimitAndDayKeepTheWarningsGiven) {
    auto rig = connected_rig(local_time(2026, 12, 22, 10), "[limit]\r\nmonth=10\r\n");
    run_minutes(*rig, 8);
    ASSERT_EQ(rig->view.warnings, Warnings{near});
    ASSERT_TRUE(change_bill_settings(rig->state, 10, 1));
    EXPECT_EQ(rig->stored("config.ini", "limit", "warned"), "80");
    run_minutes(*rig, 1);
    EXPECT_EQ(rig->view.warnings, Warnings{near});
}

struct RefusedCase {
    const char* name;
    float limit;
    int bill_day;
    bool unwritable;  // tariffs.ini a link to nothing, which is never written through
};

class BillChangeRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(BillChangeRefused, ChangesNothingInMemoryOrOnDisk) {
    auto rig = connected_rig(local_time(2026, 12, 22, 10), "[limit]\r\nmonth=10\r\n");
    run_minutes(*rig, 9);
    const std::string tariffs = rig->directory.file("tariffs.ini");
    if (GetParam().unwritable) {
        std::filesystem::remove(tariffs);
        std::filesystem::create_symlink("nowhere.ini", tariffs);
    }
    const std::string counters = rig->directory.read_file("config.ini");
    const std::string before = rig->directory.read_file("tariffs.ini");
    EXPECT_FALSE(change_bill_settings(rig->state, GetParam().limit, GetParam().bill_day));
    EXPECT_EQ(rig->state.bill.month_limit, 10);
    EXPECT_EQ(rig->state.bill.bill_day, 1);
    EXPECT_EQ(rig->state.warned_percent, 80);
    EXPECT_EQ(rig->directory.read_file("config.ini"), counters);
    EXPECT_EQ(rig->directory.read_file("tariffs.ini"), before);
    EXPECT_EQ(std::filesystem::is_symlink(tariffs), GetParam().unwritable);
}

INSTANTIATE_TEST_SUITE_P(Cases, BillChangeRefused,
                         ::testing::Values(RefusedCase{"Unwritable", 20, 15, true},
                                           RefusedCase{"NegativeLimit", -1, 1, false},
                                           RefusedCase{"NotANumber", std::nanf(""), 1, false},
                                           RefusedCase{"DayZero", 20, 0, false},
                                           RefusedCase{"Day32", 20, 32, false}),
                         testing::CaseName());

}  // namespace
}  // namespace movira::core
