#include "test_seams.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace movira::test_seams {

std::string dialup_root() {
    const char* root = std::getenv("MOVIRA_TEST_DIALUP_ROOT");
    return root ? root : "/";
}

int clock_scale() {
    const char* text = std::getenv("MOVIRA_TEST_CLOCK_SCALE");
    if (!text) return 1;
    int scale = 1;
    const auto [end, error] = std::from_chars(text, text + std::strlen(text), scale);
    return error == std::errc() && *end == '\0' && scale >= 1 ? scale : 1;
}

ScaledClock::ScaledClock(int scale)
    : scale_(scale),
      start_(std::chrono::system_clock::now()),
      started_(std::chrono::steady_clock::now()) {}

std::time_t ScaledClock::moment() const {
    const auto moment = start_ + (std::chrono::steady_clock::now() - started_) * scale_;
    return std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(moment));
}

// Converted as the program's own clock converts, so that a tick of the test build costs what
// one of the program does.
platform::LocalTime ScaledClock::now() const { return platform::local_time(moment()); }

std::chrono::sys_days ScaledClock::today() const { return platform::date_in(day_, moment()); }

TimerIntervals ScaledClock::timer_intervals() const {
    const TimerIntervals real;
    return {std::max(1, real.watch_ms / scale_), std::max(1, real.charge_ms / scale_)};
}

}  // namespace movira::test_seams
