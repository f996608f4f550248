#include "service_ras.h"

#include <string>
#include <vector>

#include "dialup/ras_records.h"

namespace movira::dialup {

static_assert(ServiceRas::kEntryRecordSize ==
              rasentry::kLocalPhoneNumber.offset + rasentry::kLocalPhoneNumber.capacity);

std::uint32_t ServiceRas::RasEnumConnectionsA(std::uint8_t* buffer, std::uint32_t* byte_count,
                                              std::uint32_t* connection_count) {
    std::uint32_t size = 0;
    if (const std::uint32_t refused = asked_record_size(buffer, byte_count, connection_count, size))
        return refused;
    std::vector<ConnectionRecord> records;
    for (const Link& link : service_.links())
        records.push_back({link.handle, link.entry_name, link.device_name});
    return write_connection_records(buffer, size, byte_count, connection_count, records);
}

std::uint32_t ServiceRas::RasGetEntryPropertiesA(const char* /*phonebook*/, const char* entry_name,
                                                 std::uint8_t* entry_buffer,
                                                 std::uint32_t* entry_size) {
    if (entry_size == nullptr) return kBufferInvalid;
    std::string number;
    if (entry_name != nullptr && *entry_name != '\0') {  // without a name: the record's size
        auto found = service_.number(entry_name);
        if (!found) return kEntryNotFound;
        number = std::move(found->text);
    }
    return write_entry_record(entry_buffer, entry_size, kEntryRecordSize, number);
}

}  // namespace movira::dialup
