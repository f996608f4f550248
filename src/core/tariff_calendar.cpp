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

}  // namespace

float rate_now(const MeterState& state, const Tariff& tariff, const platform::LocalTime& now) {
    const HourTable& rates =
        is_day_off(state.calendar, now) ? tariff.rates_holiday : tariff.rates_work;
    return rates[static_cast<std::size_t>(now.hour)];
}

float rate_now(const MeterState& state, const platform::LocalTime& now) {
    return rate_now(state, state.main_tariff, now);
}

namespace {

const NumberTariff* own_tariff(const MeterState& state, std::string_view digits) {
    const auto own = std::find_if(
        state.number_tariffs.begin(), state.number_tariffs.end(),
        [&](const NumberTariff& tariff) { return !digits.empty() && tariff.digits == digits; });
    return own == state.number_tariffs.end() ? nullptr : &*own;
}

}  // namespace

const Tariff& call_tariff(const MeterState& state, std::string_view digits) {
    const NumberTariff* own = own_tariff(state, digits);
    return own == nullptr ? state.main_tariff : own->tariff;
}

const std::string& tariff_owner(const MeterState& state, std::string_view digits) {
    static const std::string main_tariff;
    const NumberTariff* own = own_tariff(state, digits);
    return own == nullptr ? main_tariff : own->digits;
}

void recompute_rates(Tariff& tariff) {
    const TariffValues& values = tariff.values;
    recompute_table(values.tariffs_work, tariff.rates_work, values.percent,
                    values.localphone_tariff);
    recompute_table(values.tariffs_holiday, tariff.rates_holiday, values.percent,
                    values.localphone_tariff);
}

void recompute_rates(MeterState& state) {
    recompute_rates(state.main_tariff);
    for (NumberTariff& own : state.number_tariffs) recompute_rates(own.tariff);
    for (ModemTariff& modem : state.operator_tariffs) recompute_rates(modem.tariff);
    if (state.roaming_tariff) recompute_rates(state.roaming_tariff->tariff);
}

}  // namespace movira::core
