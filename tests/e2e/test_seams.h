#pragma once

#include <chrono>
#include <ctime>
#include <string>

#include "platform/local_clock.h"
#include "program/meter_host.h"

namespace movira::test_seams {

// The test build's two seams, read from the environment once at startup.

// MOVIRA_TEST_DIALUP_ROOT: the folder the Linux dial-up service reads in place of "/".
std::string dialup_root();

// MOVIRA_TEST_CLOCK_SCALE=k (a whole number, 1 when absent or unreadable).
int clock_scale();

// MOVIRA_TEST_CLOCK_START=YYYY-MM-DDTHH:MM:SS, local time: the moment the clock starts from;
// the real moment of the start when absent, and when unreadable, which is said on stderr.
std::chrono::system_clock::time_point clock_start();

// The local clock running `scale` times fast from `start`, with the program's timers firing
// `scale` times as often, so that minutes pass in seconds.
class ScaledClock final : public platform::Clock {
public:
    ScaledClock(int scale, std::chrono::system_clock::time_point start);

    platform::LocalTime now() const override;
    // Kept from one midnight to the next, as the program's own clock keeps it.
    std::chrono::sys_days today() const override;
    TimerIntervals timer_intervals() const;

private:
    std::time_t moment() const;

    const int scale_;
    const std::chrono::system_clock::time_point start_;
    const std::chrono::steady_clock::time_point started_;
    mutable platform::LocalDay day_;  // asked from the event loop's thread alone
};

}  // namespace movira::test_seams
