#include "combined_ras.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "dialup/connection_watch.h"
#include "dialup/ras_records.h"

namespace movira::dialup {

namespace {

// As much as the watch itself would ask of one service.
constexpr std::uint64_t kMaxBufferBytes = 1 << 20;
// Room for a few links, so that one call answers in the common case.
constexpr std::uint32_t kFirstGuess = 4;
constexpr int kAttempts = 3;

bool refuses_size(std::uint32_t result) {
    return result == kInvalidSize || result == kBufferInvalid;
}

}  // namespace

void CombinedRas::ask(RasApi& service, std::uint32_t size, Records& records) {
    records.filled = 0;
    std::uint64_t bytes = std::uint64_t{size} * kFirstGuess;
    for (int attempt = 0; attempt < kAttempts && bytes <= kMaxBufferBytes; ++attempt) {
        if (records.room.size() < bytes) records.room.resize(std::max<std::uint64_t>(bytes, 4));
        std::vector<std::uint8_t>& buffer = records.room;
        write_u32(buffer.data(), size);
        auto byte_count = static_cast<std::uint32_t>(buffer.size());
        std::uint32_t count = 0;
        records.result = service.RasEnumConnectionsA(buffer.data(), &byte_count, &count);
        if (records.result == kSuccess) {
            // Never a record beyond what the service filled.
            records.filled = std::min<std::uint64_t>(count, buffer.size() / size) * size;
            return;
        }
        if (records.result != kBufferTooSmall) return;
        bytes = std::max<std::uint64_t>(std::uint64_t{count} * size, byte_count);
    }
    records.result = kBufferTooSmall;
}

std::uint32_t CombinedRas::RasEnumConnectionsA(std::uint8_t* buffer, std::uint32_t* byte_count,
                                               std::uint32_t* connection_count) {
    std::uint32_t size = 0;
    if (const std::uint32_t refused = asked_record_size(buffer, byte_count, connection_count, size))
        return refused;

    ask(first_, size, first_records_);
    ask(second_, size, second_records_);
    const auto first = first_records_.bytes();
    const auto second = second_records_.bytes();
    const bool first_refuses = refuses_size(first_records_.result);
    const bool second_refuses = refuses_size(second_records_.result);
    // One that refuses sends the watch on to a smaller size; the smallest is the last.
    if ((first_refuses || second_refuses) && size != rasconn::kSize32) return kInvalidSize;
    if (first_refuses && second_refuses) return kInvalidSize;

    // Kept from call to call, so that a tick allocates nothing once it has seen its links.
    std::vector<std::uint8_t>& all = merged_;
    all.assign(first.begin(), first.end());
    first_devices_.clear();
    if (size != rasconn::kSize32) {
        for (std::size_t at = 0; at < first.size(); at += size) {
            const auto device = field_view(first.subspan(at, size), rasconn::kDeviceName);
            if (!device.empty()) first_devices_.push_back(device);
        }
    }
    std::sort(first_devices_.begin(), first_devices_.end());
    for (std::size_t at = 0; at < second.size(); at += size) {
        const auto record = second.subspan(at, size);
        const auto name = field_view(record, rasconn::entry_name_field(size));
        if (!std::binary_search(first_devices_.begin(), first_devices_.end(), name))
            all.insert(all.end(), record.begin(), record.end());
    }

    *connection_count = static_cast<std::uint32_t>(all.size() / size);
    if (*byte_count < all.size()) {
        *byte_count = static_cast<std::uint32_t>(all.size());
        return kBufferTooSmall;
    }
    std::copy(all.begin(), all.end(), buffer);
    *byte_count = static_cast<std::uint32_t>(all.size());
    return kSuccess;
}

std::uint32_t CombinedRas::RasGetEntryPropertiesA(const char* phonebook, const char* entry_name,
                                                  std::uint8_t* entry_buffer,
                                                  std::uint32_t* entry_size) {
    // Both services fill the same record, so its size is the first's.
    if (entry_name == nullptr || *entry_name == '\0')
        return first_.RasGetEntryPropertiesA(phonebook, entry_name, entry_buffer, entry_size);
    const auto result =
        first_.RasGetEntryPropertiesA(phonebook, entry_name, entry_buffer, entry_size);
    if (result != kEntryNotFound) return result;
    return second_.RasGetEntryPropertiesA(phonebook, entry_name, entry_buffer, entry_size);
}

}  // namespace movira::dialup
