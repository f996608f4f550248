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

const Tariff& link_tariff(const MeterState& state, std::string_view digits,
                          const ModemFacts& modem) {
    // Roaming is dearest and says most of the moment; the operator is the plan of the SIM a
    // mobile link dials on, whatever number it dials (*99# is every operator's).
    if (modem.roaming == Roaming::roaming && state.roaming_tariff)
        return state.roaming_tariff->tariff;
    const std::string code = platform::digits_only(modem.operator_code);
    if (!code.empty()) {
        const auto& tariffs = state.operator_tariffs;
        const auto own = std::find_if(tariffs.begin(), tariffs.end(), [&](const ModemTariff& t) {
            return t.operator_code == code;
        });
        if (own != tariffs.end()) return own->tariff;
    }
    return call_tariff(state, digits);
}

}  // namespace movira::core
