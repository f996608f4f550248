// The real program started on broken files: it starts, meters where the billed number
// still comes through, and ends normally on SIGTERM with the counters saved.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "case_name.h"
#include "hostile_files.h"
#include "platform/local_clock.h"
#include "storage/profile_file.h"
#include "storage/read_rules.h"

namespace movira::robustness {
namespace {

using namespace std::chrono;

constexpr int clock_scale = 60;  // a charged minute every second

class HostileFileTest : public ::testing::TestWithParam<HostileFile> {
protected:
    // The amount of today as the file that is not broken shows it.
    float today_amount() const {
        const auto today = platform::SystemClock().now();
        const bool archive_broken = GetParam().file == "archive.ini";
        const std::string text =
            archive_broken
                ? storage::read_profile_string(folder.path(), "config.ini", "summa", "summa_2", "")
                : storage::read_profile_string(folder.path(), "archive.ini", "archive",
                                               std::to_string(today.day) + "_" +
                                                   std::to_string(today.month) + "_" +
                                                   std::to_string(today.year),
                                               "");
        return storage::read_amount(text);
    }

    const ProgramFolder folder;
};

TEST_P(HostileFileTest, StartsMetersAndEndsNormally) {
    const HostileFile& hostile = GetParam();
    if (hostile.damage == Damage::unreadable && geteuid() == 0)
        GTEST_SKIP() << "running as root, which reads a file without read permission";
    prepare(folder, hostile);

    const auto program = start_program(folder, clock_scale);
    if (hostile.meters) {
        EXPECT_TRUE(eventually([&] {
            return today_amount() >= static_cast<float>(hostile.today_at_least);
        })) << "no charged minute on disk; today "
            << today_amount();
    } else {
        // A few watch ticks and charge periods, to see it keep running.
        std::this_thread::sleep_for(milliseconds(1500));
    }
    ASSERT_TRUE(program->running()) << "the program ended by itself";
    program->send(SIGTERM);
    EXPECT_EQ(program->wait_for_exit(seconds(30)), 0);

    if (hostile.file != "config.ini" || hostile.damage == Damage::content) {
        const float saved = storage::read_amount(
            storage::read_profile_string(folder.path(), "config.ini", "summa", "summa_2", ""));
        EXPECT_GE(saved, static_cast<float>(hostile.today_at_least)) << "counters not saved";
    }
}

INSTANTIATE_TEST_SUITE_P(BrokenFiles, HostileFileTest, ::testing::ValuesIn(hostile_files()),
                         testing::CaseName());

}  // namespace
}  // namespace movira::robustness
