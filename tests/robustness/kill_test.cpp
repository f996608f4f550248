// The real program, metering a billed connection on a fast clock, killed with SIGKILL at
// random moments and started again each time. After every kill the files are whole, and
// the amounts on disk are those of the last charged minute or the one before: never lost,
// never torn, never ahead of the minutes the run could have charged. The log of calls only
// grows: every earlier line stays as it was, and each killed call gets its line at a start.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "core/call_log.h"
#include "platform/local_clock.h"
#include "program_run.h"
#include "stored_counters.h"

namespace movira::robustness {
namespace {

using namespace std::chrono;

constexpr int clock_scale = 600;  // a charged minute every 100 ms
constexpr milliseconds minute{60000 / clock_scale};
constexpr milliseconds longest_run = 12 * minute;

// MOVIRA_KILLS sets the count: `make fuzz` runs the long form.
int kill_count() {
    const char* text = std::getenv("MOVIRA_KILLS");
    return text ? std::max(1, std::atoi(text)) : 25;
}

// Today's amount on disk has come to at least this many rubles.
bool charged(const ProgramFolder& folder, long at_least) {
    return eventually([&] {
        const auto counters = stored_counters(folder);
        return counters && counters->today >= at_least;
    });
}

class KillTest : public ::testing::Test {
protected:
    // Amounts of today, as a program that metered earlier today left them.
    KillTest() {
        folder.put_program();
        folder.write("tariffs.ini", tariffs);
        const auto today = platform::SystemClock().now();
        const std::string day = std::to_string(today.day);
        const std::string month = std::to_string(today.month);
        const std::string year = std::to_string(today.year);
        folder.write("config.ini", "[summa]\r\nsumma_2=0\r\nsumma_3=100\r\n[calendar]\r\nday=" +
                                       day + "\r\nmonth=" + month + "\r\nyear=" + year + "\r\n");
        folder.write("archive.ini", "[archive]\r\n" + day + "_" + month + "_" + year + "=0\r\n");
    }

    // Whole files, and the counters they hold.
    std::optional<StoredCounters> whole_counters() const {
        EXPECT_EQ(folder.read("tariffs.ini"), tariffs)
            << "tariffs.ini is never written while metering";
        for (const char* name : {"config.ini", "archive.ini"}) {
            const auto text = folder.read(name);
            EXPECT_TRUE(text && parses_whole(*text)) << name << ":\n" << text.value_or("(gone)");
        }
        const auto counters = stored_counters(folder);
        EXPECT_TRUE(counters) << "config.ini lacks a key:\n"
                              << folder.read("config.ini").value_or("");
        return counters;
    }

    // The log: what it held before is still its beginning, and every line after the header
    // is a whole call, at 1 ruble a minute.
    std::vector<core::CallRecord> whole_log(const std::string& before) const {
        const std::string log = folder.read("calls.csv").value_or("");
        EXPECT_TRUE(log.starts_with(before)) << "an earlier line changed:\n"
                                             << before << "\n---\n"
                                             << log;
        const auto calls = core::read_calls({folder.path()});
        const auto lines = std::count(log.begin(), log.end(), '\n');
        EXPECT_EQ(lines, calls.empty() && log.empty() ? 0 : static_cast<long>(calls.size()) + 1)
            << "a line that is no whole call:\n"
            << log;
        EXPECT_TRUE(log.empty() || log.ends_with('\n')) << log;
        for (const auto& call : calls) EXPECT_EQ(call.amount, static_cast<float>(call.minutes));
        return calls;
    }

    // The minutes of the call a killed run left open in config.ini.
    int open_call_minutes() const {
        const auto config = folder.read("config.ini").value_or("");
        const std::size_t at = config.find("\r\nminutes=");
        return at == std::string::npos ? 0 : std::atoi(config.c_str() + at + 10);
    }

    const ProgramFolder folder;
    const std::string tariffs = billed_tariffs();
};

// `after` follows `before` by at most `minutes` charged minutes. The day amount, the month
// amount and the date are replaced together, so they are always of one charged minute: the
// month stays as far above the day as it was. The archive key is written first and may be
// one minute ahead.
void expect_follows(const StoredCounters& before, const StoredCounters& after, long minutes) {
    EXPECT_GE(after.today, before.today) << "a charged minute was lost";
    EXPECT_LE(after.today, before.today + minutes) << "an amount from the future";
    const long before_offset = before.month - before.today;
    const long after_offset = after.month - after.today;
    EXPECT_EQ(after_offset, before_offset)
        << "month " << after.month << " beside day " << after.today << ", was " << before.month
        << " beside " << before.today;
    ASSERT_TRUE(after.archive_today.has_value()) << "no archive key for the saved date";
    EXPECT_TRUE(*after.archive_today == after.today || *after.archive_today == after.today + 1)
        << "archive " << *after.archive_today << " beside day " << after.today;
}

TEST_F(KillTest, FilesStayWholeAndAmountsTrueThroughRandomKills) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay_ms(0, longest_run.count());

