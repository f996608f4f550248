#include "core/tariff_calendar.h"

#include <algorithm>

namespace movira::core {

namespace {

// The surcharge is rounded to a single before it is added, and the sum once more
// when it is stored: two roundings, each at its own point.
float effective_rate(float base, float percent, float localphone_tariff) {
    const float surcharge = static_cast<float>(static_cast<double>(base) / 100.0 * percent);
    return static_cast<float>((static_cast<double>(surcharge) + base) + localphone_tariff);
}

void recompute_table(const HourTable& base, HourTable& effective, const MeterState& state) {
    for (std::size_t hour = 0; hour < base.size(); ++hour) {
        effective[hour] = effective_rate(base[hour], state.percent, state.localphone_tariff);
    }
}

}  // namespace

bool is_day_off(const MeterState& state, const platform::LocalTime& now) {
    constexpr int sunday = 1;
    constexpr int saturday = 7;
    if (now.weekday == sunday || now.weekday == saturday) return true;
    // An entry that named no real day is held as {0, 0}, which no clock date equals.
    const storage::DayMonth today{now.day, now.month};
    return std::find(state.holidays.begin(), state.holidays.end(), today) != state.holidays.end();
}

float rate_now(const MeterState& state, const platform::LocalTime& now) {
    const HourTable& rates = is_day_off(state, now) ? state.rates_holiday : state.rates_work;
    return rates[static_cast<std::size_t>(now.hour)];
}

void recompute_rates(MeterState& state) {
    recompute_table(state.tariffs_work, state.rates_work, state);
    recompute_table(state.tariffs_holiday, state.rates_holiday, state);
}

}  // namespace movira::core
