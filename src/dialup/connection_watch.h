#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialup/ras_api.h"
#include "dialup/ras_records.h"
#include "platform/text_chars.h"

namespace movira::dialup {

// One active connection as the remote access service reports it. Fields that the record
// size the service took lacks stay empty or zero.
struct ActiveConnection {
    std::uint32_t handle = 0;
    std::string entry_name;
    std::string device_type;
    std::string device_name;
    std::string phonebook;
    std::uint32_t subentry = 0;
    std::array<std::uint8_t, 16> entry_guid{};

    bool operator==(const ActiveConnection&) const = default;
};

// The active connections, in the service's order; empty when none is up or the service
// fails. Asks afresh on every call.
std::vector<ActiveConnection> list_active_connections(RasApi& ras);

// The digits of the local number that the entry dials; empty when the entry cannot be
// read or its number holds no digit.
std::string entry_phone_number(RasApi& ras, const std::string& entry_name);

// The local number of the entry as its record holds it, before the digits are taken out;
// empty when the entry cannot be read.
std::string entry_number_text(RasApi& ras, const std::string& entry_name);

// The characters "0" to "9" of `text`, in their order: the same rule as a billed number's.
using platform::digits_only;

// The text of a fixed-capacity field: its bytes before the first zero byte, or all of them.
// Texts are 8-bit; on Linux they are UTF-8 and pass through unchanged.
std::string fixed_field_text(const std::uint8_t* field, std::size_t capacity);
// The text of one fixed-size field of a record, and the same as a view into the record.
std::string field_text(std::span<const std::uint8_t> record, Field field);
std::string_view field_view(std::span<const std::uint8_t> record, Field field);

}  // namespace movira::dialup
