#include "ras_records.h"

#include <algorithm>
#include <cstring>

namespace movira::dialup {

namespace rasconn {
bool is_known_size(std::uint32_t size) {
    return std::find(kProbeOrder.begin(), kProbeOrder.end(), size) != kProbeOrder.end();
}

Field entry_name_field(std::uint32_t size) { return size == kSize32 ? kShortEntryName : kEntryName; }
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

}  // namespace movira::dialup
