#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dialup/connection_watch.h"
#include "dialup/ras_api.h"

namespace movira::testing {

// One call the fake received, as it arrived.
struct RasCall {
    enum class Kind { probe, fetch, size_query, need_query, read };
    Kind kind;
    std::uint32_t record_size = 0;  // the first 4 bytes of the buffer, when there is one
    std::uint32_t byte_count = 0;   // byte count or entry size on entry
    bool buffer_zeroed = true;      // every byte after the record size was zero
    bool phonebook_null = true;
    std::optional<std::string> entry_name;  // the bytes of the name, when not null
};

struct FakeEntry {
    std::string local_number;
    std::string area_code;
    std::uint32_t country_code = 0;
};

// A remote access service that keeps the calls of the platform table: it takes the record
// sizes listed in `accepted_sizes` and answers 632 for others, reports `connections` at the
// published offsets, answers 603 with the bytes needed, and serves `entries`. Its answers
// can be bent to a failing service's, and every call is recorded.
class FakeRas final : public dialup::RasApi {
public:
    std::set<std::uint32_t> accepted_sizes{692, 676, 412, 32};
    std::vector<dialup::ActiveConnection> connections;
    std::map<std::string, FakeEntry> entries;
    std::uint32_t entry_record_size = 2088;

    // Texts fill their whole field, without a closing zero, when they are that long.
    bool texts_fill_fields = false;
    // A probe of an accepted size answers this without writing the count.
    std::optional<std::uint32_t> probe_error;
    // Runs before each fetch is answered, to change the connections under the watch.
    std::function<void(FakeRas&)> before_fetch;
    // A fetch answers this instead.
    std::optional<std::uint32_t> fetch_error;
    // A fetch that succeeds reports this count instead of the records it wrote.
    std::optional<std::uint32_t> fetch_count_claim;
    // The need query answers this size instead of `entry_record_size`.
    std::optional<std::uint32_t> need_size;
    std::optional<std::uint32_t> read_error;

    std::vector<RasCall> calls;

    std::size_t count(RasCall::Kind kind) const;

    std::uint32_t RasEnumConnectionsA(std::uint8_t* buffer, std::uint32_t* byte_count,
                                      std::uint32_t* connection_count) override;
    std::uint32_t RasGetEntryPropertiesA(const char* phonebook, const char* entry_name,
                                         std::uint8_t* entry_buffer,
                                         std::uint32_t* entry_size) override;

private:
    void write_connection(std::uint8_t* record, std::uint32_t size,
                          const dialup::ActiveConnection& connection) const;
    void write_text(std::uint8_t* record, std::size_t record_bytes, std::size_t offset,
                    std::size_t capacity, const std::string& text) const;
};

}  // namespace movira::testing
