#include "storage/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/descriptor.h"
#include "platform/regular_file.h"
#include "platform/warn.h"

namespace movira::storage {

namespace {

using platform::Descriptor;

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

std::string name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes the rename itself survive a crash. Some file systems cannot sync a directory;
// the new file is whole either way, so a failure here is no failure of the write.
void sync_directory(const std::string& directory) {
    Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
}

// The new file takes the old one's mode and owner, as lstat sees the old one: never those
// of a file that a link planted in its place leads to. This is a courtesy, not a condition:
// a file system without permissions (a FAT stick) refuses both, and the write must still
// go through. Only root can hand a file to another owner, and only root needs to. Each is
// set only where the new file differs: for the program's own file, neither.
void take_over_attributes(int fd, const std::string& path) {
    struct stat old_file {};
    if (::lstat(path.c_str(), &old_file) != 0 || !S_ISREG(old_file.st_mode)) return;
    struct stat new_file {};
    const bool known = ::fstat(fd, &new_file) == 0;
    const mode_t mode = old_file.st_mode & 07777;
    if ((!known || (new_file.st_mode & 07777) != mode) && ::fchmod(fd, mode) != 0) return;
    if (known && new_file.st_uid == old_file.st_uid && new_file.st_gid == old_file.st_gid) return;
    const int owner_result = ::fchown(fd, old_file.st_uid, old_file.st_gid);
    static_cast<void>(owner_result);
}

constexpr std::string_view temporary_marker = ".tmp.";
constexpr std::size_t temporary_suffix_length = 6;
constexpr std::string_view suffix_alphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string random_suffix() {
    static unsigned counter = 0;  // another name at each attempt even where getrandom fails
    unsigned char noise[temporary_suffix_length] = {};
    [[maybe_unused]] const ssize_t got = ::getrandom(noise, sizeof noise, GRND_NONBLOCK);
    ++counter;
    std::string suffix;
    for (std::size_t i = 0; i < temporary_suffix_length; ++i) {
        const unsigned mixed = noise[i] + (i == 0 ? counter : 0);
        suffix += suffix_alphabet[mixed % suffix_alphabet.size()];
    }
    return suffix;
}

// A new file "<path>.tmp.XXXXXX" beside path, under a name no other writer holds, created
// as open() creates any new file (mode 0666 less the umask), and locked while it is written,
// so that a starting copy's clean-up leaves it alone.
struct Temporary {
    std::string path;
    int fd = -1;
};

Temporary create_temporary(const std::string& path) {
    constexpr int attempts = 16;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        std::string name = path + std::string(temporary_marker) + random_suffix();
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            return {std::move(name), fd};
        }
        if (errno != EEXIST) break;
    }
    return {};
}

bool is_temporary_of(std::string_view entry, std::string_view name) {
    if (!entry.starts_with(name)) return false;
    entry.remove_prefix(name.size());
    // ".tmp" alone is the fixed name that older versions used.
    if (entry == temporary_marker.substr(0, temporary_marker.size() - 1)) return true;
    if (!entry.starts_with(temporary_marker)) return false;
    entry.remove_prefix(temporary_marker.size());
    return entry.size() == temporary_suffix_length &&
           entry.find_first_not_of(suffix_alphabet) == std::string_view::npos;
}

// A leftover is removed only when it is a regular file of ours that no writer holds locked.
void remove_if_abandoned(int directory, const char* entry) {
    Descriptor file(
        ::openat(directory, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) return;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid())
        return;
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return;
    ::unlinkat(directory, entry, 0);
}

bool ends_with_line_break(int fd, std::size_t size) {
    char last = '\n';
    return size == 0 || (::pread(fd, &last, 1, static_cast<off_t>(size - 1)) == 1 && last == '\n');
}

}  // namespace

FileContent read_whole_file(const std::string& path) {
    platform::FileBytes file = platform::read_regular_file(path, max_file_size);
    if (file.error == ENOENT) return {FileState::missing, {}};
    if (file.error != 0) return {FileState::unreadable, {}, file.error};
    return {FileState::present, std::move(file.bytes)};
}

WriteTarget write_target(const std::string& path) {
    struct stat name {};
    if (::lstat(path.c_str(), &name) != 0 || !S_ISLNK(name.st_mode)) return {path, {}};
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return {{}, "a link that leads nowhere"};
    struct stat target {};
    if (::lstat(resolved, &target) != 0 || !S_ISREG(target.st_mode)) {
        return {{}, "a link to something that is not a file"};
    }
    if (target.st_uid != ::geteuid()) return {{}, "a link to a file of another user"};
    return {resolved, {}};
}

bool refuse_to_write(const std::string& path, std::string_view why) {
    platform::warn("not writing " + path + ", " + std::string(why));
    errno = 0;
    return false;
}

bool replace_file(const std::string& path, std::string_view bytes) {
    const Temporary temporary = create_temporary(path);
    if (temporary.fd < 0) return false;
    Descriptor file(temporary.fd);
    take_over_attributes(file.get(), path);
    // Renamed while still open, so that the lock holds until the name is gone.
    const bool replaced = write_all(file.get(), bytes) && ::fsync(file.get()) == 0 &&
                          ::rename(temporary.path.c_str(), path.c_str()) == 0;
    if (!replaced) {
        const int error = errno;
        ::unlink(temporary.path.c_str());
        errno = error;
        return false;
    }
    if (!file.close()) return false;
    sync_directory(directory_of(path));
    return true;
}

void remove_leftover_temporaries(const std::string& path) {
    const WriteTarget target = write_target(path);
    if (!target.refused.empty()) return;
    DIR* listing = ::opendir(directory_of(target.path).c_str());
    if (listing == nullptr) return;
    const std::string name = name_of(target.path);
    while (const dirent* entry = ::readdir(listing)) {
        if (is_temporary_of(entry->d_name, name))
            remove_if_abandoned(::dirfd(listing), entry->d_name);
    }
    ::closedir(listing);
}

bool append_lines(const std::string& link_or_path, std::string_view header,
                  std::string_view lines) {
    const WriteTarget target = write_target(link_or_path);
    if (!target.refused.empty()) return refuse_to_write(link_or_path, target.refused);
    const std::string& path = target.path;
    const bool existed = ::access(path.c_str(), F_OK) == 0;
    std::size_t size = 0;
    Descriptor file = platform::open_regular_file(path, O_RDWR | O_APPEND | O_CREAT, size);
    if (!file.valid() && (errno == EINVAL || errno == EISDIR))
        return refuse_to_write(path, platform::file_error_text(errno));
    if (!file.valid()) return false;
    std::string bytes;
    if (size == 0) bytes = header;
    if (!ends_with_line_break(file.get(), size)) bytes = "\n";
    bytes += lines;
    // One write: O_APPEND puts it past whatever is there, whole, however the program ends.
    const bool written = write_all(file.get(), bytes) && ::fsync(file.get()) == 0;
    if (!existed) sync_directory(directory_of(path));
    return file.close() && written;
}

std::string file_tail(const std::string& path, std::size_t limit) {
    std::size_t size = 0;
    const Descriptor file = platform::open_regular_file(path, O_RDONLY, size);
    if (!file.valid()) return {};
    const std::size_t from = size > limit ? size - limit : 0;
    std::string bytes(size - from, '\0');
    const ssize_t got = ::pread(file.get(), bytes.data(), bytes.size(), static_cast<off_t>(from));
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

}  // namespace movira::storage
