#include "program/dialup_connections.h"

#include "platform/text_chars.h"

namespace movira {

const std::vector<std::string>& DialupConnections::list_active_connections() {
    const bool may_have_changed = service_.may_have_changed() || modems_changed_;
    modems_changed_ = false;
    quiet_ = listed_ && !may_have_changed;
    if (quiet_) return entry_names_;
    const std::vector<dialup::Link>& links = service_.links();
    entry_names_.resize(links.size());
    for (std::size_t i = 0; i < links.size(); ++i) entry_names_[i] = links[i].entry_name;
    listed_ = true;
    return entry_names_;
}

const dialup::EntryNumber& DialupConnections::look_up(const std::string& entry_name) {
    dialup::EntryNumber& kept = numbers_[entry_name];
    auto found = service_.number(entry_name);
    kept = found ? std::move(*found) : dialup::EntryNumber{};
    return kept;
}

std::string DialupConnections::entry_phone_number(const std::string& entry_name) {
    // Nothing the lookup reads changed either since the tick that read it.
    if (const auto known = numbers_.find(entry_name); quiet_ && known != numbers_.end())
        return platform::digits_only(known->second.text);
    return platform::digits_only(look_up(entry_name).text);
}

std::string DialupConnections::entry_number_text(const std::string& entry_name) {
    const auto found = numbers_.find(entry_name);
    return found != numbers_.end() ? found->second.text : look_up(entry_name).text;
}

std::optional<core::ByteCounts> DialupConnections::link_bytes(const std::string& entry_name) {
    const auto bytes = counters_.read(service_.interface_name(entry_name));
    if (!bytes) return std::nullopt;
    return core::ByteCounts{bytes->received, bytes->sent};
}

core::ModemFacts DialupConnections::modem_facts(const std::string& entry_name) {
    if (!modem_of_) return {};
    const std::string path = service_.modem_path(entry_name);
    const std::string interface = service_.interface_name(entry_name);
    const std::string port = service_.serial_port(entry_name);
    if (path.empty() && interface.empty() && port.empty()) return {};
    return modem_of_({path, interface, port});
}

platform::FileProblem DialupConnections::number_problem(const std::string& entry_name) {
    const auto found = numbers_.find(entry_name);
    return found != numbers_.end() ? found->second.problem : look_up(entry_name).problem;
}

}  // namespace movira
