#include "dial_links.h"

#include <algorithm>
#include <utility>

namespace movira::networkmanager {

void DialLinks::replace(std::vector<DialLink> links) {
    all_ = std::move(links);
    up_.clear();
    // The interface as the device: what tells a pppd link that NetworkManager started.
    for (const DialLink& link : all_)
        if (link.up) up_.push_back({link.handle, link.name, link.interface});
    changed_ = true;
}

std::optional<dialup::EntryNumber> DialLinks::number(std::string_view entry_name) {
    const auto named = std::find_if(all_.begin(), all_.end(),
                                    [&](const DialLink& link) { return link.name == entry_name; });
    if (named == all_.end()) return std::nullopt;
    return dialup::EntryNumber{named->number_text, {}};
}

std::string DialLinks::interface_name(std::string_view entry_name) {
    for (const DialLink& link : all_)
        if (link.up && link.name == entry_name) return link.interface;
    return {};
}

std::string DialLinks::modem_path(std::string_view entry_name) {
    for (const DialLink& link : all_)
        if (link.up && link.name == entry_name) return link.modem;
    return {};
}

bool DialLinks::may_have_changed() { return std::exchange(changed_, false); }

}  // namespace movira::networkmanager
