#pragma once

#include <string>
#include <string_view>

namespace movira::storage {

// Whole-file access for the profile layer, on POSIX calls: the C library's stdio and the
// standard streams cannot flush a file to disk or tell a missing file from an unreadable one.

enum class FileState { present, missing, unreadable };

struct FileContent {
    FileState state = FileState::missing;
    std::string bytes;  // empty unless present
};

// Files larger than this are not read (and so never rewritten): no INI file of ours comes near.
inline constexpr std::size_t max_file_size = 64u << 20;

// The whole file. Anything but a regular file (a directory, a pipe, a device) is unreadable,
// so reading it can never block.
FileContent read_whole_file(const std::string& path);

// Replaces the file by a new one holding bytes: written to "<path>.tmp" in the same
// directory, flushed to disk, then renamed over the old one, so the path holds either the
// old file or the new one, whole. The new file takes the old one's permissions and owner
// where the file system keeps them. False when it failed; then nothing at the path changed.
bool replace_file(const std::string& path, std::string_view bytes);

}  // namespace movira::storage
