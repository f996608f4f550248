#include "modemmanager/modem.h"

#include <algorithm>

#include "platform/text_chars.h"

namespace movira::modemmanager {

bool registration_is_roaming(std::uint32_t state) {
    // MM_MODEM_3GPP_REGISTRATION_STATE_ROAMING, _ROAMING_SMS_ONLY, _ROAMING_CSFB_NOT_PREFERRED
    return state == 5 || state == 7 || state == 10;
}

const Modem* modem_for_interface(const std::vector<Modem>& modems, std::string_view interface) {
    if (interface.empty()) return nullptr;
    const auto found = std::find_if(modems.begin(), modems.end(), [&](const Modem& modem) {
        return modem.interface == interface;
    });
    return found == modems.end() ? nullptr : &*found;
}

const Modem* modem_serving(const std::vector<Modem>& modems, const ModemPlace& place) {
    if (!place.path.empty()) {
        const auto found = std::find_if(modems.begin(), modems.end(), [&](const Modem& modem) {
            return modem.path == place.path;
        });
        if (found != modems.end()) return &*found;
    }
    const Modem* modem = modem_for_interface(modems, place.interface);
    return modem != nullptr ? modem : modem_for_interface(modems, place.port);
}

std::string bus_text(std::string_view text, std::size_t max_bytes) {
    std::size_t end = std::min(text.size(), max_bytes);
    while (end > 0 && end < text.size() && platform::is_utf8_continuation(text[end])) --end;
    return platform::controls_blanked(text.substr(0, end));
}

}  // namespace movira::modemmanager
