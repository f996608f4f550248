#include "platform/qt/user_instance.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/regular_file.h"
#include "platform/warn.h"

namespace movira::platform {

namespace {

// Requests the running copy has not taken yet; a start beyond them waits for room.
constexpr int queued_requests = 4;
// How long that wait lasts: a copy that hangs must not hang every later start with it.
constexpr timeval room_timeout{0, 500'000};

// A local stream socket, closed however the function that made it ends.
Descriptor local_socket(int flags) {
    return Descriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0));
}

// The address of a socket file; nothing when the path does not fit in one.
std::optional<sockaddr_un> address_of(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) return std::nullopt;
    path.copy(address.sun_path, path.size());
    return address;
}

// Opened as any data file is, never through a link and never waiting; made when missing and
// never removed, since a lock file removed under a waiting copy would no longer be the one
// the next start locks.
Descriptor open_lock(const std::string& files_folder) {
    std::size_t size = 0;
    return open_regular_file(files_folder + "/.movira.lock", O_RDWR | O_CREAT | O_NOFOLLOW, size);
}

// "movira-<device>-<inode>.socket": every start on one data folder opens the same lock file.
std::string socket_name(int lock) {
    struct stat status {};
    if (lock < 0 || ::fstat(lock, &status) != 0) return "movira.socket";
    char name[64];
    std::snprintf(name, sizeof name, "movira-%llx-%llx.socket",
                  static_cast<unsigned long long>(status.st_dev),
                  static_cast<unsigned long long>(status.st_ino));
    return name;
}

const sockaddr* as_generic(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}

// Bound, for this user alone, and listening at `path`.
bool listen_inside(int socket, const std::string& path) {
    const std::optional<sockaddr_un> address = address_of(path);
    return address && ::bind(socket, as_generic(*address), sizeof *address) == 0 &&
           ::chmod(path.c_str(), 0600) == 0 && ::listen(socket, queued_requests) == 0;
}

// The socket is made in a fresh 0700 directory and only then moved to `path`, so no other
// user can reach it before its mode is 0600. The move replaces the socket file of a killed
// copy; the caller holds the lock that the name is made from, so that file is no live copy's.
bool listen_privately(int socket, const std::string& path) {
    std::string directory = path + ".XXXXXX";
    if (::mkdtemp(directory.data()) == nullptr) return false;
    const std::string inside = directory + "/s";
    const bool listening =
        listen_inside(socket, inside) && ::rename(inside.c_str(), path.c_str()) == 0;
    // The cause of a failure is kept for the caller's warning, past the clearing up.
    const int error = errno;
    // Both fail only when there is nothing to remove; a leftover would harm nothing.
    if (!listening) ::unlink(inside.c_str());
    ::rmdir(directory.c_str());
    errno = error;
    return listening;
}

// A connection that a signal interrupted is still unconnected and can be tried again.
bool connect_to(int socket, const sockaddr_un& address) {
    while (::connect(socket, as_generic(address), sizeof address) != 0)
        if (errno != EINTR) return false;
    return true;
}

}  // namespace

UserInstance::UserInstance(const std::string& files_folder, const std::string& socket_folder,
                           DescriptorWatch& watch)
    : files_folder_(files_folder),
      socket_folder_(socket_folder),
      watch_(watch),
      lock_(open_lock(files_folder)),
      socket_path_(socket_folder.empty() ? "" : socket_folder + "/" + socket_name(lock_.get())) {}

UserInstance::~UserInstance() { release(); }

bool UserInstance::claim() {
    // A folder that cannot hold the lock (a read-only medium) must not keep the meter from
    // running.
    if (!lock_.valid()) {
        warn("cannot open the single-instance lock in " + files_folder_ +
                 "; a second copy would not be stopped",
             errno);
        return true;
    }
    if (::flock(lock_.get(), LOCK_EX | LOCK_NB) == 0) {
        listen();
        return true;
    }
    if (errno != EWOULDBLOCK) {
        warn("cannot take the single-instance lock in " + files_folder_ +
                 "; a second copy would not be stopped",
             errno);
        return true;
    }
    // Said either way: the copy of another session (su, ssh, cron) cannot be shown.
    const std::string running = "another copy meters the files in " + files_folder_;
    warn(ask_running_copy() ? running + "; it is asked to show its window"
                            : running + ", and it could not be asked to show its window");
    return false;
}

void UserInstance::release() {
    if (listener_ >= 0) {
        watch_.remove(listener_);
        // Removed while the lock is still ours, so it cannot be a newer copy's socket.
        ::unlink(socket_path_.c_str());
        close_descriptor(listener_);
        listener_ = -1;
    }
    if (lock_.valid()) ::flock(lock_.get(), LOCK_UN);
}

// Without the socket the meter still runs; later starts then end without showing it.
void UserInstance::listen() {
    // instance_folder() has said why there is none.
    if (socket_folder_.empty()) return;
    // A socket no second start could address is not worth making.
    if (!address_of(socket_path_)) {
        warn("the single-instance socket's path is too long: " + socket_path_);
        return;
    }
    Descriptor socket = local_socket(SOCK_NONBLOCK);
    if (!socket.valid() || !listen_privately(socket.get(), socket_path_)) {
        warn("cannot listen on the single-instance socket " + socket_path_, errno);
        return;
    }
    listener_ = socket.release();
    watch_.add(listener_, [this] { answer_requests(); });
}

// Each connection is one request; the byte in it needs no reading.
void UserInstance::answer_requests() {
    for (;;) {
        const int peer = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer >= 0) {
            close_descriptor(peer);
            emit show_requested();
        } else if (errno != EINTR && errno != ECONNABORTED) {
            return;  // none left (EAGAIN), or one to take on the next notification
        }
    }
}

// Connecting and one byte are the whole request; a copy still starting up simply misses it.
// True when the request went out.
bool UserInstance::ask_running_copy() const {
    const std::optional<sockaddr_un> address = address_of(socket_path_);
    if (!address) return false;
    const Descriptor socket = local_socket(0);
    // A blocking connection waits for room in a full queue only this long.
    if (!socket.valid() || ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &room_timeout,
                                        sizeof room_timeout) != 0)
        return false;
    if (!connect_to(socket.get(), *address)) return false;
    const char byte = 1;
    // Without MSG_NOSIGNAL a copy that has already closed its end would kill this one.
    for (;;) {
        if (::send(socket.get(), &byte, 1, MSG_NOSIGNAL) == 1) return true;
        if (errno != EINTR) return false;
    }
}

}  // namespace movira::platform
