#include "connection_watch.h"

#include <algorithm>
#include <array>
#include <span>

#include "dialup/ras_records.h"

namespace movira::dialup {

namespace {

// A service answering a megabyte of connections or of one entry is broken; asking it for
// that much would only exhaust memory.
constexpr std::uint64_t kMaxBufferBytes = 1 << 20;

// A connection coming up between the probe and the fetch makes the fetch too small; it is
// asked again with the count the service reported, but not for ever.
constexpr int kFetchRepeats = 3;

struct Enumeration {
    std::uint32_t size = 0;
    std::uint32_t count = 0;
};

bool refuses_size(std::uint32_t result) {
    return result == kInvalidSize || result == kBufferInvalid;
}

// The record size the service takes, largest first, and the connection count it gave.
Enumeration probe(RasApi& ras) {
    Enumeration found;  // the count is set once: no probe call resets what another wrote
    for (const auto candidate : rasconn::kProbeOrder) {
        found.size = candidate;
        std::array<std::uint8_t, 4> buffer{};
        write_u32(buffer.data(), candidate);
        std::uint32_t byte_count = buffer.size();
        if (!refuses_size(ras.RasEnumConnectionsA(buffer.data(), &byte_count, &found.count))) break;
    }
    return found;
}

ActiveConnection parse_record(std::span<const std::uint8_t> record, std::uint32_t size) {
    ActiveConnection connection;
    connection.handle = read_u32(record.data() + rasconn::kHandle.offset);
    connection.entry_name = field_text(record, rasconn::entry_name_field(size));
    if (size > rasconn::kSize32) {
        connection.device_type = field_text(record, rasconn::kDeviceType);
        connection.device_name = field_text(record, rasconn::kDeviceName);
    }
    if (size > rasconn::kSize412) {
        connection.phonebook = field_text(record, rasconn::kPhonebook);
        connection.subentry = read_u32(record.data() + rasconn::kSubEntry.offset);
    }
    if (size > rasconn::kSize676) {
        const auto guid = record.subspan(rasconn::kGuidEntry.offset, rasconn::kGuidEntry.capacity);
        std::copy(guid.begin(), guid.end(), connection.entry_guid.begin());
    }
    return connection;
}

// The records the service says it wrote, but never one beyond the buffer.
std::vector<ActiveConnection> parse_records(std::span<const std::uint8_t> buffer,
                                            std::uint32_t size, std::uint32_t count) {
    const auto records = std::min<std::size_t>(count, buffer.size() / size);
    std::vector<ActiveConnection> connections;
    connections.reserve(records);
    for (std::size_t i = 0; i < records; ++i)
        connections.push_back(parse_record(buffer.subspan(i * size, size), size));
    return connections;
}

// The bytes of a fixed-capacity field before its first zero byte, or all of them.
std::string_view text_before_zero(const std::uint8_t* field, std::size_t capacity) {
    const auto end = std::find(field, field + capacity, std::uint8_t{0});
    return {reinterpret_cast<const char*>(field), static_cast<std::size_t>(end - field)};
}

}  // namespace

std::vector<ActiveConnection> list_active_connections(RasApi& ras) {
    auto enumeration = probe(ras);
    for (int fetch = 0; fetch <= kFetchRepeats && enumeration.count != 0; ++fetch) {
        const std::uint64_t bytes = std::uint64_t{enumeration.count} * enumeration.size;
        if (bytes > kMaxBufferBytes) return {};
        std::vector<std::uint8_t> buffer(bytes);
        write_u32(buffer.data(), enumeration.size);
        auto byte_count = static_cast<std::uint32_t>(bytes);
        const auto result = ras.RasEnumConnectionsA(buffer.data(), &byte_count, &enumeration.count);
        if (result == kSuccess) return parse_records(buffer, enumeration.size, enumeration.count);
        if (result != kBufferTooSmall) return {};
    }
    return {};
}

std::string entry_phone_number(RasApi& ras, const std::string& entry_name) {
    return digits_only(entry_number_text(ras, entry_name));
}

std::string entry_number_text(RasApi& ras, const std::string& entry_name) {
    std::uint32_t record_size = 0;
    ras.RasGetEntryPropertiesA(nullptr, nullptr, nullptr, &record_size);

    std::uint32_t needed = 0;
    if (ras.RasGetEntryPropertiesA(nullptr, entry_name.c_str(), nullptr, &needed) !=
        kBufferTooSmall)
        return {};
    if (needed > kMaxBufferBytes) return {};

    // The record's size goes into its first 4 bytes even when the entry needs fewer.
    std::vector<std::uint8_t> buffer(std::max<std::uint32_t>(needed, 4));
    write_u32(buffer.data(), record_size);
    const std::span<const std::uint8_t> filled(buffer.data(), needed);
    if (ras.RasGetEntryPropertiesA(nullptr, entry_name.c_str(), buffer.data(), &needed) != kSuccess)
        return {};
    return field_text(filled, rasentry::kLocalPhoneNumber);
}

std::string fixed_field_text(const std::uint8_t* field, std::size_t capacity) {
    return std::string(text_before_zero(field, capacity));
}

std::string field_text(std::span<const std::uint8_t> record, Field field) {
    return std::string(field_view(record, field));
}

std::string_view field_view(std::span<const std::uint8_t> record, Field field) {
    const auto bytes = field_bytes(record, field);
    return text_before_zero(bytes.data(), bytes.size());
}

}  // namespace movira::dialup
