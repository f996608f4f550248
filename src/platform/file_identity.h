#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace movira::platform {

// What tells one state of a file from another without reading it: the inode, the size and
// the times of change, as stat() gives them. A replacement by rename brings a new inode, an
// edit in place a new size or time. stat() opens nothing, so a FIFO in the file's place
// cannot hold it.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of the file at `path` (a link followed, as the readers follow it); one that
// does not exist when stat() fails.
FileIdentity file_identity(const std::string& path);

}  // namespace movira::platform
