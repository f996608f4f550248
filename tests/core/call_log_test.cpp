// The log of calls, on the simulated clock with the real files.
#include "core/call_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "case_name.h"
#include "core/meter_files.h"
#include "fixture_file.h"
#include "meter_rig.h"

namespace movira::core {
namespace {

using testing::local_time;
using testing::MeterRig;

const std::string header(calls_header);

// Work rates h + 0.5 from hourly_tariffs.ini, with 1234567 billed.
std::unique_ptr<MeterRig> started_rig(const platform::LocalTime& start) {
    auto rig = std::make_unique<MeterRig>(start);
    rig->directory.write_file("tariffs.ini", testing::fixture_text("core/hourly_tariffs.ini"));
    rig->load_files();
    rig->connections.add_entry("Provider", "1234567");
    rig->connections.add_entry("Дом, модем", "1234567");
    return rig;
}

TEST(CallLog, AConnectionGetsOneLineWhenItEnds) {
    auto rig = started_rig(local_time(2004, 3, 10, 10));  // a Wednesday, 10.5 a minute
    rig->connections.connect("Provider");
    rig->advance_seconds(150);
    EXPECT_EQ(rig->directory.read_file("calls.csv"), "") << "logged before its end";
    rig->connections.drop("Provider");
    rig->advance_seconds(10);
    EXPECT_EQ(rig->directory.read_file("calls.csv"),
              header + "2004-03-10T10:00:01,2004-03-10T10:02:31,Provider,1234567,3,31.50,180,,\n");
    EXPECT_EQ(rig->stored("config.ini", "call", "minutes"), "0");
}

TEST(CallLog, TheLineHoldsWhatTheCallCostWithItsMinimum) {
    auto rig = std::make_unique<MeterRig>(local_time(2004, 3, 10, 10));
    rig->directory.write_file("tariffs.ini", testing::fixture_text("core/hourly_tariffs.ini") +
                                                 "[per_call]\r\nminimum=50\r\n");
    rig->load_files();
    rig->connections.add_entry("Provider", "1234567");
    rig->connections.connect("Provider");
    rig->advance_seconds(30);
    rig->connections.drop("Provider");
    rig->advance_seconds(1);
    EXPECT_EQ(rig->directory.read_file("calls.csv"),
              header + "2004-03-10T10:00:01,2004-03-10T10:00:31,Provider,1234567,1,50.00,60,,\n");
}

TEST(CallLog, ACallAcrossMidnightIsOneLineWithBothDates) {
    auto rig = started_rig(local_time(2004, 3, 9, 23, 58));  // Tuesday 23 h, then Wednesday 0 h
    rig->connections.connect("Provider");
    rig->advance_seconds(60 * 4);
    rig->connections.drop("Provider");
    rig->advance_seconds(1);
    // Two minutes at 23.5 and two at 0.5.
    EXPECT_EQ(rig->directory.read_file("calls.csv"),
              header + "2004-03-09T23:58:01,2004-03-10T00:02:01,Provider,1234567,4,48.00,240,,\n");
}

TEST(CallLog, ACallKilledMidwayIsLoggedAtTheNextStartUpToItsLastMinute) {
    auto rig = started_rig(local_time(2004, 3, 10, 10));
    rig->connections.connect("Provider");
    rig->advance_seconds(60);
    rig->connections.drop("Provider");
    rig->advance_seconds(1);
    const std::string first = rig->directory.read_file("calls.csv");
    rig->connections.connect("Provider");
    rig->advance_seconds(60 * 4 + 30);  // five minutes charged, the last at 10:05:02
    rig->restart();
    EXPECT_EQ(rig->directory.read_file("calls.csv"),
              first + "2004-03-10T10:01:02,2004-03-10T10:05:02,Provider,1234567,5,52.50,300,,\n");
    EXPECT_EQ(rig->state.call.minutes, 0);
    // Once: a second start finds nothing left open.
    rig->restart();
    EXPECT_EQ(rig->directory.read_file("calls.csv"),
              first + "2004-03-10T10:01:02,2004-03-10T10:05:02,Provider,1234567,5,52.50,300,,\n");
    // The connection still up is a new call from the start.
    rig->advance_seconds(1);
    EXPECT_EQ(rig->state.call.minutes, 1);
    EXPECT_EQ(rig->state.counters.sum_connection, 10.5f);
}

TEST(CallLog, ACallLoggedButNotYetClearedIsNotLoggedTwice) {
    auto rig = started_rig(local_time(2004, 3, 10, 10));
    rig->connections.connect("Provider");
    rig->advance_seconds(90);
    // Dead between the line and the cleared record.
    ASSERT_TRUE(log_call(rig->state.files, rig->state.call, rig->clock.now()));
    const std::string logged = rig->directory.read_file("calls.csv");
    rig->restart();
    EXPECT_EQ(rig->directory.read_file("calls.csv"), logged);
}

struct LeftRecord {
    const char* name;
    const char* call_section;  // config.ini's [call] as a killed run left it, or as edited
    const char* line;          // what the next start logs; "" for nothing
};

class LeftCall : public ::testing::TestWithParam<LeftRecord> {};

TEST_P(LeftCall, IsLoggedAtTheStartOnlyWhenItIsWhole) {
    MeterRig rig(local_time(2004, 3, 11, 9));
    rig.directory.write_file("config.ini", std::string("[call]\r\n") + GetParam().call_section);
    rig.load_files();
    const std::string line = GetParam().line;
    EXPECT_EQ(rig.directory.read_file("calls.csv"), line.empty() ? "" : header + line);
    EXPECT_EQ(rig.state.call.minutes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeftCall,
    ::testing::Values(
        LeftRecord{"Whole",
                   "start=2004-03-10T23:59:01\r\nlast=2004-03-11T00:01:01\r\nlink=Дом=модем\r\n"
                   "number=1234567\r\nminutes=3\r\namount=12,5\r\nlog_size=0\r\n",
                   "2004-03-10T23:59:01,2004-03-11T00:01:01,Дом=модем,1234567,3,12.50,180,,\n"},
        LeftRecord{"Cleared", "start=\r\nlast=\r\nminutes=0\r\n", ""},
        LeftRecord{"NoRealDate",
                   "start=2004-02-30T10:00:01\r\nlast=2004-03-01T10:00:01\r\nminutes=3\r\n", ""},
        LeftRecord{"NoMinutes", "start=2004-03-10T10:00:01\r\nlast=2004-03-10T10:00:01\r\n", ""},
        LeftRecord{"OtherForm",
                   "start=10.03.2004 10:00\r\nlast=2004-03-10T10:00:01\r\nminutes=1\r\n", ""}),
    testing::CaseName());

TEST(CallLog, TwoCallsBegunInOneSecondAreBothLogged) {
    const testing::TemporaryDirectory directory;
    const auto moment = local_time(2004, 3, 10, 10);
    OpenCall first;
    open_call(first, {directory.path()}, "Provider", "1234567");
    count_call_step(first, moment, 60);
    ASSERT_TRUE(log_call({directory.path()}, first, moment));
    OpenCall second;
    open_call(second, {directory.path()}, "Provider", "1234567");
    count_call_step(second, moment, 60);
    ASSERT_TRUE(log_call({directory.path()}, second, moment));
    EXPECT_EQ(read_calls({directory.path()}).size(), 2u);
}

TEST(CallLog, EndingTheProgramLogsTheCallUnderWay) {
    auto rig = started_rig(local_time(2004, 3, 10, 10));
    rig->connections.connect("Дом, модем");
    rig->advance_seconds(70);
    rig->meter.log_open_call();
    EXPECT_EQ(
        rig->directory.read_file("calls.csv"),
        header + "2004-03-10T10:00:01,2004-03-10T10:01:10,\"Дом, модем\",1234567,2,21.00,120,,\n");
    const auto calls = read_calls(rig->state.files);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].link, "Дом, модем");
    EXPECT_EQ(calls[0].minutes, 2);
    EXPECT_EQ(calls[0].amount, 21);
}

// The log refuses every line while a folder stands in its place, as a full disk would.
class BlockedLog {
public:
    explicit BlockedLog(const MeterRig& rig) : path_(rig.directory.file("calls.csv")) {
        std::filesystem::create_directory(path_);
    }
    void clear() const { std::filesystem::remove(path_); }

private:
    const std::string path_;
};

std::size_t lines_in(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(CallLog, ACallTheLogRefusesWaitsSaysSoOnceAndIsLoggedWhenTheLogTakesIt) {
    auto rig = started_rig(local_time(2004, 3, 10, 10));
    const BlockedLog blocked(*rig);
    rig->connections.connect("Provider");
    rig->advance_seconds(150);
    ::testing::internal::CaptureStderr();
    rig->connections.drop("Provider");
    rig->advance_seconds(30);  // a retry at every tick
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The writer's reason once, and once that the call waits; the retries say nothing.
    EXPECT_EQ(lines_in(said), 2u) << said;
    EXPECT_NE(said.find("a folder, not a regular file"), std::string::npos) << said;
    EXPECT_NE(said.find("the call begun 2004-03-10T10:00:01 waits"), std::string::npos) << said;
    // Kept in memory and in config.ini, apart from the call record a new call would take.
    ASSERT_EQ(rig->state.unlogged_calls.size(), 1u);
    EXPECT_EQ(rig->stored("config.ini", "call", "minutes"), "0");
    EXPECT_EQ(rig->stored("config.ini", "unlogged_calls", "i"), "1");
    EXPECT_EQ(rig->stored("config.ini", "unlogged_call_1", "start"), "2004-03-10T10:00:01");
    EXPECT_EQ(rig->stored("config.ini", "unlogged_call_1", "end"), "2004-03-10T10:02:31");

    blocked.clear();
    rig->advance_seconds(1);
    EXPECT_EQ(rig->directory.read_file("calls.csv"),
              header + "2004-03-10T10:00:01,2004-03-10T10:02:31,Provider,1234567,3,31.50,180,,\n");
    EXPECT_TRUE(rig->state.unlogged_calls.empty());
    EXPECT_EQ(rig->stored("config.ini", "unlogged_calls", "i"), "0");
}

TEST(CallLog, ACallBegunWhileOneWaitsNeverTakesItsPlaceAndBothAreLoggedInOrder) {
    auto rig = started_rig(local_time(2004, 3, 10, 10));
    const BlockedLog blocked(*rig);
    rig->connections.connect("Provider");
    rig->advance_seconds(90);
    rig->connections.drop("Provider");
    rig->advance_seconds(10);
    rig->connections.connect("Дом, модем");
    rig->advance_seconds(30);
    // Under way: the new call in "call", the waiting one where it was.
    EXPECT_EQ(rig->stored("config.ini", "call", "start"), "2004-03-10T10:01:41");
    EXPECT_EQ(rig->stored("config.ini", "unlogged_call_1", "start"), "2004-03-10T10:00:01");
    rig->connections.drop("Дом, модем");
    rig->advance_seconds(1);
    EXPECT_EQ(rig->stored("config.ini", "unlogged_calls", "i"), "2");

    blocked.clear();
    rig->advance_seconds(1);
    EXPECT_EQ(rig->directory.read_file("calls.csv"),
              header +
                  "2004-03-10T10:00:01,2004-03-10T10:01:31,Provider,1234567,2,21.00,120,,\n"
                  "2004-03-10T10:01:41,2004-03-10T10:02:11,\"Дом, модем\",1234567,1,10.50,60,,\n");
    EXPECT_EQ(rig->stored("config.ini", "unlogged_calls", "i"), "0");
}

TEST(CallLog, AWaitingCallOutlivesTheProgramAndIsLoggedOnceAtAStartThatCan) {
    auto rig = started_rig(local_time(2004, 3, 10, 10));
    const BlockedLog blocked(*rig);
    rig->connections.connect("Provider");
    rig->advance_seconds(90);
    rig->connections.drop("Provider");
    rig->advance_seconds(1);
    rig->restart();  // the log still refuses
    ASSERT_EQ(rig->state.unlogged_calls.size(), 1u);
    blocked.clear();
    rig->restart();
    const std::string logged =
        header + "2004-03-10T10:00:01,2004-03-10T10:01:31,Provider,1234567,2,21.00,120,,\n";
    EXPECT_EQ(rig->directory.read_file("calls.csv"), logged);
    rig->restart();
    EXPECT_EQ(rig->directory.read_file("calls.csv"), logged);
}

TEST(CallLog, WaitingCallsLoggedByAProgramThatDiedBeforeClearingThemAreNotLoggedTwice) {
    auto rig = started_rig(local_time(2004, 3, 10, 10));
    const BlockedLog blocked(*rig);
    for (const char* link : {"Provider", "Дом, модем"}) {
        rig->connections.connect(link);
        rig->advance_seconds(90);
        rig->connections.drop(link);
        rig->advance_seconds(1);
    }
    ASSERT_EQ(rig->state.unlogged_calls.size(), 2u);
    blocked.clear();
    // Dead after both lines, before config.ini let go of them.
    for (const EndedCall& ended : rig->state.unlogged_calls)
        ASSERT_TRUE(log_call(rig->state.files, ended.call, ended.end));
    const std::string logged = rig->directory.read_file("calls.csv");
    ASSERT_EQ(lines_in(logged), 3u);
    rig->restart();
    EXPECT_EQ(rig->directory.read_file("calls.csv"), logged);
    EXPECT_TRUE(rig->state.unlogged_calls.empty());
}

TEST(CallLog, ATornLastLineStaysApartAndIsPassedOverWhenRead) {
    auto rig = started_rig(local_time(2004, 3, 10, 10));
    rig->directory.write_file(
        "calls.csv", header +
                         "2004-03-09T10:00:01,2004-03-09T10:00:30,Provider,1234567,1,10.50\n"
                         "2004-03-09T11:00:01,2004-03-");
    rig->connections.connect("Provider");
    rig->advance_seconds(5);
    rig->connections.drop("Provider");
    rig->advance_seconds(1);
    EXPECT_NE(rig->directory.read_file("calls.csv").find("2004-03-\n2004-03-10T10:00:01,"),
              std::string::npos);
    const auto calls = read_calls(rig->state.files);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].start.day, 9);
    EXPECT_EQ(calls[1].start.day, 10);
    EXPECT_EQ(calls[1].end.second, 6);
}

