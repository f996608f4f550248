#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/metering_clock.h"
#include "dialup/number_problems.h"
#include "dialup/ras_api.h"

namespace movira {

// The connection watch over the remote access service, as the metering clock asks for it.
// `problems`, when the service can tell them, says why a number could not be read.
class DialupConnections final : public core::Connections {
public:
    // `may_have_changed`, when given, says whether the service may answer otherwise than at the
    // last call; while it says no, the last list and the numbers last read are the answers and
    // the service is not asked.
    explicit DialupConnections(dialup::RasApi& ras,
                               const dialup::NumberProblems* problems = nullptr,
                               std::function<bool()> may_have_changed = {})
        : ras_(ras), problems_(problems), may_have_changed_(std::move(may_have_changed)) {}

    const std::vector<std::string>& list_active_connections() override;
    bool list_repeated() const override { return quiet_; }
    std::string entry_phone_number(const std::string& entry_name) override;
    std::string entry_number_text(const std::string& entry_name) override;
    core::NumberProblem number_problem(const std::string& entry_name) override;

private:
    dialup::RasApi& ras_;
    const dialup::NumberProblems* problems_;
    const std::function<bool()> may_have_changed_;
    std::optional<std::vector<std::string>> listed_;
    bool quiet_ = false;  // the last listing was the one before it
    // The text each entry's last number lookup read, so that showing it reads nothing again.
    std::map<std::string, std::string> number_texts_;
};

}  // namespace movira
