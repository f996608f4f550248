// The billed numbers and holidays as the numbers window reads, writes and applies them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "core/meter_files.h"
#include "core/tariff_calendar.h"
#include "meter_rig.h"
#include "other_user.h"
#include "temporary_directory.h"

namespace movira::core {
namespace {

using testing::local_time;

// Hand-written, with CR LF ends, comments, a key of another section between the lists,
// entries the rules cannot read, and keys past the count that the program never reads.
constexpr char hand_written[] =
    "; my tariffs\r\n"
    "[tariffs_work]\r\n"
    "9=3,25\r\n"
    "\r\n"
    "[phones]\r\n"
    "; the provider, and one I mistyped\r\n"
    "i=3\r\n"
    "1=8-800-555-12-34\r\n"
    "2=call me\r\n"
    "3=0123\r\n"
    "7=77\r\n"
    "[holidays]\r\n"
    "i = 2\r\n"
    "1 = 07.01\r\n"
    "2 = 31.2\r\n"
    "[localphone]\r\n"
    "tariff=0,5\r\n";

class HandLists : public ::testing::Test {
protected:
    HandLists() { state.files.folder = folder.path(); }
    testing::TemporaryDirectory folder;
    MeterState state;
};

TEST_F(HandLists, ReadsEveryEntryAsWrittenReadableOrNot) {
    folder.write_file("tariffs.ini", hand_written);
    const core::HandLists lists = read_hand_lists(state.files);
    EXPECT_EQ(lists.phones, (std::vector<std::string>{"8-800-555-12-34", "call me", "0123"}));
    EXPECT_EQ(lists.holidays, (std::vector<std::string>{"07.01", "31.2"}));
}

TEST_F(HandLists, WritesBothListsInTheReadLayoutAndKeepsEveryOtherByte) {
    folder.write_file("tariffs.ini", hand_written);
    const core::HandLists changed{{"8-800-555-12-34", "call me", "0123", "555 66 77"},
                                  {"07.01", "31.2", "9.5"}};
    ASSERT_TRUE(change_hand_lists(state, changed));
    EXPECT_EQ(folder.read_file("tariffs.ini"),
              "; my tariffs\r\n"
              "[tariffs_work]\r\n"
              "9=3,25\r\n"
              "\r\n"
              "[phones]\r\n"
              "; the provider, and one I mistyped\r\n"
              "i=4\r\n"
              "1=8-800-555-12-34\r\n"
              "2=call me\r\n"
              "3=0123\r\n"
              "7=77\r\n"
              "4=555 66 77\r\n"
              "[holidays]\r\n"
              "i = 3\r\n"
              "1 = 07.01\r\n"
              "2 = 31.2\r\n"
              "3=9.5\r\n"
              "[localphone]\r\n"
              "tariff=0,5\r\n");
    EXPECT_EQ(read_hand_lists(state.files).phones, changed.phones);
    EXPECT_EQ(read_hand_lists(state.files).holidays, changed.holidays);
}

TEST_F(HandLists, AShorterListLowersTheCountAndTheStartReadsOnlyIt) {
    folder.write_file("tariffs.ini", hand_written);
    ASSERT_TRUE(change_hand_lists(state, {{"0123"}, {}}));
    MeterState reloaded;
    reloaded.files.folder = folder.path();
    load_tariffs(reloaded);
    EXPECT_EQ(reloaded.phones, (std::vector<std::string>{"0123"}));
    EXPECT_TRUE(reloaded.calendar.holidays.empty());
    EXPECT_EQ(read_hand_lists(state.files).phones, (std::vector<std::string>{"0123"}));
}

TEST_F(HandLists, ANewFileGetsBothSectionsWithWindowsLineEnds) {
    ASSERT_TRUE(change_hand_lists(state, {{"5551234"}, {"1.1"}}));
    EXPECT_EQ(folder.read_file("tariffs.ini"),
              "[phones]\r\ni=1\r\n1=5551234\r\n[holidays]\r\ni=1\r\n1=1.1\r\n");
}

TEST_F(HandLists, ApplyingPutsTheDigitsAndTheDaysInForce) {
    state.main_tariff.values.tariffs_work.fill(2);
    state.main_tariff.values.tariffs_holiday.fill(1);
    recompute_rates(state);
    ASSERT_TRUE(change_hand_lists(state, {{"8-800-555", "call me"}, {"07.01", "31.2"}}));
    EXPECT_EQ(state.phones, (std::vector<std::string>{"8800555", ""}));
    EXPECT_EQ(state.calendar.holidays, (std::vector<storage::DayMonth>{{7, 1}, {0, 0}}));
    // Tuesday 7 January 2025 is now a day off, at the holiday table's rate.
    EXPECT_TRUE(is_day_off(state.calendar, local_time(2025, 1, 7, 10)));
    EXPECT_FLOAT_EQ(rate_now(state, local_time(2025, 1, 7, 10)), 1);
}

TEST_F(HandLists, AFolderTheUserMayNotWriteFailsAndLeavesTheFileAsItWas) {
    const auto account = testing::unprivileged_account();
    if (!account) GTEST_SKIP() << "no user without privileges can be had here";
    folder.write_file("tariffs.ini", hand_written);
    // Readable by the other user, writable only by its owner.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(folder.file("tariffs.ini").c_str(), 0644), 0);
    const int saved = testing::run_as(*account, [&] {
        return change_hand_lists(state, {{"5551234"}, {}}) ? 1 : 0;
    });
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(folder.read_file("tariffs.ini"), hand_written);
}

// --- On the simulated clock ---------------------------------------------------------------

TEST(HandListsOnTheClock, ANumberAddedWhileItsLinkIsUpIsChargedFromTheNextSecond) {
    testing::MeterRig rig(local_time(2024, 3, 5, 9));  // a Tuesday
    rig.directory.write_file("tariffs.ini", "[tariffs_work]\n9=2\n");
    rig.load_files();
    rig.connections.add_entry("provider", "5551234");
    rig.connections.connect("provider");
    rig.advance_seconds(30);
    EXPECT_EQ(rig.state.counters.sum_today, 0);

    const core::HandLists lists{{"555-12-34"}, {}};
    ASSERT_TRUE(change_hand_lists(rig.state, lists));
    rig.advance_seconds(1);
    // The first minute at once, as for a connection just made.
    EXPECT_FLOAT_EQ(rig.state.counters.sum_connection, 2);
    EXPECT_FLOAT_EQ(rig.stored_amount("config.ini", "summa", "summa_2"), 2);
    rig.advance_seconds(59);
    EXPECT_FLOAT_EQ(rig.state.counters.sum_today, 2);
    rig.advance_seconds(1);
    EXPECT_FLOAT_EQ(rig.state.counters.sum_today, 4);
}

TEST(HandListsOnTheClock, ANumberRemovedWhileChargedStopsTheChargeAtTheNextSecond) {
    testing::MeterRig rig(local_time(2024, 3, 5, 9));
    rig.directory.write_file("tariffs.ini", "[tariffs_work]\n9=2\n[phones]\ni=1\n1=5551234\n");
    rig.load_files();
    rig.connections.add_entry("provider", "5551234");
    rig.connections.connect("provider");
    rig.advance_seconds(1);
    EXPECT_FLOAT_EQ(rig.state.counters.sum_today, 2);
    ASSERT_TRUE(change_hand_lists(rig.state, {{}, {}}));
    rig.advance_seconds(120);
    EXPECT_FLOAT_EQ(rig.state.counters.sum_today, 2);
}

// --- What the watch saw -------------------------------------------------------------------

TEST(SeenLinks, TheWatchKeepsEveryLinkUpAndTheLastNumberDialled) {
    testing::MeterRig rig(local_time(2024, 3, 5, 9));
    rig.load_files();
    EXPECT_EQ(rig.meter.last_dialled().entry, "");
    rig.connections.add_entry("home", "5551234");
    rig.connections.add_entry("broken", "");
    rig.connections.connect("broken");
    rig.connections.connect("home");
    rig.advance_seconds(1);
    ASSERT_EQ(rig.meter.links_up().size(), 2u);
    EXPECT_EQ(rig.meter.links_up()[0].entry, "broken");
    EXPECT_EQ(rig.meter.links_up()[0].digits, "");
    EXPECT_EQ(rig.meter.links_up()[1].digits, "5551234");
    EXPECT_EQ(rig.meter.last_dialled().entry, "home");

    rig.connections.drop("home");
    rig.connections.drop("broken");
    rig.advance_seconds(1);
    EXPECT_TRUE(rig.meter.links_up().empty());
    // The last number stays known after its link is gone.
    EXPECT_EQ(rig.meter.last_dialled().digits, "5551234");
}

}  // namespace
}  // namespace movira::core