TEST(CallLog, ATornLineWithAnOpenQuoteHidesNoLaterCall) {
    auto rig = started_rig(local_time(2004, 3, 10, 10));
    rig->directory.write_file("calls.csv",
                              header + "2004-03-09T11:00:01,2004-03-09T11:00:30,\"Дом, мо");
    rig->connections.connect("Provider");
    rig->advance_seconds(5);
    rig->connections.drop("Provider");
    rig->advance_seconds(1);
    const auto calls = read_calls(rig->state.files);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].start.day, 10);
}

// Link names that a spreadsheet would run as formulas, as NetworkManager lets any user name
// a connection; the log's reader gives each back as it was.
struct NameCase {
    const char* name;
    std::string link;
    std::string field;  // as calls.csv holds it
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.link; }

class SpreadsheetName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SpreadsheetName, IsLoggedAsTextAndReadBack) {
    auto rig = started_rig(local_time(2004, 3, 10, 10));
    rig->connections.add_entry(GetParam().link, "1234567");
    rig->connections.connect(GetParam().link);
    rig->advance_seconds(5);
    rig->connections.drop(GetParam().link);
    rig->advance_seconds(1);
    EXPECT_EQ(rig->directory.read_file("calls.csv"),
              header + "2004-03-10T10:00:01,2004-03-10T10:00:06," + GetParam().field +
                  ",1234567,1,10.50,60,,\n");
    const auto calls = read_calls(rig->state.files);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].link, GetParam().link);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpreadsheetName,
    ::testing::Values(NameCase{"Command", "=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
                      NameCase{"At", "@SUM(1+1)", "'@SUM(1+1)"},
                      NameCase{"Hyperlink", "=HYPERLINK(\"http://x\",\"y\")",
                               "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
                      NameCase{"Minus", "-modem", "'-modem"}, NameCase{"OwnMark", "'=1", "''=1"}),
    testing::CaseName());

}  // namespace
}  // namespace movira::core