    auto last = whole_counters();
    ASSERT_TRUE(last);
    const int kills = kill_count();
    int charged_runs = 0;
    bool one_date = true;
    std::string log;
    for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1));
        const auto started = steady_clock::now();
        const auto program = start_program(folder, clock_scale);
        std::this_thread::sleep_for(milliseconds(delay_ms(random)));
        kill_program(*program);
        const auto ran = duration_cast<milliseconds>(steady_clock::now() - started);

        const auto now = whole_counters();
        if (!now) break;
        // The clock starts from the real moment: past midnight the amounts start anew.
        if (now->same_date(*last)) expect_follows(*last, *now, 1 + ran / minute);
        one_date = one_date && now->same_date(*last);
        if (now->today != last->today) ++charged_runs;
        last = now;
        whole_log(log);
        log = folder.read("calls.csv").value_or("");
    }
    // Every run that charged has its call logged, or open for the next start to log.
    const auto logged = whole_log(log).size();
    if (one_date) {
        EXPECT_EQ(static_cast<int>(logged) + (open_call_minutes() > 0), charged_runs);
    }
    // Not a vacuous pass: most runs outlive the start and charge.
    EXPECT_GT(charged_runs, kills / 4);
    std::cout << kills << " kills survived; " << charged_runs
              << " runs charged, the day amount reached " << last->today << "\n";
}

TEST_F(KillTest, AStartAfterAKillGoesOnFromTheSavedAmounts) {
    {
        const auto program = start_program(folder, clock_scale);
        ASSERT_TRUE(charged(folder, 3));
        kill_program(*program);
    }
    const auto killed = stored_counters(folder);
    ASSERT_TRUE(killed);
    const auto program = start_program(folder, clock_scale);
    ASSERT_TRUE(charged(folder, killed->today + 2));
    program->send(SIGTERM);
    EXPECT_EQ(program->wait_for_exit(seconds(20)), 0);
    const auto saved = stored_counters(folder);
    ASSERT_TRUE(saved);
    if (saved->same_date(*killed)) expect_follows(*killed, *saved, 1000);
    // The killed call was logged at the second start, up to its last charged minute; the
    // second call at the end of the program.
    const auto calls = whole_log("");
    ASSERT_EQ(calls.size(), 2u);
    if (saved->same_date(*killed)) {
        EXPECT_EQ(calls[0].minutes, killed->today);
        EXPECT_EQ(calls[1].minutes, saved->today - killed->today);
    }
    EXPECT_EQ(open_call_minutes(), 0);
}

// Steps of a second at 60 rubles a minute: a ruble a step, whole amounts on disk. Steps that
// short go into the files a minute at a time and into a record of their own every ten in
// between; the way out saves what waits, and a kill leaves the files of one save and a record
// after it, which the next start takes when it follows on from them.
TEST(KillSteps, AKillLeavesOneSaveAndTheWayOutSavesTheRest) {
    const ProgramFolder folder;
    folder.put_program();
    std::string tariffs = "[phones]\r\ni=1\r\n1=5551234\r\n";
    for (const char* section : {"[tariffs_work]\r\n", "[tariffs_holiday]\r\n"}) {
        tariffs += section;
        for (int hour = 0; hour < 24; ++hour) tariffs += std::to_string(hour) + "=60\r\n";
    }
    folder.write("tariffs.ini", tariffs + "[per_call]\r\nfirst_step=1\r\nstep=1\r\n");
    {
        const auto program = start_program(folder, clock_scale);
        ASSERT_TRUE(charged(folder, 25));
        kill_program(*program);
    }
    const auto killed = stored_counters(folder);
    ASSERT_TRUE(killed);
    ASSERT_TRUE(killed->archive_today.has_value());
    EXPECT_TRUE(*killed->archive_today == killed->today ||
                *killed->archive_today == killed->today + 1);
    const auto program = start_program(folder, clock_scale);
    ASSERT_TRUE(charged(folder, killed->today + 25));
    program->send(SIGTERM);
    EXPECT_EQ(program->wait_for_exit(seconds(20)), 0);
    const auto saved = stored_counters(folder);
    ASSERT_TRUE(saved);
    const auto calls = core::read_calls({folder.path()});
    ASSERT_EQ(calls.size(), 2u);
    // Each call's seconds are its rubles: the record and the files agreed.
    EXPECT_EQ(calls[0].amount, static_cast<float>(calls[0].seconds));
    EXPECT_EQ(calls[1].amount, static_cast<float>(calls[1].seconds));
    if (!saved->same_date(*killed)) return;  // past midnight the amounts start anew
    // The killed call has what its files held and at most the minute of steps recorded after.
    EXPECT_GE(calls[0].seconds, killed->today);
    EXPECT_LT(calls[0].seconds, killed->today + 60);
    // The second ends with its last step on disk.
    EXPECT_EQ(calls[0].seconds + calls[1].seconds, saved->today);
    EXPECT_EQ(saved->archive_today, saved->today);
}

}  // namespace
}  // namespace movira::robustness
