#pragma once

#include <functional>
#include <vector>

#include "core/metering_clock.h"

namespace movira::testing {

// Remembers what the main window would show.
class RecordingView final : public core::MeterView {
public:
    void show_amounts(const core::MeterState& state) override {
        ++shows;
        shown_connection = state.counters.sum_connection;
        shown_today = state.counters.sum_today;
        shown_month = state.counters.sum_month;
        if (on_amounts) on_amounts();
    }
    void show_connection_active(bool is_active) override { active = is_active; }
    void show_bill(const core::BillStatus& status, core::LimitWarning warning) override {
        bill = status;
        if (warning != core::LimitWarning::none) warnings.push_back(warning);
    }

    void show_traffic(const core::TrafficStatus& status, core::LimitWarning warning) override {
        traffic = status;
        if (warning != core::LimitWarning::none) traffic_warnings.push_back(warning);
    }

    int shows = 0;
    float shown_connection = 0;
    float shown_today = 0;
    float shown_month = 0;
    bool active = false;  // grey from the window's layout
    core::BillStatus bill;
    std::vector<core::LimitWarning> warnings;  // every warning given, in order
    core::TrafficStatus traffic;
    std::vector<core::LimitWarning> traffic_warnings;
    // Called as each charge shows its amounts: after the charge, before its files are written.
    std::function<void()> on_amounts;
};

}  // namespace movira::testing
