#pragma once

#include <chrono>

#include "platform/local_clock.h"

namespace movira::testing {

// A local clock that stands still until it is moved: hours and days of metering run
// in no time. The weekday of the start is worked out from its date.
class SimulatedClock final : public platform::Clock {
public:
    explicit SimulatedClock(const platform::LocalTime& start);

    platform::LocalTime now() const override;

    void advance_seconds(long long seconds);
    // Sets the wall clock forward or back, as an administrator or a time service does; the
    // timers, which run on a monotonic clock, do not notice.
    void step_wall_clock(long long seconds) { step_ += seconds; }
    // Seconds since the start: the time base of the simulated timers.
    long long elapsed_seconds() const { return elapsed_; }

private:
    const std::chrono::sys_seconds start_;
    long long elapsed_ = 0;
    long long step_ = 0;
};

// A moment given by its date and time of day; the weekday follows from the date.
platform::LocalTime local_time(int year, int month, int day, int hour = 0, int minute = 0,
                               int second = 0);

}  // namespace movira::testing
