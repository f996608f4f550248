#include "core/meter_start.h"

#include <utility>

#include "core/meter_files.h"
#include "core/tariff_calendar.h"
#include "core/unsaved_steps.h"
#include "storage/atomic_file.h"

namespace movira::core {

void start_meter(MeterState& state, MeterFiles files) {
    state.files = std::move(files);
    state.was_offline = true;
    for (const char* file : {"config.ini", "tariffs.ini", "archive.ini"})
        storage::remove_leftover_temporaries(state.files.folder + "/" + file);
    load_counters(state);
    take_unsaved_steps(state);
    load_tariffs(state);
    recompute_rates(state);
}

}  // namespace movira::core
