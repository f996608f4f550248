// Links billed by the megabyte: the pppd service over a fixture tree whose byte counters are
// written by hand, read by the program's own dial-up connections, charged on the simulated clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "case_name.h"
#include "core/call_log.h"
#include "dialup/ppp_service.h"
#include "fixture_tree.h"
#include "meter_rig.h"
#include "program/dialup_connections.h"

namespace movira {
namespace {

using testing::local_time;
using testing::MeterRig;

constexpr std::uint64_t kib = 1024;
constexpr std::uint64_t mib = 1024 * kib;

// Hour tables of one rate, 5551234 billed (the number the tree's link dials), and `volume`
// as the lines of a [volume] section.
std::string tariffs(const std::string& rate, const std::string& volume,
                    const std::string& extra = {}) {
    std::string text = "[phones]\r\ni=1\r\n1=5551234\r\n";
    for (const char* section : {"[tariffs_work]\r\n", "[tariffs_holiday]\r\n"}) {
        text += section;
        for (int hour = 0; hour < 24; ++hour) text += std::to_string(hour) + "=" + rate + "\r\n";
    }
    if (!volume.empty()) text += "[volume]\r\n" + volume;
    return text + extra;
}

// The pon_provider tree (pppd's "provider" up on ppp0) and the meter watching it.
struct VolumeRig {
    explicit VolumeRig(const platform::LocalTime& start, const std::string& tariffs_text)
        : service(tree.path(), dialup::Watching::every_listing),
          connections(service, tree.path()),
          rig(start, connections) {
        std::filesystem::create_directories(tree / "sys/class/net/ppp0/statistics");
        set_bytes(0, 0);
        rig.directory.write_file("tariffs.ini", tariffs_text);
        rig.load_files();
    }

    // The counters as the kernel rewrites them: in place, the same file.
    void set_bytes(std::uint64_t received, std::uint64_t sent) {
        std::ofstream(tree / "sys/class/net/ppp0/statistics/rx_bytes") << received << '\n';
        std::ofstream(tree / "sys/class/net/ppp0/statistics/tx_bytes") << sent << '\n';
    }
    // The counters as they stand at the next tick.
    void tick_with(std::uint64_t received, std::uint64_t sent) {
        set_bytes(received, sent);
        rig.advance_seconds(1);
    }
    // pppd ends, and starts again: its pid files go and come back.
    void hang_up() {
        std::filesystem::rename(tree / "run", tree / "run.down");
        rig.advance_seconds(1);
    }
    void redial() {
        std::filesystem::rename(tree / "run.down", tree / "run");
        rig.advance_seconds(1);
    }

