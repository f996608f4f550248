#include "core/link_tariff.h"

#include <algorithm>

namespace movira::core {

bool is_billed_link(const MeterState& state, std::string_view entry, std::string_view digits) {
    // "" is no number and no name: an entry that reads as nothing bills nothing.
    const auto listed = [](const std::vector<std::string>& list, std::string_view text) {
        return !text.empty() && std::find(list.begin(), list.end(), text) != list.end();
    };
    return listed(state.phones, digits) || listed(state.billed_links, entry);
}

}  // namespace movira::core
