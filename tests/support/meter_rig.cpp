/*
 * Wires the meter to a simulated clock and timer and drives both a second at a time, while its
 * files live in a temporary directory. Loading and reading back go through the same folder, so a
 * test can check what a run left on disk.
 */
#include "meter_rig.h"

#include "core/call_log.h"
#include "core/meter_start.h"
#include "storage/profile_file.h"
#include "storage/read_rules.h"

namespace movira::testing {

MeterRig::MeterRig(const platform::LocalTime& start, char separator)
    : clock(start),
      decimal_separator(separator),
      charge_timer(clock),
      meter(state, clock, connections, charge_timer, view) {
    state.files = {directory.path(), separator};
    state.was_offline = true;
}

MeterRig::MeterRig(const platform::LocalTime& start, core::Connections& source)
    : clock(start),
      decimal_separator(','),
      charge_timer(clock),
      meter(state, clock, source, charge_timer, view) {
    state.files = {directory.path(), decimal_separator};
    state.was_offline = true;
}

void MeterRig::load_files() {
    core::start_meter(state, {directory.path(), decimal_separator});
    core::close_left_call(state);
}

// The directory, clock, connections and view outlive the restart, so links that were up still are.
// The timer is not part of the state and has to be stopped separately.
void MeterRig::restart() {
    charge_timer.stop();
    state = core::MeterState{};
    load_files();
}

void MeterRig::advance_seconds(int seconds) {
    for (int i = 0; i < seconds; ++i) {
        // Time moves before the tick, so the first watch sees start plus one second.
        clock.advance_seconds(1);
        meter.watch_tick();
        if (charge_timer.take_expiry()) meter.charge_tick();
    }
}

std::string MeterRig::stored(std::string_view file, std::string_view section,
                             std::string_view key) const {
    return storage::read_profile_string(state.files.folder, file, section, key, "");
}

float MeterRig::stored_amount(std::string_view file, std::string_view section,
                              std::string_view key) const {
    return storage::read_amount(stored(file, section, key));
}

}  // namespace movira::testing
