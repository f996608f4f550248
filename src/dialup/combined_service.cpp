#include "combined_service.h"

#include <algorithm>

namespace movira::dialup {

const std::vector<Link>& CombinedService::links() {
    const std::vector<Link>& first = first_.links();
    const std::vector<Link>& second = second_.links();
    first_devices_.clear();
    for (const Link& link : first)
        if (!link.device_name.empty()) first_devices_.push_back(link.device_name);
    std::sort(first_devices_.begin(), first_devices_.end());

    // Assigned in place, so that the texts keep their room when the list repeats.
    std::size_t count = 0;
    const auto add = [this, &count](const Link& link) {
        if (count < links_.size()) links_[count] = link;
        else links_.push_back(link);
        ++count;
    };
    for (const Link& link : first) add(link);
    for (const Link& link : second)
        if (!std::binary_search(first_devices_.begin(), first_devices_.end(), link.entry_name))
            add(link);
    links_.resize(count);
    return links_;
}

std::optional<EntryNumber> CombinedService::number(std::string_view entry_name) {
    if (auto found = first_.number(entry_name)) return found;
    return second_.number(entry_name);
}

std::string CombinedService::interface_name(std::string_view entry_name) {
    std::string first = first_.interface_name(entry_name);
    return first.empty() ? second_.interface_name(entry_name) : first;
}

std::string CombinedService::modem_path(std::string_view entry_name) {
    std::string first = first_.modem_path(entry_name);
    return first.empty() ? second_.modem_path(entry_name) : first;
}

std::string CombinedService::serial_port(std::string_view entry_name) {
    std::string first = first_.serial_port(entry_name);
    return first.empty() ? second_.serial_port(entry_name) : first;
}

bool CombinedService::may_have_changed() {
    // Both are asked: one that takes note of being asked must hear the question.
    const bool first = first_.may_have_changed();
    const bool second = second_.may_have_changed();
    return first || second;
}

ChangeNotices* CombinedService::notices() {
    ChangeNotices* first = first_.notices();
    return first != nullptr ? first : second_.notices();
}

}  // namespace movira::dialup
