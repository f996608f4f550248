#include "test_seams.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/warn.h"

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

std::chrono::system_clock::time_point clock_start() {
    const char* text = std::getenv("MOVIRA_TEST_CLOCK_START");
    if (!text) return std::chrono::system_clock::now();
    std::tm local{};
    char end = '\0';
    if (std::sscanf(text, "%4d-%2d-%2dT%2d:%2d:%2d%c", &local.tm_year, &local.tm_mon,
                    &local.tm_mday, &local.tm_hour, &local.tm_min, &local.tm_sec, &end) == 6) {
        local.tm_year -= 1900;
        local.tm_mon -= 1;
        local.tm_isdst = -1;  // as the time zone has it on that day
        const std::time_t moment = std::mktime(&local);
        if (moment != -1) return std::chrono::system_clock::from_time_t(moment);
    }
    platform::warn(std::string("MOVIRA_TEST_CLOCK_START is not YYYY-MM-DDTHH:MM:SS: ") + text);
    return std::chrono::system_clock::now();
}

ScaledClock::ScaledClock(int scale, std::chrono::system_clock::time_point start)
    : scale_(scale), start_(start), started_(std::chrono::steady_clock::now()) {}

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
