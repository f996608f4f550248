#pragma once

#include <cstdint>
#include <vector>

#include "dialup/ras_api.h"
#include "networkmanager/dial_link.h"

namespace movira::networkmanager {

// The remote access calls answered from a list of links that someone else keeps current:
// the links that are up are the connections, every link is an entry. Makes no call of
// its own, so a tick that asks never waits.
class LinksRas final : public dialup::RasApi {
public:
    // The entry record: the published layout up to the local number.
    static constexpr std::uint32_t kEntryRecordSize = 156;

    explicit LinksRas(const std::vector<DialLink>& links) : links_(links) {}

    std::uint32_t RasEnumConnectionsA(std::uint8_t* buffer, std::uint32_t* byte_count,
                                      std::uint32_t* connection_count) override;
    std::uint32_t RasGetEntryPropertiesA(const char* phonebook, const char* entry_name,
                                         std::uint8_t* entry_buffer,
                                         std::uint32_t* entry_size) override;

private:
    const std::vector<DialLink>& links_;
};

}  // namespace movira::networkmanager
