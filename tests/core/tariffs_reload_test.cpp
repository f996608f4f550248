// tariffs.ini read again while the meter runs, on the simulated clock with the real files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "case_name.h"
#include "core/tariffs_reload.h"
#include "meter_rig.h"

namespace movira::core {
namespace {

using testing::local_time;
using testing::MeterRig;

// Every hour of a work day at `rate` a minute, of a day off at 9, number 1234567 billed.
std::string tariffs(const std::string& rate, const std::string& extra = "") {
    std::string text = "[phones]\r\ni=1\r\n1=1234567\r\n";
    for (const auto& [section, value] :
         {std::pair{"tariffs_work", rate}, std::pair{"tariffs_holiday", std::string("9")}}) {
        text += std::string("[") + section + "]\r\n";
        for (int hour = 0; hour < 24; ++hour) text += std::to_string(hour) + "=" + value + "\r\n";
    }
    return text + extra;
}

// Tuesday 5 March 2024, 10:00, a billed call under way since the first tick.
std::unique_ptr<MeterRig> calling_rig(const std::string& limit = "") {
    auto rig = std::make_unique<MeterRig>(local_time(2024, 3, 5, 10));
    rig->directory.write_file("tariffs.ini", tariffs("2", limit));
    rig->load_files();
    rig->connections.add_entry("Provider", "1234567");
    rig->connections.connect("Provider");
    rig->advance_seconds(1);  // the first minute, at once
    return rig;
}

TEST(TariffsReload, AHandEditIsChargedFromTheNextMinute) {
    auto rig = calling_rig();
    rig->advance_seconds(60);
    ASSERT_EQ(rig->state.counters.sum_connection, 4);
    // By hand: another rate, and today a day off.
    rig->directory.write_file("tariffs.ini", tariffs("3.5"));
    ASSERT_TRUE(reload_tariffs(rig->state));
    EXPECT_EQ(rig->state.counters.sum_connection, 4);  // the minutes charged stay
    rig->advance_seconds(60);
    EXPECT_EQ(rig->state.counters.sum_connection, 7.5);
    rig->directory.write_file("tariffs.ini", tariffs("3.5", "[days_off]\r\ni=1\r\n1=5.3.2024\r\n"));
    ASSERT_TRUE(reload_tariffs(rig->state));
    rig->advance_seconds(60);
    EXPECT_EQ(rig->state.counters.sum_connection, 16.5);
}

TEST(TariffsReload, ANumberNoLongerBilledEndsTheCall) {
    auto rig = calling_rig();
    rig->directory.write_file("tariffs.ini", "[phones]\r\ni=0\r\n");
    ASSERT_TRUE(reload_tariffs(rig->state));
    rig->advance_seconds(180);
    EXPECT_EQ(rig->state.counters.sum_today, 2);
    EXPECT_FALSE(rig->view.active);
}

TEST(TariffsReload, ALimitEditedByHandIsWatchedAfresh) {
    auto rig = calling_rig("[limit]\r\nmonth=10\r\n");
    rig->advance_seconds(60 * 3);  // 8 of 10: the 80 % warning
    ASSERT_EQ(rig->view.warnings, std::vector{LimitWarning::near});
    // The same limit, another key beside it: the warning given stays given.
    rig->directory.write_file("tariffs.ini", tariffs("2", "[limit]\r\nmonth=10\r\n[x]\r\n"));
    ASSERT_TRUE(reload_tariffs(rig->state));
    EXPECT_EQ(rig->stored("config.ini", "limit", "warned"), "80");
    rig->directory.write_file("tariffs.ini", tariffs("2", "[limit]\r\nmonth=12\r\n"));
    ASSERT_TRUE(reload_tariffs(rig->state));
    EXPECT_EQ(rig->state.bill.month_limit, 12);
    EXPECT_EQ(rig->stored("config.ini", "limit", "warned"), "0");
    rig->advance_seconds(60);  // 10 of 12
    EXPECT_EQ(rig->view.warnings, (std::vector{LimitWarning::near, LimitWarning::near}));
}

struct UnreadableCase {
    const char* name;
    std::function<void(const std::string& path)> put;
};

class TariffsReloadRefused : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(TariffsReloadRefused, KeepsWhatIsInForce) {
    auto rig = calling_rig();
    const std::string path = rig->directory.file("tariffs.ini");
    std::filesystem::remove(path);
    GetParam().put(path);
    EXPECT_FALSE(reload_tariffs(rig->state));
    EXPECT_EQ(rig->state.phones, std::vector<std::string>{"1234567"});
    rig->advance_seconds(60);
    EXPECT_EQ(rig->state.counters.sum_connection, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TariffsReloadRefused,
    ::testing::Values(
        UnreadableCase{"Missing", [](const std::string&) {}},
        // No writer ever comes: a blocking open would never return.
        UnreadableCase{"Fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        UnreadableCase{"Folder",
                       [](const std::string& p) { std::filesystem::create_directory(p); }},
        UnreadableCase{
            "LinkToNothing",
            [](const std::string& p) { std::filesystem::create_symlink("gone.ini", p); }}),
    testing::CaseName());

}  // namespace
}  // namespace movira::core
