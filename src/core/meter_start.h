#pragma once

#include "core/meter_state.h"

namespace movira::core {

// The start-up load of the meter from its files (where they lie and how amounts are written
// in them): "was offline", the counters with the steps recorded after their last save, the
// tariffs and the effective rates. The temporaries
// that a crashed write left beside the three files are taken away first.
void start_meter(MeterState& state, MeterFiles files);

}  // namespace movira::core
