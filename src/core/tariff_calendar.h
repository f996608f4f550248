#pragma once

#include <string>
#include <string_view>

#include "core/meter_state.h"
#include "platform/local_clock.h"

namespace movira::core {

// The rate of the minute by the tariff's effective tables and the state's calendar.
float rate_now(const MeterState& state, const Tariff& tariff, const platform::LocalTime& now);
// The same by the main tariff.
float rate_now(const MeterState& state, const platform::LocalTime& now);
// The own tariff of the dialled digits, or the main tariff for a number without one.
const Tariff& call_tariff(const MeterState& state, std::string_view digits);
// Whose that tariff is: "" the main one's, else the digits of the number it belongs to.
const std::string& tariff_owner(const MeterState& state, std::string_view digits);
// A tariff's effective tables, made of its values.
void recompute_rates(Tariff& tariff);
// Every tariff's effective tables: the main one, each number's own and each modem's.
void recompute_rates(MeterState& state);

}  // namespace movira::core
