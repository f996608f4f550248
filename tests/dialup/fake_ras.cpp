/*
 * Answers both RAS calls from plain member data and lays the records out byte by byte, so a test
 * can script what a caller meets. Each call goes into `calls` before its outcome is chosen, so
 * refused and failing calls are counted too. The enumeration checks the record size first, then
 * the scripted errors, then the room, and only then writes records through write_connection and
 * write_text. The entry call serves three questions, told apart by whether its name and its buffer
 * are null.
 */
#include "fake_ras.h"

#include <algorithm>
#include <span>

#include "dialup/ras_records.h"

namespace movira::testing {

using namespace dialup;

namespace {
// The first 4 bytes hold the record size and are skipped. With 4 bytes or fewer nothing is read,
// and the buffer counts as zeroed.
bool zeroed_after_size(const std::uint8_t* buffer, std::uint32_t bytes) {
    return bytes <= 4 ||
           std::all_of(buffer + 4, buffer + bytes, [](std::uint8_t b) { return b == 0; });
}
}  // namespace

std::size_t FakeRas::count(RasCall::Kind kind) const {
    return static_cast<std::size_t>(std::count_if(
        calls.begin(), calls.end(), [kind](const RasCall& call) { return call.kind == kind; }));
}

std::uint32_t FakeRas::RasEnumConnectionsA(std::uint8_t* buffer, std::uint32_t* byte_count,
                                           std::uint32_t* connection_count) {
    const std::uint32_t size = *byte_count >= 4 ? read_u32(buffer) : 0;
    // Four bytes hold a size but no record. With two connections of 412 bytes a probe gets
    // kBufferTooSmall and 824; with none up it gets kSuccess and a count of 0.
    const bool probe = *byte_count == 4;
    calls.push_back({probe ? RasCall::Kind::probe : RasCall::Kind::fetch, size, *byte_count,
                     zeroed_after_size(buffer, *byte_count), true, std::nullopt});
    if (!accepted_sizes.contains(size)) return kInvalidSize;
    if (probe && probe_error) return *probe_error;
    // Must run before the connections are counted below: one added here can make a buffer sized by
    // the probe too small. It may also set `fetch_error` for this same call.
    if (!probe && before_fetch) before_fetch(*this);
    if (!probe && fetch_error) return *fetch_error;

    const auto n = static_cast<std::uint32_t>(connections.size());
    *connection_count = n;
    if (*byte_count < n * size) {
        *byte_count = n * size;
        return kBufferTooSmall;
    }
    for (std::uint32_t i = 0; i < n; ++i) write_connection(buffer + i * size, size, connections[i]);
    // Set after the records are written, so the count can disagree with what the buffer holds.
    if (fetch_count_claim) *connection_count = *fetch_count_claim;
    return kSuccess;
}

std::uint32_t FakeRas::RasGetEntryPropertiesA(const char* phonebook, const char* entry_name,
                                              std::uint8_t* entry_buffer,
                                              std::uint32_t* entry_size) {
    RasCall call{RasCall::Kind::size_query, 0,           *entry_size, true,
                 phonebook == nullptr,      std::nullopt};
    if (entry_name != nullptr) call.entry_name = entry_name;
    if (entry_name != nullptr)
        call.kind = entry_buffer == nullptr ? RasCall::Kind::need_query : RasCall::Kind::read;
    if (entry_buffer != nullptr && *entry_size >= 4) {
        call.record_size = read_u32(entry_buffer);
        call.buffer_zeroed = zeroed_after_size(entry_buffer, *entry_size);
    }
    calls.push_back(call);

    if (entry_name == nullptr) {
        *entry_size = entry_record_size;
        return kBufferTooSmall;
    }
    const auto entry = entries.find(entry_name);
    // Looked up before any size is weighed, so an unknown name gets this answer even without a
    // buffer, and `*entry_size` stays as it was.
    if (entry == entries.end()) return kEntryNotFound;
    const auto needed = need_size.value_or(entry_record_size);
    if (entry_buffer == nullptr || *entry_size < needed) {
        *entry_size = needed;
        return kBufferTooSmall;
    }
    if (read_error) return *read_error;
    // The size written inside the buffer must be the full record size, even when `need_size` let a
    // shorter buffer through.
    if (*entry_size < 4 || read_u32(entry_buffer) != entry_record_size) return kInvalidSize;
    // A service whose entry needs fewer bytes than the record writes only what fits.
    const std::size_t bytes = *entry_size;
    if (bytes >= rasentry::kCountryCode.offset + 4)
        write_u32(entry_buffer + rasentry::kCountryCode.offset, entry->second.country_code);
    write_text(entry_buffer, bytes, rasentry::kAreaCode.offset, rasentry::kAreaCode.capacity,
               entry->second.area_code);
    write_text(entry_buffer, bytes, rasentry::kLocalPhoneNumber.offset,
               rasentry::kLocalPhoneNumber.capacity, entry->second.local_number);
    return kSuccess;
}

void FakeRas::write_connection(std::uint8_t* record, std::uint32_t size,
                               const ActiveConnection& connection) const {
    write_u32(record + rasconn::kSize.offset, size);
    write_u32(record + rasconn::kHandle.offset, connection.handle);
    const auto name = rasconn::entry_name_field(size);
    write_text(record, size, name.offset, name.capacity, connection.entry_name);
    // Each size extends the one before it, so every return stops where that layout ends.
    if (size == rasconn::kSize32) return;
    write_text(record, size, rasconn::kDeviceType.offset, rasconn::kDeviceType.capacity,
               connection.device_type);
    write_text(record, size, rasconn::kDeviceName.offset, rasconn::kDeviceName.capacity,
               connection.device_name);
    if (size == rasconn::kSize412) return;
    write_text(record, size, rasconn::kPhonebook.offset, rasconn::kPhonebook.capacity,
               connection.phonebook);
    write_u32(record + rasconn::kSubEntry.offset, connection.subentry);
    if (size == rasconn::kSize676) return;
    std::copy(connection.entry_guid.begin(), connection.entry_guid.end(),
              record + rasconn::kGuidEntry.offset);
}

void FakeRas::write_text(std::uint8_t* record, std::size_t record_bytes, std::size_t offset,
                         std::size_t capacity, const std::string& text) const {
    const std::span<std::uint8_t> bytes(record, record_bytes);
    write_field_text(bytes, {offset, capacity}, text);
    // A service may fill the field to its last byte and leave out the closing zero.
    const std::size_t last = offset + capacity - 1;
    // For a capacity of 21, a text of 21 or more characters puts its 21st in the last byte;
    // shorter texts are left alone.
    if (texts_fill_fields && text.size() >= capacity && last < record_bytes)
        record[last] = text[capacity - 1];
}

}  // namespace movira::testing
