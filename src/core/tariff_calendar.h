#pragma once

#include "core/meter_state.h"
#include "platform/local_clock.h"

namespace movira::core {

bool is_day_off(const MeterState& state, const platform::LocalTime& now);
float rate_now(const MeterState& state, const platform::LocalTime& now);
void recompute_rates(MeterState& state);

}  // namespace movira::core
