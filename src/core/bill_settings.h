#pragma once

#include "core/meter_state.h"

namespace movira::core {

// tariffs.ini, section "limit": "month", the limit by the amount rule (0 = none), and
// "day", the bill's day (1..31; anything else is the default 1). Files without the
// section load as no limit from the 1st.
void load_bill_settings(MeterState& state);
void save_bill_settings(const MeterState& state, char decimal_separator);

}  // namespace movira::core
