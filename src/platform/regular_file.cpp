#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/descriptor.h"

namespace movira::platform {

namespace {

// Files of /proc report a size of 0; a pid file or a command line fits in this.
constexpr std::size_t kFirstChunk = 4096;

int refusal_of(const struct stat& status) {
    if (S_ISREG(status.st_mode)) return 0;
    return S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
}

// Reads to the end, one byte beyond `limit` at most, to tell a file of `limit` bytes from
// a longer one.
int read_to_end(int fd, std::string& bytes, std::size_t size_hint, std::size_t limit) {
    bytes.resize(std::min(std::max(size_hint + 1, kFirstChunk), limit + 1));
    std::size_t used = 0;
    for (;;) {
        const long got = read_into(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0) return errno;
        used += static_cast<std::size_t>(got);
        if (used < bytes.size()) break;  // the file ended
        if (used > limit) return EFBIG;
        bytes.resize(std::min(bytes.size() * 2, limit + 1));
    }
    bytes.resize(used);
    return 0;
}

}  // namespace

Descriptor open_regular_file(const std::string& path, int flags, std::size_t& size) {
    Descriptor file(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!file.valid()) return file;
    struct stat status {};
    const int error = ::fstat(file.get(), &status) != 0 ? errno : refusal_of(status);
    if (error != 0) {
        file.close();
        errno = error;
        return file;
    }
    size = static_cast<std::size_t>(status.st_size);
    return file;
}

FileBytes read_regular_file(const std::string& path, std::size_t limit) {
    std::size_t size = 0;
    const Descriptor file = open_regular_file(path, O_RDONLY, size);
    if (!file.valid()) return {errno, {}};
    if (size > limit) return {EFBIG, {}};
    FileBytes content;
    content.error = read_to_end(file.get(), content.bytes, size, limit);
    if (content.error != 0) content.bytes.clear();
    return content;
}

std::string file_error_text(int error) {
    switch (error) {
        case EINVAL:
            return "not a regular file";
        case EISDIR:
            return "a folder, not a regular file";
        case EFBIG:
            return "too large to be read";
        default:
            return std::strerror(error);
    }
}

long read_into(int fd, char* buffer, std::size_t size) {
    std::size_t used = 0;
    while (used < size) {
        const ssize_t got = ::read(fd, buffer + used, size - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    return static_cast<long>(used);
}

long read_from_start(int fd, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, size, 0);
        if (got >= 0 || errno != EINTR) return static_cast<long>(got);
    }
}

bool append_range(int fd, std::size_t offset, std::size_t count, std::string& bytes) {
    const std::size_t start = bytes.size();
    bytes.resize(start + count);
    std::size_t used = 0;
    while (used < count) {
        const ssize_t got = ::pread(fd, bytes.data() + start + used, count - used,
                                    static_cast<off_t>(offset + used));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got == 0) errno = 0;
            bytes.resize(start);
            return false;
        }
        used += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace movira::platform
