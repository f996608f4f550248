#pragma once

#include <cstddef>
#include <string>

#include "platform/descriptor.h"

namespace movira::platform {

// A whole file's bytes, or why they could not be had.
struct FileBytes {
    int error = 0;      // 0 when read; else an errno value, ENOENT for a missing file
    std::string bytes;  // empty unless read
};

// Opens a regular file with `flags` (O_CREAT makes it 0666 less the umask) without ever
// waiting: the open does not block (a FIFO has no writer to wait for), and anything that
// is not a regular file is closed again at once. Invalid with errno set when refused:
// EISDIR for a folder, EINVAL for a pipe, a socket or a device. `size` gets the file's
// size at the open.
Descriptor open_regular_file(const std::string& path, int flags, std::size_t& size);

// Reads a whole regular file of at most `limit` bytes opened as open_regular_file() opens it,
// so anything that is not a regular file is refused before a byte is read. A file larger than
// `limit` is refused with EFBIG rather than cut, so a part is never taken for the whole. Files of
// /proc and /sys report a size of 0 or 4096 and are read to their end.
FileBytes read_regular_file(const std::string& path, std::size_t limit);

// Why open_regular_file() or read_regular_file() failed, in words for stderr: "not a regular
// file" for a pipe, a socket or a device, rather than strerror's "Invalid argument"; the
// system's own words for the rest.
std::string file_error_text(int error);

// Reads into `buffer` from the file position until it is full or the file ends, over
// interrupted calls: the number of bytes read, or -1 with errno set.
long read_into(int fd, char* buffer, std::size_t size);

// Reads a file held open again from its first byte, in one pread(): a file of /sys, whose
// text is made anew at each read from the start, then says what it holds now. The number of
// bytes read, or -1 with errno set (ENODEV once a /sys file's device is gone).
long read_from_start(int fd, char* buffer, std::size_t size);

// Appends `count` bytes of the file from `offset` to `bytes`: false, with errno set (0 when
// the file now ends before them), when they could not all be read.
bool append_range(int fd, std::size_t offset, std::size_t count, std::string& bytes);

}  // namespace movira::platform
