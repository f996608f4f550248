#include "program/modem_statuses.h"

namespace movira {

std::vector<ui::ModemStatus> modem_statuses(const std::vector<modemmanager::Modem>& modems,
                                            const modemmanager::ProviderDatabase& providers) {
    std::vector<ui::ModemStatus> statuses;
    for (const modemmanager::Modem& modem : modems) {
        std::string name = modem.operator_name;
        if (name.empty()) {
            const modemmanager::Provider* provider = providers.find(modem.operator_code);
            name = provider != nullptr && !provider->name.empty() ? provider->name
                                                                  : modem.operator_code;
        }
        statuses.push_back({modem.interface, name, modem.roaming, modem.signal_percent});
    }
    return statuses;
}

}  // namespace movira
