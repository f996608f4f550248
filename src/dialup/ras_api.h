#pragma once

#include <cstdint>

namespace movira::dialup {

// Result codes of the remote access calls; 0 is success.
inline constexpr std::uint32_t kSuccess = 0;
inline constexpr std::uint32_t kBufferTooSmall = 603;  // ERROR_BUFFER_TOO_SMALL
inline constexpr std::uint32_t kBufferInvalid = 610;   // ERROR_BUFFER_INVALID
inline constexpr std::uint32_t kEntryNotFound = 623;   // ERROR_CANNOT_FIND_PHONEBOOK_ENTRY
inline constexpr std::uint32_t kInvalidSize = 632;     // ERROR_INVALID_SIZE

// The two calls of the remote access service that the connection watch makes, in their
// 8-bit-text, byte-buffer form: records are little-endian with 32-bit numbers, their
// layout in ras_records.h. ServiceRas answers it from any dial-up service.
class RasApi {
public:
    virtual ~RasApi() = default;

    // Fills `buffer` with one RASCONN record per active connection, each of the size
    // written in the buffer's first 4 bytes. Answers kInvalidSize or kBufferInvalid for a
    // record size it does not take, and kBufferTooSmall with `byte_count` set to the bytes
    // needed; `connection_count` receives the number of active connections either way.
    virtual std::uint32_t RasEnumConnectionsA(std::uint8_t* buffer, std::uint32_t* byte_count,
                                              std::uint32_t* connection_count) = 0;

    // Reads a phonebook entry as a RASENTRY record. A null `phonebook` is the default one.
    // With a null `entry_buffer` it answers kBufferTooSmall and sets `entry_size` to the
    // bytes needed: those of the record alone when `entry_name` is null, else those of the
    // entry, or kEntryNotFound when there is no such entry.
    virtual std::uint32_t RasGetEntryPropertiesA(const char* phonebook, const char* entry_name,
                                                 std::uint8_t* entry_buffer,
                                                 std::uint32_t* entry_size) = 0;
};

}  // namespace movira::dialup
