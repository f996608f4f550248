#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace movira::modemmanager {

// One modem as ModemManager told it last.
struct Modem {
    std::string path;           // its D-Bus object path
    std::string interface;      // the IP interface of its connected bearer; "" when none
    std::string operator_code;  // MCC and MNC as digits ("25001"); "" while unregistered
    std::string operator_name;  // as the network names itself; often ""
    bool roaming = false;
    int signal_percent = 0;  // 0..100
    bool ussd = false;       // it can send a USSD code
    bool operator==(const Modem&) const = default;
};

// Whether a 3GPP registration state (MMModem3gppRegistrationState) is on a visited network:
// roaming, roaming for SMS only, roaming with CSFB not preferred.
bool registration_is_roaming(std::uint32_t state);

// The modem whose connected bearer is `interface`; null for none or "".
const Modem* modem_for_interface(const std::vector<Modem>& modems, std::string_view interface);

// Where a link meets its modem, as the dial-up service tells it; any part may be "".
struct ModemPlace {
    std::string_view path;       // the modem's object path, as NetworkManager names its device
    std::string_view interface;  // the link's IP interface: a wwan bearer's
    std::string_view port;       // the serial port it dials on: a PPP bearer's
};

// The modem serving a link: the one at its path, else the one whose connected bearer is its
// interface, else its port; null for none.
const Modem* modem_serving(const std::vector<Modem>& modems, const ModemPlace& place);

// Text from the bus made fit to keep and show: control characters blanked, at most
// `max_bytes`, cut at a character's start.
std::string bus_text(std::string_view text, std::size_t max_bytes = 100);

}  // namespace movira::modemmanager
