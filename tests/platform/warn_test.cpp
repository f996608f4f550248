#include "platform/warn.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace movira::platform {
namespace {

using std::chrono::minutes;
using std::chrono::seconds;

TEST(Warn, NamesTheReasonOnlyWhenThereIsOne) {
    EXPECT_EQ(warning_line("cannot write config.ini", ENOSPC),
              "movira: cannot write config.ini: No space left on device");
    EXPECT_EQ(warning_line("no tray", 0), "movira: no tray");
}

TEST(Warn, SaysTheSameTextOnceAMinute) {
    WarningLimiter limiter;
    const WarningLimiter::Moment start{};
    EXPECT_TRUE(limiter.may_say("a", start));
    EXPECT_FALSE(limiter.may_say("a", start + seconds(59)));
    EXPECT_TRUE(limiter.may_say("b", start + seconds(59)));
    EXPECT_TRUE(limiter.may_say("a", start + minutes(1)));
    // The minute counts from when it was last said, not from the refused attempts.
    EXPECT_FALSE(limiter.may_say("a", start + minutes(1) + seconds(59)));
    EXPECT_TRUE(limiter.may_say("a", start + minutes(2)));
}

TEST(Warn, KeepsCountingWhileManyOtherTextsComeAndGo) {
    WarningLimiter limiter;
    const WarningLimiter::Moment start{};
    ASSERT_TRUE(limiter.may_say("kept", start + seconds(30)));
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(limiter.may_say("file " + std::to_string(i), start + seconds(i % 50)));
    }
    EXPECT_FALSE(limiter.may_say("kept", start + seconds(60)));
    EXPECT_TRUE(limiter.may_say("kept", start + seconds(90)));
}

TEST(Warn, WritesOneLineToStandardErrorAndHoldsTheRepeat) {
    testing::internal::CaptureStderr();
    warn("warn test: cannot open x", ENOENT);
    warn("warn test: cannot open x", ENOENT);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "movira: warn test: cannot open x: No such file or directory\n");
}

}  // namespace
}  // namespace movira::platform
