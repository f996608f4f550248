#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "dialup/ras_api.h"

namespace movira::dialup {

// Two remote access services as one: the connections of `first`, then those of `second`,
// and each entry looked up in `first` before `second`.
//
// One link seen by both is reported once, as `first` reports it. A link is the same when
// a connection of `second` is named after the device name of one of `first`'s: a pppd
// started without a peer or link name is named after its interface, and NetworkManager,
// which starts pppd so, names that interface as the device of its own connection.
//
// A record size that one service refuses is refused, so that the watch moves on to one
// both take; at the smallest size, and on any other failure, that service adds nothing.
class CombinedRas final : public RasApi {
public:
    CombinedRas(RasApi& first, RasApi& second) : first_(first), second_(second) {}

    std::uint32_t RasEnumConnectionsA(std::uint8_t* buffer, std::uint32_t* byte_count,
                                      std::uint32_t* connection_count) override;
    std::uint32_t RasGetEntryPropertiesA(const char* phonebook, const char* entry_name,
                                         std::uint8_t* entry_buffer,
                                         std::uint32_t* entry_size) override;

private:
    // One service's answer. The room is kept from call to call, so that a tick allocates and
    // clears nothing: both services write every record they count whole.
    struct Records {
        std::uint32_t result = kSuccess;
        std::vector<std::uint8_t> room;
        std::size_t filled = 0;  // bytes of whole records of the asked size, back to back
        std::span<const std::uint8_t> bytes() const { return {room.data(), filled}; }
    };
    static void ask(RasApi& service, std::uint32_t size, Records& records);

    RasApi& first_;
    RasApi& second_;
    Records first_records_;
    Records second_records_;
    std::vector<std::uint8_t> merged_;
    std::vector<std::string_view> first_devices_;  // views into first_records_
};

}  // namespace movira::dialup
