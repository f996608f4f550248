#include "test_seams.h"

#include <QDateTime>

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

platform::LocalTime ScaledClock::now() const {
    const auto moment = start_ + (std::chrono::steady_clock::now() - started_) * scale_;
    const auto since_epoch =
        std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch());
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(since_epoch.count());
    const QDate date = local.date();
    const QTime time = local.time();
    // Qt counts Monday as 1 and Sunday as 7; the meter counts Sunday as 1.
    return {date.year(),
            date.month(),
            date.day(),
            time.hour(),
            time.minute(),
            time.second(),
            date.dayOfWeek() % 7 + 1};
}

ui::TimerIntervals ScaledClock::timer_intervals() const {
    const ui::TimerIntervals real;
    return {std::max(1, real.watch_ms / scale_), std::max(1, real.charge_ms / scale_)};
}

}  // namespace movira::test_seams
