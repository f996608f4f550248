#include "links_ras.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "dialup/ras_records.h"

namespace movira::networkmanager {

namespace {

using namespace movira::dialup;

static_assert(LinksRas::kEntryRecordSize ==
              rasentry::kLocalPhoneNumber.offset + rasentry::kLocalPhoneNumber.capacity);

constexpr std::string_view kModemDeviceType = "modem";

void write_record(std::span<std::uint8_t> record, std::uint32_t size, const DialLink& link) {
    std::fill(record.begin(), record.end(), std::uint8_t{0});
    write_u32(record.data() + rasconn::kSize.offset, size);
    write_u32(record.data() + rasconn::kHandle.offset, link.handle);
    write_field_text(record, rasconn::entry_name_field(size), link.name);
    if (size == rasconn::kSize32) return;
    write_field_text(record, rasconn::kDeviceType, kModemDeviceType);
    // The interface as the device: what tells a pppd link that NetworkManager started.
    write_field_text(record, rasconn::kDeviceName, link.interface);
}

}  // namespace

std::uint32_t LinksRas::RasEnumConnectionsA(std::uint8_t* buffer, std::uint32_t* byte_count,
                                            std::uint32_t* connection_count) {
    if (buffer == nullptr || byte_count == nullptr || connection_count == nullptr ||
        *byte_count < rasconn::kSize.capacity)
        return kBufferInvalid;
    const auto size = read_u32(buffer);
    if (!rasconn::is_known_size(size)) return kInvalidSize;

    std::vector<const DialLink*> up;
    for (const DialLink& link : links_)
        if (link.up) up.push_back(&link);
    const std::uint64_t needed = std::uint64_t{size} * up.size();
    *connection_count = static_cast<std::uint32_t>(up.size());
    if (*byte_count < needed) {
        *byte_count = static_cast<std::uint32_t>(needed);
        return kBufferTooSmall;
    }
    const std::span<std::uint8_t> records(buffer, needed);
    for (std::size_t i = 0; i < up.size(); ++i)
        write_record(records.subspan(i * size, size), size, *up[i]);
    *byte_count = static_cast<std::uint32_t>(needed);
    return kSuccess;
}

std::uint32_t LinksRas::RasGetEntryPropertiesA(const char* /*phonebook*/, const char* entry_name,
                                               std::uint8_t* entry_buffer,
                                               std::uint32_t* entry_size) {
    if (entry_size == nullptr) return kBufferInvalid;
    const DialLink* found = nullptr;
    if (entry_name != nullptr && *entry_name != '\0') {  // without a name: the record's size
        const auto named = std::find_if(links_.begin(), links_.end(),
                                        [&](const DialLink& link) { return link.name == entry_name; });
        if (named == links_.end()) return kEntryNotFound;
        found = &*named;
    }
    if (entry_buffer == nullptr || *entry_size < kEntryRecordSize) {
        *entry_size = kEntryRecordSize;
        return kBufferTooSmall;
    }
    if (read_u32(entry_buffer) != kEntryRecordSize) return kInvalidSize;
    const std::span<std::uint8_t> record(entry_buffer, kEntryRecordSize);
    std::fill(record.begin() + rasentry::kSize.capacity, record.end(), std::uint8_t{0});
    if (found) write_field_text(record, rasentry::kLocalPhoneNumber, found->number_text);
    return kSuccess;
}

}  // namespace movira::networkmanager
