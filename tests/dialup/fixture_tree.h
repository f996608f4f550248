#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dialup/connection_watch.h"
#include "dialup/dialup_service.h"
#include "dialup/ras_api.h"
#include "platform/text_chars.h"
#include "temporary_directory.h"

namespace movira::dialup {

// A fixture tree of pppd's files, by name.
inline std::string tree(const std::string& name) {
    return std::string(MOVIRA_FIXTURES) + "/dialup/" + name;
}

using Seen = std::vector<std::pair<std::string, std::string>>;  // entry name, dialled digits

// What the metering clock sees on each tick: the entries up and the digits they dial.
inline Seen watch(DialupService& service) {
    Seen seen;
    const std::vector<Link> links = service.links();
    for (const Link& link : links) {
        const auto number = service.number(link.entry_name);
        seen.emplace_back(link.entry_name, number ? platform::digits_only(number->text) : "");
    }
    return seen;
}

// The same seen by the connection watch through the remote access calls.
inline Seen watch_records(RasApi& ras) {
    Seen seen;
    for (const auto& connection : list_active_connections(ras))
        seen.emplace_back(connection.entry_name, entry_phone_number(ras, connection.entry_name));
    return seen;
}

// A copy of a fixture tree that a test may change.
class TreeCopy {
public:
    explicit TreeCopy(const std::string& name) {
        std::filesystem::copy(tree(name), root_.path(), std::filesystem::copy_options::recursive);
    }
    const std::string& path() const { return root_.path(); }
    std::filesystem::path operator/(const char* relative) const {
        return std::filesystem::path(path()) / relative;
    }

private:
    const testing::TemporaryDirectory root_;
};

}  // namespace movira::dialup
