#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/descriptor.h"

namespace movira::storage {

// A small file rewritten in place by one write at its start, through a descriptor kept open
// from the first write on: no temporary, no rename, no flush to disk. A killed process leaves
// the last record whole, since the system's cache keeps it; a power loss may leave it old,
// empty or torn, so its reader must check it. The cheapest write that survives a kill.
class RecordFile final {
public:
    // Every record is written this long, padded with line breaks, so a shorter one leaves
    // nothing of a longer one before it.
    static constexpr std::size_t record_size = 512;

    explicit RecordFile(std::string path) : path_(std::move(path)) {}

    // Writes the record (at most record_size bytes); false with errno set when it failed.
    // Anything but a regular file at the path, or a link, is never opened.
    bool put(std::string_view record);

private:
    std::string path_;
    std::optional<platform::Descriptor> file_;
};

}  // namespace movira::storage
