// The real program, metering a billed connection on a fast clock, killed with SIGKILL at
// random moments and started again each time. After every kill the files are whole, and
// the amounts on disk are those of the last charged minute or the one before: never lost,
// never torn, never ahead of the minutes the run could have charged.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "platform/local_clock.h"
#include "program_run.h"
#include "stored_counters.h"

namespace movira::robustness {
namespace {

using namespace std::chrono;

constexpr int clock_scale = 600;               // a charged minute every 100 ms
constexpr milliseconds minute{60000 / clock_scale};
constexpr milliseconds longest_run = 12 * minute;

// MOVIRA_KILLS sets the count: `make fuzz` runs the long form.
int kill_count() {
    const char* text = std::getenv("MOVIRA_KILLS");
    return text ? std::max(1, std::atoi(text)) : 25;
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
        folder.write("config.ini", "[summa]\r\nsumma_2=0\r\nsumma_3=100\r\n[calendar]\r\nday=" + day +
                                       "\r\nmonth=" + month + "\r\nyear=" + year + "\r\n");
        folder.write("archive.ini", "[archive]\r\n" + day + "_" + month + "_" + year + "=0\r\n");
    }

    // Whole files, and the counters they hold.
    std::optional<StoredCounters> whole_counters() const {
        EXPECT_EQ(folder.read("tariffs.ini"), tariffs) << "tariffs.ini is never written while metering";
        for (const char* name : {"config.ini", "archive.ini"}) {
            const auto text = folder.read(name);
            EXPECT_TRUE(text && parses_whole(*text)) << name << ":\n" << text.value_or("(gone)");
        }
        const auto counters = stored_counters(folder);
        EXPECT_TRUE(counters) << "config.ini lacks a key:\n" << folder.read("config.ini").value_or("");
        return counters;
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
        if (now->today != last->today) ++charged_runs;
        last = now;
    }
    // Not a vacuous pass: most runs outlive the start and charge.
    EXPECT_GT(charged_runs, kills / 4);
    std::cout << kills << " kills survived; " << charged_runs << " runs charged, the day amount reached "
              << last->today << "\n";
}

TEST_F(KillTest, AStartAfterAKillGoesOnFromTheSavedAmounts) {
    const auto charged = [this](long at_least) {
        return eventually([&] {
            const auto counters = stored_counters(folder);
            return counters && counters->today >= at_least;
        });
    };
    {
        const auto program = start_program(folder, clock_scale);
        ASSERT_TRUE(charged(3));
        kill_program(*program);
    }
    const auto killed = stored_counters(folder);
    ASSERT_TRUE(killed);
    const auto program = start_program(folder, clock_scale);
    ASSERT_TRUE(charged(killed->today + 2));
    program->send(SIGTERM);
    EXPECT_EQ(program->wait_for_exit(seconds(20)), 0);
    const auto saved = stored_counters(folder);
    ASSERT_TRUE(saved);
    if (saved->same_date(*killed)) expect_follows(*killed, *saved, 1000);
}

}  // namespace
}  // namespace movira::robustness
