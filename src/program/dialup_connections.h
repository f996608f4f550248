#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/metering_clock.h"
#include "dialup/dialup_service.h"
#include "dialup/traffic_counters.h"
#include "modemmanager/modem.h"
#include "platform/file_problem.h"

namespace movira {

// The dial-up service as the metering clock asks for it. While the service says nothing may
// have changed, the last list and the numbers last read are the answers and it is not asked.
class DialupConnections final : public core::Connections {
public:
    // What the modem serving a link says, from where the link meets it; unknown for none.
    using ModemLookup = std::function<core::ModemFacts(const modemmanager::ModemPlace& place)>;

    // The byte counters are read below `dialup_root`, where the service reads its files.
    explicit DialupConnections(dialup::DialupService& service, std::string dialup_root = "/")
        : service_(service), counters_(std::move(dialup_root)) {}

    const std::vector<std::string>& list_active_connections() override;
    bool list_repeated() const override { return quiet_; }
    // The modems are asked through `lookup` from now on.
    void follow_modems(ModemLookup lookup) { modem_of_ = std::move(lookup); }
    // A modem's word changed: the next list is not a repeat, so its tariff is chosen anew.
    void modems_changed() { modems_changed_ = true; }
    core::ModemFacts modem_facts(const std::string& entry_name) override;
    std::string entry_phone_number(const std::string& entry_name) override;
    std::string entry_number_text(const std::string& entry_name) override;
    platform::FileProblem number_problem(const std::string& entry_name) override;
    std::optional<core::ByteCounts> link_bytes(const std::string& entry_name) override;

private:
    // The entry's number as the service gives it; "" with no problem for no such entry.
    const dialup::EntryNumber& look_up(const std::string& entry_name);

    dialup::DialupService& service_;
    dialup::TrafficCounters counters_;
    std::vector<std::string> entry_names_;
    bool listed_ = false;
    bool quiet_ = false;  // the last listing was the one before it
    ModemLookup modem_of_;
    bool modems_changed_ = false;
    // What each entry's last lookup read, so that showing it reads nothing again.
    std::map<std::string, dialup::EntryNumber, std::less<>> numbers_;
};

}  // namespace movira
