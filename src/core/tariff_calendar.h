#pragma once

#include <string_view>

#include "core/meter_state.h"
#include "platform/local_clock.h"

namespace movira::core {

// What a call costs: the effective tables, the fee and the minimum of one tariff. It points
// into the state, so it lives only as long as the state's tariffs stay as they are.
struct CallPrices {
    const HourTable* rates_work;
    const HourTable* rates_holiday;
    float call_fee;
    float call_minimum;
};

bool is_day_off(const MeterState& state, const platform::LocalTime& now);
float rate_now(const MeterState& state, const platform::LocalTime& now);
float rate_now(const MeterState& state, const CallPrices& prices, const platform::LocalTime& now);
// The own tariff of the dialled digits, or the main tariff for a number without one.
CallPrices call_prices(const MeterState& state, std::string_view digits);
// Every tariff's effective tables, the main one and each number's own.
void recompute_rates(MeterState& state);

// The main tariff's fields of the state as one value, and back.
TariffValues main_tariff(const MeterState& state);
void take_main_tariff(MeterState& state, const TariffValues& values);

}  // namespace movira::core
