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

}  // namespace

std::uint32_t LinksRas::RasEnumConnectionsA(std::uint8_t* buffer, std::uint32_t* byte_count,
                                            std::uint32_t* connection_count) {
    std::uint32_t size = 0;
    if (const std::uint32_t refused = asked_record_size(buffer, byte_count, connection_count, size))
        return refused;

    // The interface as the device: what tells a pppd link that NetworkManager started.
    std::vector<ConnectionRecord> up;
    for (const DialLink& link : links_)
        if (link.up) up.push_back({link.handle, link.name, link.interface});
    return write_connection_records(buffer, size, byte_count, connection_count, up);
}

std::uint32_t LinksRas::RasGetEntryPropertiesA(const char* /*phonebook*/, const char* entry_name,
                                               std::uint8_t* entry_buffer,
                                               std::uint32_t* entry_size) {
    if (entry_size == nullptr) return kBufferInvalid;
    const DialLink* found = nullptr;
    if (entry_name != nullptr && *entry_name != '\0') {  // without a name: the record's size
        const auto named = std::find_if(links_.begin(), links_.end(), [&](const DialLink& link) {
            return link.name == entry_name;
        });
        if (named == links_.end()) return kEntryNotFound;
        found = &*named;
    }
    return write_entry_record(entry_buffer, entry_size, kEntryRecordSize,
                              found ? std::string_view(found->number_text) : std::string_view());
}

}  // namespace movira::networkmanager
