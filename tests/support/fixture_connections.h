#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/metering_clock.h"

namespace movira::testing {

// Phonebook entries with their dialled digits, and the ones that are up, in list order.
class FixtureConnections final : public core::Connections {
public:
    void add_entry(const std::string& name, const std::string& digits) { entries_[name] = digits; }
    // An entry whose text is not its digits: a written-out number, or an APN without any.
    void add_entry(const std::string& name, const std::string& digits, const std::string& text) {
        entries_[name] = digits;
        texts_[name] = text;
    }
    // An entry whose number could not be read, and why.
    void add_unreadable_entry(const std::string& name, platform::FileProblem problem) {
        entries_[name] = "";
        problems_[name] = std::move(problem);
    }
    // What the modem serving the entry's link says from now on.
    void set_modem(const std::string& name, core::ModemFacts facts) {
        modems_[name] = std::move(facts);
    }
    void connect(const std::string& name) { active_.push_back(name); }
    void drop(const std::string& name) {
        active_.erase(std::remove(active_.begin(), active_.end(), name), active_.end());
    }
    // From now on every list says it repeats the one before, as a source with no news does.
    void hold() { held_ = true; }
    int entry_asks = 0;  // the entry lookups asked so far

    const std::vector<std::string>& list_active_connections() override { return active_; }
    bool list_repeated() const override { return held_; }
    std::string entry_phone_number(const std::string& entry_name) override {
        ++entry_asks;
        const auto found = entries_.find(entry_name);
        return found == entries_.end() ? std::string() : found->second;
    }
    std::string entry_number_text(const std::string& entry_name) override {
        const auto found = texts_.find(entry_name);
        return found == texts_.end() ? entry_phone_number(entry_name) : found->second;
    }
    platform::FileProblem number_problem(const std::string& entry_name) override {
        const auto found = problems_.find(entry_name);
        return found == problems_.end() ? platform::FileProblem{} : found->second;
    }

    core::ModemFacts modem_facts(const std::string& entry_name) override {
        const auto found = modems_.find(entry_name);
        return found == modems_.end() ? core::ModemFacts{} : found->second;
    }

private:
    std::map<std::string, std::string> entries_;
    std::map<std::string, core::ModemFacts> modems_;
    std::map<std::string, std::string> texts_;
    std::vector<std::string> active_;
    std::map<std::string, platform::FileProblem> problems_;
    bool held_ = false;
};

}  // namespace movira::testing
