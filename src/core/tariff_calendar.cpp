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

void recompute_table(const HourTable& base, HourTable& effective, float percent,
                     float localphone_tariff) {
    for (std::size_t hour = 0; hour < base.size(); ++hour) {
        effective[hour] = effective_rate(base[hour], percent, localphone_tariff);
    }
}

bool listed(const auto& list, const auto& day) {
    return std::find(list.begin(), list.end(), day) != list.end();
}

}  // namespace

bool is_day_off(const MeterState& state, const platform::LocalTime& now) {
    constexpr int sunday = 1;
    constexpr int saturday = 7;
    // A listed working day is one whatever else names the date: overruling the weekend
    // and the holidays is all that list is for, so one rule decides a date listed twice.
    const storage::DatedDay date{now.day, now.month, now.year};
    if (listed(state.work_days, date)) return false;
    if (now.weekday == sunday || now.weekday == saturday) return true;
    // An entry that named no real day is held as zeros, which no clock date equals.
    return listed(state.holidays, storage::DayMonth{now.day, now.month}) ||
           listed(state.days_off, date);
}

float rate_now(const MeterState& state, const CallPrices& prices, const platform::LocalTime& now) {
    const HourTable& rates = is_day_off(state, now) ? *prices.rates_holiday : *prices.rates_work;
    return rates[static_cast<std::size_t>(now.hour)];
}

float rate_now(const MeterState& state, const platform::LocalTime& now) {
    return rate_now(state, call_prices(state, {}), now);
}

CallPrices call_prices(const MeterState& state, std::string_view digits) {
    const auto own = std::find_if(
        state.number_tariffs.begin(), state.number_tariffs.end(),
        [&](const NumberTariff& tariff) { return !digits.empty() && tariff.digits == digits; });
    if (own == state.number_tariffs.end()) {
        return {&state.rates_work, &state.rates_holiday, state.call_fee, state.call_minimum};
    }
    return {&own->rates_work, &own->rates_holiday, own->values.call_fee, own->values.call_minimum};
}

void recompute_rates(MeterState& state) {
    recompute_table(state.tariffs_work, state.rates_work, state.percent, state.localphone_tariff);
    recompute_table(state.tariffs_holiday, state.rates_holiday, state.percent,
                    state.localphone_tariff);
    for (NumberTariff& own : state.number_tariffs) {
        const TariffValues& values = own.values;
        recompute_table(values.tariffs_work, own.rates_work, values.percent,
                        values.localphone_tariff);
        recompute_table(values.tariffs_holiday, own.rates_holiday, values.percent,
                        values.localphone_tariff);
    }
}

TariffValues main_tariff(const MeterState& state) {
    return {state.localphone_tariff, state.percent,      state.call_fee,
            state.call_minimum,      state.tariffs_work, state.tariffs_holiday};
}

void take_main_tariff(MeterState& state, const TariffValues& values) {
    state.localphone_tariff = values.localphone_tariff;
    state.percent = values.percent;
    state.call_fee = values.call_fee;
    state.call_minimum = values.call_minimum;
    state.tariffs_work = values.tariffs_work;
    state.tariffs_holiday = values.tariffs_holiday;
}

}  // namespace movira::core
