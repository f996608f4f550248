#pragma once

#include "core/metering_clock.h"
#include "simulated_clock.h"

namespace movira::testing {

// The charge timer on the simulated clock: a start counts a fresh interval only when
// the timer is stopped, as the meter requires (a plain restart would lose the step). The
// first expiry is a first step after the start, the rest a step apart.
class SimulatedTimer final : public core::ChargeTimer {
public:
    explicit SimulatedTimer(const SimulatedClock& clock, long long interval_seconds = 60)
        : clock_(clock), first_(interval_seconds), interval_(interval_seconds) {}

    void set_steps(int first_step, int step) override {
        first_ = first_step;
        interval_ = step;
    }

    void start() override {
        if (running_) return;
        running_ = true;
        due_ = clock_.elapsed_seconds() + first_;
    }
    void stop() override { running_ = false; }

    bool running() const { return running_; }

    // True once per expiry that the clock has reached; the next one is an interval on.
    bool take_expiry() {
        if (!running_ || clock_.elapsed_seconds() < due_) return false;
        due_ += interval_;
        return true;
    }

private:
    const SimulatedClock& clock_;
    long long first_;
    long long interval_;
    bool running_ = false;
    long long due_ = 0;
};

}  // namespace movira::testing
