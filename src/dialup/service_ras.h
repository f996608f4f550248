#pragma once

#include <cstdint>

#include "dialup/dialup_service.h"
#include "dialup/ras_api.h"

namespace movira::dialup {

// The two remote access calls answered from a dial-up service, as the platform's own service
// answers them: the links up are the connections, each named entry is looked up. What the
// connection watch reads back is what the service said, cut to the records' fields.
class ServiceRas final : public RasApi {
public:
    // The entry record: the published layout up to the local number.
    static constexpr std::uint32_t kEntryRecordSize = 156;

    explicit ServiceRas(DialupService& service) : service_(service) {}

    std::uint32_t RasEnumConnectionsA(std::uint8_t* buffer, std::uint32_t* byte_count,
                                      std::uint32_t* connection_count) override;
    std::uint32_t RasGetEntryPropertiesA(const char* phonebook, const char* entry_name,
                                         std::uint8_t* entry_buffer,
                                         std::uint32_t* entry_size) override;

private:
    DialupService& service_;
};

}  // namespace movira::dialup
