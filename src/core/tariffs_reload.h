#pragma once

#include "core/meter_state.h"

namespace movira::core {

// tariffs.ini read again while the meter runs, after a hand edit or another process's write
// (movira --calendar): the rates, the lists, the own tariffs and the bill settings put in force
// as the start reads them, the effective rates rebuilt. A new limit or bill's day is watched
// afresh, as from the limit window. False, with what is in force kept, when the file is
// missing or cannot be read (a FIFO, no permission, too large): read as nothing, it would put
// every default in force, which the settings window's "ОК" would then write back.
bool reload_tariffs(MeterState& state);

}  // namespace movira::core
