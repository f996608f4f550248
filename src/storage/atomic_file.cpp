#include "storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace movira::storage {

namespace {

// Closes the descriptor however the function it belongs to ends.
class Descriptor final {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // The last close reports errors that a delayed write met (NFS, a full disk).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool read_all(int fd, std::string& bytes, std::size_t size_hint) {
    bytes.resize(size_hint + 1);  // one byte more, to see the end in the same call
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() > max_file_size) return false;
            bytes.resize(bytes.size() * 2);
        }
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    if (used > max_file_size) return false;
    bytes.resize(used);
    return true;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

std::string directory_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself survive a crash. Some file systems cannot sync a directory;
// the new file is whole either way, so a failure here is no failure of the write.
void sync_directory(const std::string& directory) {
    Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
}

// The new file takes the old one's mode and owner. This is a courtesy, not a condition:
// a file system without permissions (a FAT stick) refuses both, and the write must still
// go through. Only root can hand a file to another owner, and only root needs to.
void take_over_attributes(int fd, const std::string& path) {
    struct stat old_file {};
    if (::stat(path.c_str(), &old_file) != 0) return;
    if (::fchmod(fd, old_file.st_mode & 07777) != 0) return;
    const int owner_result = ::fchown(fd, old_file.st_uid, old_file.st_gid);
    static_cast<void>(owner_result);
}

bool write_temporary(const std::string& temporary, const std::string& path, std::string_view bytes) {
    // A temporary left by a crash is taken away first; O_EXCL with O_NOFOLLOW then makes sure
    // that no link planted there redirects the write.
    ::unlink(temporary.c_str());
    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file.valid()) return false;
    take_over_attributes(file.get(), path);
    const bool written = write_all(file.get(), bytes) && ::fsync(file.get()) == 0;
    return file.close() && written;
}

}  // namespace

FileContent read_whole_file(const std::string& path) {
    // O_NONBLOCK: opening a pipe must not wait for a writer.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) return {errno == ENOENT ? FileState::missing : FileState::unreadable, {}};
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return {FileState::unreadable, {}};
    const auto size = static_cast<std::size_t>(status.st_size);
    FileContent content{FileState::present, {}};
    if (size > max_file_size || !read_all(file.get(), content.bytes, size)) return {FileState::unreadable, {}};
    return content;
}

bool replace_file(const std::string& path, std::string_view bytes) {
    const std::string temporary = path + ".tmp";
    if (!write_temporary(temporary, path, bytes) || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    sync_directory(directory_of(path));
    return true;
}

}  // namespace movira::storage
