#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace movira::dialup {

// Where one member lies in a record, and how many bytes it takes.
struct Field {
    std::size_t offset;
    std::size_t capacity;
};

// RASCONN, in the four published sizes.
namespace rasconn {
inline constexpr std::uint32_t kSize692 = 692;  // WINVER 0x500
inline constexpr std::uint32_t kSize676 = 676;  // WINVER 0x401
inline constexpr std::uint32_t kSize412 = 412;  // WINVER 0x400
inline constexpr std::uint32_t kSize32 = 32;    // below WINVER 0x400
inline constexpr std::array<std::uint32_t, 4> kProbeOrder{kSize692, kSize676, kSize412, kSize32};

inline constexpr Field kSize{0, 4};
inline constexpr Field kHandle{4, 4};
inline constexpr Field kShortEntryName{8, 21};  // size 32 only
inline constexpr Field kEntryName{8, 257};
inline constexpr Field kDeviceType{265, 17};
inline constexpr Field kDeviceName{282, 129};
inline constexpr Field kPhonebook{411, 260};
inline constexpr Field kSubEntry{672, 4};
inline constexpr Field kGuidEntry{676, 16};

bool is_known_size(std::uint32_t size);
Field entry_name_field(std::uint32_t size);
}  // namespace rasconn

// RASENTRY: its size first, then dwfOptions, dwCountryID, dwCountryCode, szAreaCode[11].
namespace rasentry {
inline constexpr Field kSize{0, 4};
inline constexpr Field kCountryCode{12, 4};
inline constexpr Field kAreaCode{16, 11};
inline constexpr Field kLocalPhoneNumber{27, 129};
}  // namespace rasentry

std::uint32_t read_u32(const std::uint8_t* at);
void write_u32(std::uint8_t* at, std::uint32_t value);

// The field's bytes that lie inside `record`: a record cut short yields only what it holds.
std::span<const std::uint8_t> field_bytes(std::span<const std::uint8_t> record, Field field);

// Writes `text` into a field as the system does: cut to leave room for the closing zero.
// A record cut short inside the field takes only what fits, and then no zero.
void write_field_text(std::span<std::uint8_t> record, Field field, std::string_view text);

// One modem link as a connection record shows it.
struct ConnectionRecord {
    std::uint32_t handle;
    std::string_view entry_name;
    std::string_view device_name;
};

// The first check of RasEnumConnectionsA: kSuccess with the record `size` written in the
// buffer's first bytes, or the error for a missing buffer or count or a size not taken.
std::uint32_t asked_record_size(const std::uint8_t* buffer, const std::uint32_t* byte_count,
                                const std::uint32_t* connection_count, std::uint32_t& size);

// The rest of RasEnumConnectionsA for `links`, once `size` has passed that check: asks for
// room when the buffer is too small, else writes one record of `size` per link. Linux has
// one phonebook, the default one: the phonebook field, the subentry and the entry
// identifier stay zero.
std::uint32_t write_connection_records(std::uint8_t* buffer, std::uint32_t size,
                                       std::uint32_t* byte_count, std::uint32_t* connection_count,
                                       const std::vector<ConnectionRecord>& links);

// The answer of RasGetEntryPropertiesA once the entry has been found (or no name given):
// asks for a record of `record_size` bytes, else writes `number` as its local number.
std::uint32_t write_entry_record(std::uint8_t* entry_buffer, std::uint32_t* entry_size,
                                 std::uint32_t record_size, std::string_view number);

}  // namespace movira::dialup
