#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialup/dialup_service.h"

namespace movira::testing {

// A dial-up service that answers what a test set: links up, entries, their interfaces, modems
// and ports, and
// whether it may have changed, which it says once and then forgets, as a service told of changes
// does.
class FakeService final : public dialup::DialupService {
public:
    std::vector<dialup::Link> up;
    std::map<std::string, dialup::EntryNumber, std::less<>> entries;
    std::map<std::string, std::string, std::less<>> interfaces;  // of links up, by entry
    std::map<std::string, std::string, std::less<>> modem_paths;
    std::map<std::string, std::string, std::less<>> ports;
    bool changed = true;
    int change_questions = 0;

    const std::vector<dialup::Link>& links() override { return up; }
    std::optional<dialup::EntryNumber> number(std::string_view entry_name) override {
        const auto found = entries.find(entry_name);
        if (found == entries.end()) return std::nullopt;
        return found->second;
    }
    bool may_have_changed() override {
        ++change_questions;
        return std::exchange(changed, false);
    }
    std::string interface_name(std::string_view entry_name) override {
        return answer(interfaces, entry_name);
    }
    std::string modem_path(std::string_view entry_name) override {
        return answer(modem_paths, entry_name);
    }
    std::string serial_port(std::string_view entry_name) override {
        return answer(ports, entry_name);
    }

private:
    static std::string answer(const std::map<std::string, std::string, std::less<>>& answers,
                              std::string_view entry_name) {
        const auto found = answers.find(entry_name);
        return found == answers.end() ? std::string() : found->second;
    }
};

}  // namespace movira::testing