    dialup::TreeCopy tree{"pon_provider"};
    dialup::PppService service;
    DialupConnections connections;
    MeterRig rig;
};

struct StepCase {
    const char* name;
    std::uint64_t received;  // past the call's first reading
    std::uint64_t sent;
    const char* volume;
    float amount;
};

class VolumeSteps : public ::testing::TestWithParam<StepCase> {};

// A step is charged as it begins: its first byte pays for all of it.
TEST_P(VolumeSteps, AreChargedAsTheyBegin) {
    VolumeRig volume(local_time(2004, 3, 10, 10), tariffs("0", GetParam().volume));
    volume.tick_with(5 * mib, 7 * mib);  // the call's first tick: what went before is not its own
    EXPECT_EQ(volume.rig.state.counters.sum_connection, 0);
    volume.tick_with(5 * mib + GetParam().received, 7 * mib + GetParam().sent);
    EXPECT_FLOAT_EQ(volume.rig.state.counters.sum_connection, GetParam().amount);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VolumeSteps,
    ::testing::Values(
        StepCase{"NothingMoved", 0, 0, "price=2\r\nstep_kb=100\r\n", 0},
        StepCase{"OneByteBeginsAStep", 1, 0, "price=2\r\nstep_kb=100\r\n", 2 * 100 / 1024.0f},
        StepCase{"AWholeStep", 100 * kib, 0, "price=2\r\nstep_kb=100\r\n", 2 * 100 / 1024.0f},
        StepCase{"OneByteMore", 100 * kib + 1, 0, "price=2\r\nstep_kb=100\r\n", 2 * 200 / 1024.0f},
        StepCase{"AMegabyteIn100KiBSteps", mib, 0, "price=2\r\nstep_kb=100\r\n",
                 2 * 1100 / 1024.0f},
        StepCase{"DefaultStepIsAMegabyte", mib + 1, 0, "price=1,5\r\n", 3},
        StepCase{"BothCountsBothWays", 300 * kib, 200 * kib, "price=1\r\nstep_kb=100\r\n",
                 500 / 1024.0f},
        StepCase{"InCountsReceived", 300 * kib, 200 * kib,
                 "price=1\r\nstep_kb=100\r\ndirection=in\r\n", 300 / 1024.0f},
        StepCase{"OutCountsSent", 300 * kib, 200 * kib,
                 "price=1\r\nstep_kb=100\r\ndirection=out\r\n", 200 / 1024.0f},
        StepCase{"AnUnknownDirectionIsBoth", 300 * kib, 200 * kib,
                 "price=1\r\nstep_kb=100\r\ndirection=down\r\n", 500 / 1024.0f},
        StepCase{"AStepThatIsNoNumberIsAMegabyte", 1, 0, "price=1\r\nstep_kb=-5\r\n", 1},
        StepCase{"PriceZeroChargesNothing", mib, 0, "price=0\r\n", 0},
        StepCase{"APackageCoversItsSteps", mib, 0, "price=4\r\nincluded_mb=1\r\n", 0},
        StepCase{"AStepAcrossThePackageEndPaysItsPartPast", 2 * mib, 0,
                 "price=4\r\nincluded_mb=1,5\r\n", 2}),
    testing::CaseName());

TEST(VolumeBilling, ACounterGoingBackStartsANewSessionAndNeverCountsBack) {
    VolumeRig volume(local_time(2004, 3, 10, 10), tariffs("0", "price=1\r\n"));
    volume.tick_with(10 * mib, 0);
    volume.tick_with(10 * mib + 512 * kib, 0);
    EXPECT_FLOAT_EQ(volume.rig.state.counters.sum_connection, 1);
    // The interface came back: its counters start again from nothing.
    volume.tick_with(100 * kib, 0);
    EXPECT_FLOAT_EQ(volume.rig.state.counters.sum_connection, 2) << "the new session's own step";
    EXPECT_EQ(volume.rig.state.traffic.day_in, 612 * kib);
    volume.tick_with(100 * kib + mib, 0);
    EXPECT_FLOAT_EQ(volume.rig.state.counters.sum_connection, 3);
    EXPECT_EQ(volume.rig.state.call.in_bytes, 612 * kib + mib);
}

TEST(VolumeBilling, ThePackageIsFreshInEachBillingPeriodAndSharedByTheTariffsCalls) {
    VolumeRig volume(local_time(2004, 3, 31, 23, 50),
                     tariffs("0", "price=3\r\nstep_kb=512\r\nincluded_mb=1\r\n"));
    volume.tick_with(0, 0);
    volume.tick_with(512 * kib, 0);
    volume.hang_up();
    EXPECT_EQ(volume.rig.state.counters.sum_today, 0);
    // Another call of the same tariff takes the rest of the package, then pays.
    volume.set_bytes(0, 0);
    volume.redial();
    volume.tick_with(512 * kib, 0);
    EXPECT_EQ(volume.rig.state.counters.sum_today, 0);
    volume.tick_with(mib, 0);
    EXPECT_FLOAT_EQ(volume.rig.state.counters.sum_today, 1.5f);
    volume.rig.advance_seconds(10);  // steps a second apart are saved together
    EXPECT_EQ(volume.rig.stored("config.ini", "traffic", "charged_kib"), "main:1536");
    // 1 April: a new period, a new package.
    volume.set_bytes(mib, 0);
    volume.rig.advance_seconds(600);
    volume.tick_with(mib + 1, 0);
    EXPECT_FLOAT_EQ(volume.rig.state.counters.sum_month, 0) << "April's first step is free";
    volume.rig.advance_seconds(10);
    EXPECT_EQ(volume.rig.stored("config.ini", "traffic", "charged_kib"), "main:512");
}

TEST(VolumeBilling, TimeAndVolumeAreChargedTogetherAndTheFilesHoldBoth) {
    VolumeRig volume(local_time(2004, 3, 10, 10), tariffs("1,2", "price=2\r\n"));
    volume.tick_with(0, 0);  // the first minute, 1.2
    volume.tick_with(300 * kib, 100 * kib);
    EXPECT_FLOAT_EQ(volume.rig.state.counters.sum_connection, 3.2f);
    volume.rig.advance_seconds(10);
    const auto config = [&](const char* key) {
        return volume.rig.stored("config.ini", "traffic", key);
    };
    EXPECT_EQ(config("day_in"), "307200");
    EXPECT_EQ(config("day_out"), "102400");
    EXPECT_EQ(config("month_in"), "307200");
    EXPECT_EQ(volume.rig.stored("config.ini", "call", "in_bytes"), "307200");
    EXPECT_EQ(volume.rig.stored("archive.ini", "volume", "10_3_2004"), "400");
    EXPECT_FLOAT_EQ(volume.rig.stored_amount("archive.ini", "archive", "10_3_2004"), 3.2f);
    volume.hang_up();
    EXPECT_EQ(volume.rig.directory.read_file("calls.csv"),
              std::string(core::calls_header) +
                  "2004-03-10T10:00:01,2004-03-10T10:00:13,provider,5551234,1,3.20,60,300,100\n");
    // A restart finds the day's traffic where it was and goes on from it.
    volume.rig.restart();
    volume.redial();
    volume.tick_with(mib, 0);
    volume.rig.advance_seconds(10);
    EXPECT_EQ(volume.rig.stored("archive.ini", "volume", "10_3_2004"), "1424");
}

TEST(VolumeBilling, ATariffWithoutAPricePerMegabyteReadsNoCounterAndWritesNoTraffic) {
    VolumeRig volume(local_time(2004, 3, 10, 10), tariffs("1,2", ""));
    // Counters that would be refused if they were read.
    std::filesystem::remove(volume.tree / "sys/class/net/ppp0/statistics/rx_bytes");
    std::filesystem::create_directory(volume.tree / "sys/class/net/ppp0/statistics/rx_bytes");
    volume.rig.advance_seconds(61);
    volume.hang_up();
    EXPECT_EQ(volume.rig.directory.read_file("config.ini").find("[traffic]"), std::string::npos);
    EXPECT_EQ(volume.rig.directory.read_file("archive.ini").find("[volume]"), std::string::npos);
    EXPECT_EQ(volume.rig.directory.read_file("calls.csv"),
              std::string(core::calls_header) +
                  "2004-03-10T10:00:01,2004-03-10T10:01:02,provider,5551234,2,2.40,120,,\n");
}

TEST(VolumeBilling, TheTrafficLimitWarnsAtEightyAndAHundredPercentOncePerPeriod) {
    VolumeRig volume(local_time(2004, 3, 10, 10),
                     tariffs("0", "price=1\r\nstep_kb=100\r\n", "[limit]\r\nmb=1\r\n"));
    volume.tick_with(0, 0);
    volume.tick_with(800 * kib, 0);
    EXPECT_TRUE(volume.rig.view.traffic_warnings.empty()) << "78 %";
    volume.tick_with(820 * kib, 0);
    volume.tick_with(900 * kib, 0);
    EXPECT_EQ(volume.rig.view.traffic_warnings, std::vector{core::LimitWarning::near});
    EXPECT_EQ(volume.rig.stored("config.ini", "traffic", "warned"), "80") << "saved before shown";
    volume.tick_with(mib, 0);
    volume.tick_with(2 * mib, 0);
    EXPECT_EQ(volume.rig.view.traffic_warnings,
              (std::vector{core::LimitWarning::near, core::LimitWarning::reached}));
    EXPECT_TRUE(volume.rig.view.warnings.empty()) << "the money limit is none";
    volume.rig.restart();
    volume.rig.advance_seconds(1);  // the link still up: a new call
    volume.tick_with(3 * mib, 0);
    EXPECT_EQ(volume.rig.view.traffic_warnings.size(), 2u) << "given once per period";
}

}  // namespace
}  // namespace movira
