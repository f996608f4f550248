#pragma once

#include <cstddef>
#include <string>

namespace movira::platform {

// A whole file's bytes, or why they could not be had.
struct FileBytes {
    int error = 0;  // 0 when read; else an errno value, ENOENT for a missing file
    std::string bytes;  // empty unless read
};

// Reads a whole regular file of at most `limit` bytes without ever waiting: the open does
// not block (a FIFO has no writer to wait for), and anything that is not a regular file is
// refused after the open, before a byte is read: EISDIR for a folder, EINVAL for a pipe, a
// socket or a device. A file larger than `limit` is refused with EFBIG rather than cut, so
// a part is never taken for the whole. Files of /proc and /sys report a size of 0 or 4096
// and are read to their end.
FileBytes read_regular_file(const std::string& path, std::size_t limit);

}  // namespace movira::platform
