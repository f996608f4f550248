#pragma once

#include <string>
#include <vector>

#include "core/metering_clock.h"
#include "dialup/ras_api.h"

namespace movira {

// The connection watch over the remote access service, as the metering clock asks for it.
class DialupConnections final : public core::Connections {
public:
    explicit DialupConnections(dialup::RasApi& ras) : ras_(ras) {}

    std::vector<std::string> list_active_connections() override;
    std::string entry_phone_number(const std::string& entry_name) override;

private:
    dialup::RasApi& ras_;
};

}  // namespace movira
