#include "core/link_tariff.h"

#include <algorithm>

#include "core/tariff_calendar.h"
#include "platform/text_chars.h"

namespace movira::core {

bool is_billed_link(const MeterState& state, std::string_view entry, std::string_view digits) {
    // "" is no number and no name: an entry that reads as nothing bills nothing.
    const auto listed = [](const std::vector<std::string>& list, std::string_view text) {
        return !text.empty() && std::find(list.begin(), list.end(), text) != list.end();
    };
    return listed(state.phones, digits) || listed(state.billed_links, entry);
}

namespace {

// The tariff the modem's word chooses, or none: then the number's own or the main one.
const ModemTariff* modem_tariff(const MeterState& state, const ModemFacts& modem) {
    // Roaming is dearest and says most of the moment; the operator is the plan of the SIM a
    // mobile link dials on, whatever number it dials (*99# is every operator's).
    if (modem.roaming == Roaming::roaming && state.roaming_tariff) return &*state.roaming_tariff;
    const std::string code = platform::digits_only(modem.operator_code);
    if (code.empty()) return nullptr;
    const auto& tariffs = state.operator_tariffs;
    const auto own = std::find_if(tariffs.begin(), tariffs.end(),
                                  [&](const ModemTariff& t) { return t.operator_code == code; });
    return own == tariffs.end() ? nullptr : &*own;
}

}  // namespace

const Tariff& link_tariff(const MeterState& state, std::string_view digits,
                          const ModemFacts& modem) {
    const ModemTariff* chosen = modem_tariff(state, modem);
    return chosen != nullptr ? chosen->tariff : call_tariff(state, digits);
}

std::string link_tariff_owner(const MeterState& state, std::string_view digits,
                              const ModemFacts& modem) {
    const ModemTariff* chosen = modem_tariff(state, modem);
    if (chosen == nullptr) return tariff_owner(state, digits);
    return "tariff_" + std::to_string(chosen->k);
}

}  // namespace movira::core
