#pragma once

#include <string>

#include "core/meter_state.h"

namespace movira::core {

// The start-up load of the meter from the files in app_dir: the program directory, "was
// offline", the counters, the tariffs and the effective rates. The temporaries that a
// crashed write left beside the three files are taken away first.
void start_meter(MeterState& state, std::string app_dir);

}  // namespace movira::core
