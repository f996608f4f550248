#include "ras_records.h"

#include <algorithm>
#include <cstring>

#include "dialup/ras_api.h"

namespace movira::dialup {

namespace rasconn {
bool is_known_size(std::uint32_t size) {
    return std::find(kProbeOrder.begin(), kProbeOrder.end(), size) != kProbeOrder.end();
}

Field entry_name_field(std::uint32_t size) {
    return size == kSize32 ? kShortEntryName : kEntryName;
}
}  // namespace rasconn

std::uint32_t read_u32(const std::uint8_t* at) {
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
           std::uint32_t{at[3]} << 24;
}

void write_u32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::span<const std::uint8_t> field_bytes(std::span<const std::uint8_t> record, Field field) {
    if (field.offset >= record.size()) return {};
    return record.subspan(field.offset, std::min(field.capacity, record.size() - field.offset));
}

void write_field_text(std::span<std::uint8_t> record, Field field, std::string_view text) {
    if (field.offset >= record.size()) return;
    const auto room = std::min(field.capacity - 1, record.size() - field.offset);
    const auto length = std::min(text.size(), room);
    std::memcpy(record.data() + field.offset, text.data(), length);
    if (field.offset + length < record.size()) record[field.offset + length] = 0;
}

namespace {

constexpr std::string_view kModemDeviceType = "modem";

void write_connection_record(std::span<std::uint8_t> record, std::uint32_t size,
                             const ConnectionRecord& link) {
    std::fill(record.begin(), record.end(), std::uint8_t{0});
    write_u32(record.data() + rasconn::kSize.offset, size);
    write_u32(record.data() + rasconn::kHandle.offset, link.handle);
    write_field_text(record, rasconn::entry_name_field(size), link.entry_name);
    if (size == rasconn::kSize32) return;
    write_field_text(record, rasconn::kDeviceType, kModemDeviceType);
    write_field_text(record, rasconn::kDeviceName, link.device_name);
}

}  // namespace

std::uint32_t asked_record_size(const std::uint8_t* buffer, const std::uint32_t* byte_count,
                                const std::uint32_t* connection_count, std::uint32_t& size) {
    if (buffer == nullptr || byte_count == nullptr || connection_count == nullptr ||
        *byte_count < rasconn::kSize.capacity)
        return kBufferInvalid;
    size = read_u32(buffer);
    return rasconn::is_known_size(size) ? kSuccess : kInvalidSize;
}

std::uint32_t write_connection_records(std::uint8_t* buffer, std::uint32_t size,
                                       std::uint32_t* byte_count, std::uint32_t* connection_count,
                                       const std::vector<ConnectionRecord>& links) {
    const std::uint64_t needed = std::uint64_t{size} * links.size();
    *connection_count = static_cast<std::uint32_t>(links.size());
    if (*byte_count < needed) {
        *byte_count = static_cast<std::uint32_t>(needed);
        return kBufferTooSmall;
    }
    const std::span<std::uint8_t> records(buffer, needed);
    for (std::size_t i = 0; i < links.size(); ++i)
        write_connection_record(records.subspan(i * size, size), size, links[i]);
    *byte_count = static_cast<std::uint32_t>(needed);
    return kSuccess;
}

std::uint32_t write_entry_record(std::uint8_t* entry_buffer, std::uint32_t* entry_size,
                                 std::uint32_t record_size, std::string_view number) {
    if (entry_buffer == nullptr || *entry_size < record_size) {
        *entry_size = record_size;
        return kBufferTooSmall;
    }
    if (read_u32(entry_buffer) != record_size) return kInvalidSize;
    const std::span<std::uint8_t> record(entry_buffer, record_size);
    std::fill(record.begin() + rasentry::kSize.capacity, record.end(), std::uint8_t{0});
    write_field_text(record, rasentry::kLocalPhoneNumber, number);
    return kSuccess;
}

}  // namespace movira::dialup
