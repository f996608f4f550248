#pragma once

#include <vector>

#include "modemmanager/modem.h"
#include "modemmanager/provider_database.h"
#include "ui/modem_status.h"

namespace movira {

// The modems as the windows show them: each named as the network names itself, else by the
// providers' database, else by its code.
std::vector<ui::ModemStatus> modem_statuses(const std::vector<modemmanager::Modem>& modems,
                                            const modemmanager::ProviderDatabase& providers);

}  // namespace movira
