#pragma once

#include <string>
#include <string_view>

#include "core/meter_state.h"
#include "core/metering_clock.h"
#include "fixture_connections.h"
#include "recording_view.h"
#include "simulated_clock.h"
#include "simulated_timer.h"
#include "temporary_directory.h"

namespace movira::testing {

// The metering clock wired as the main window wires it, on a simulated clock, with its
// files in a temporary program directory. Time 0 is the program's start.
class MeterRig final {
public:
    explicit MeterRig(const platform::LocalTime& start, char separator = ',');
    // The same watching `source` (a real dial-up service) instead of `connections`.
    MeterRig(const platform::LocalTime& start, core::Connections& source);

    // The startup load: config.ini, tariffs.ini, then the effective rates; a call left
    // open by a killed run is logged.
    void load_files();

    // The program dies where it stands (SIGKILL, power loss) and starts again on its files.
    void restart();

    // Moves the clock on a second at a time and fires the timers that fall due, as
    // the event loop would: the watch every second, then the charge timer when its minute is
    // up. The charge timer is started inside a watch tick, so at a shared second it comes last.
    void advance_seconds(int seconds);

    // One stored value, read back through the profile layer.
    std::string stored(std::string_view file, std::string_view section, std::string_view key) const;
    float stored_amount(std::string_view file, std::string_view section,
                        std::string_view key) const;

    TemporaryDirectory directory;
    SimulatedClock clock;
    const char decimal_separator;  // what the files are written with
    FixtureConnections connections;
    RecordingView view;
    SimulatedTimer charge_timer;
    core::MeterState state;
    core::MeteringClock meter;
};

}  // namespace movira::testing
