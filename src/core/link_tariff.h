#pragma once

#include <string>
#include <string_view>

#include "core/meter_state.h"

namespace movira::core {

enum class Roaming { unknown, home, roaming };

// What the modem that serves a link says of the network: unknown while nothing says it.
struct ModemFacts {
    std::string operator_code;  // MCC and MNC ("25001"); "" when unknown
    Roaming roaming = Roaming::unknown;
    friend bool operator==(const ModemFacts&, const ModemFacts&) = default;
};

// Whether a link up is charged: it dials a billed number, or tariffs.ini bills it by its name
// whatever it dials, a link without any number too.
bool is_billed_link(const MeterState& state, std::string_view entry, std::string_view digits);

// The tariff a billed link is charged by at this moment: the roaming tariff while its modem
// roams, else the tariff of the operator it is on, else its number's own, else the main one.
const Tariff& link_tariff(const MeterState& state, std::string_view digits,
                          const ModemFacts& modem);
// Whose package of megabytes that tariff's traffic is counted in: "" for the main tariff, a
// number's digits for its own, "tariff_k" for one the modem chose.
std::string link_tariff_owner(const MeterState& state, std::string_view digits,
                              const ModemFacts& modem);

}  // namespace movira::core
