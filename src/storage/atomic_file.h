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
    int error = 0;      // why it is unreadable, as platform::file_error_text() words it
};

// Files larger than this are not read (and so never rewritten): no INI file of ours comes near.
inline constexpr std::size_t max_file_size = 64u << 20;

// The whole file. Anything but a regular file (a directory, a pipe, a device) is unreadable,
// so reading it can never block.
FileContent read_whole_file(const std::string& path);

// Where a write to path lands: path itself, or, when path is a symbolic link, the file it
// leads to, replaced in that file's own folder so that the link stays (as editors do).
// A link that leads nowhere, to anything but a regular file, or to a file of another user
// is refused: refused then says why, and nothing may be written.
struct WriteTarget {
    std::string path;
    std::string_view refused;
};
WriteTarget write_target(const std::string& path);

// Replaces the file by a new one holding bytes: written to a temporary "<path>.tmp.XXXXXX"
// of its own in the same directory, flushed to disk, then renamed over the old one, so the
// path holds either the old file or the new one, whole, however many writers share the
// folder. The new file takes the old one's permissions and owner where the file system
// keeps them. False, with errno set, when it failed; then nothing at the path changed.
// A link at path is replaced itself; write_target() says where to write through one.
bool replace_file(const std::string& path, std::string_view bytes);

// Says on stderr, once, that `path` is not written and why ("a link to a file of another
// user"); false, with errno 0, for the caller to return.
bool refuse_to_write(const std::string& path, std::string_view why);

// Takes away the temporaries of path (write_target's) that a crashed writer left: those of
// the unique pattern and the fixed "<path>.tmp" of older versions, unless a writer still
// holds one.
void remove_leftover_temporaries(const std::string& path);

// Adds lines at the end of a log file in one write, flushed to disk, so that a kill or a
// power loss never touches the lines before them. A new or empty file gets the header
// first; a file whose last line was torn off gets a line break, so the torn piece stays
// a line of its own. False when it failed, with errno set; a path refused as write_target()
// refuses it, or one that is not a regular file, is said on stderr in words, and errno is
// then 0.
bool append_lines(const std::string& path, std::string_view header, std::string_view lines);

// The last bytes of a file, at most `limit` of them; empty when it cannot be read.
std::string file_tail(const std::string& path, std::size_t limit);

}  // namespace movira::storage
