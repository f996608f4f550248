#include "platform/user_instance.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/descriptor.h"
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
std::optional<sockaddr_un> address_of(const QByteArray& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), path.size());
    return address;
}

const sockaddr* as_generic(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}

// Bound, for this user alone, and listening at `path`.
bool listen_inside(int socket, const QByteArray& path) {
    const std::optional<sockaddr_un> address = address_of(path);
    return address && ::bind(socket, as_generic(*address), sizeof *address) == 0 &&
           ::chmod(path.constData(), 0600) == 0 && ::listen(socket, queued_requests) == 0;
}

// The socket is made in a fresh 0700 directory and only then moved to `path`, so no other
// user can reach it before its mode is 0600. The move replaces the socket file of a killed
// copy; the caller holds the lock, so that file is no live copy's.
bool listen_privately(int socket, const QByteArray& path) {
    QByteArray directory = path + ".XXXXXX";
    if (::mkdtemp(directory.data()) == nullptr) return false;
    const QByteArray inside = directory + "/s";
    const bool listening =
        listen_inside(socket, inside) && ::rename(inside.constData(), path.constData()) == 0;
    // The cause of a failure is kept for the caller's warning, past the clearing up.
    const int error = errno;
    // Both fail only when there is nothing to remove; a leftover would harm nothing.
    if (!listening) ::unlink(inside.constData());
    ::rmdir(directory.constData());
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

UserInstance::UserInstance(const std::string& folder, DescriptorWatch& watch)
    : folder_(folder),
      watch_(watch),
      socket_path_(QFile::decodeName(QByteArray::fromStdString(folder + "/movira.socket"))) {
    if (folder.empty()) return;
    lock_.emplace(QFile::decodeName(QByteArray::fromStdString(folder + "/movira.lock")));
    // Only a dead owner makes the lock stale, never its age: the program runs for weeks.
    lock_->setStaleLockTime(0);
}

UserInstance::~UserInstance() { release(); }

bool UserInstance::claim() {
    // A folder that cannot hold the lock must not keep the meter from running.
    if (!lock_) {
        warn("no folder for the single-instance lock; a second copy would not be stopped");
        return true;
    }
    if (lock_->tryLock(0)) {
        listen();
        return true;
    }
    if (lock_->error() != QLockFile::LockFailedError) {
        warn("cannot take the single-instance lock in " + folder_ +
             "; a second copy would not be stopped");
        return true;
    }
    ask_running_copy();
    return false;
}

void UserInstance::release() {
    if (listener_ >= 0) {
        watch_.remove(listener_);
        // Removed while the lock is still ours, so it cannot be a newer copy's socket.
        QFile::remove(socket_path_);
        close_descriptor(listener_);
        listener_ = -1;
    }
    if (lock_) lock_->unlock();
}

// Without the socket the meter still runs; later starts then end without showing it.
void UserInstance::listen() {
    const QByteArray path = QFile::encodeName(socket_path_);
    // A socket no second start could address is not worth making.
    if (!address_of(path)) {
        warn("the single-instance socket's path is too long: " + path.toStdString());
        return;
    }
    Descriptor socket = local_socket(SOCK_NONBLOCK);
    if (!socket.valid() || !listen_privately(socket.get(), path)) {
        warn("cannot listen on the single-instance socket " + path.toStdString(), errno);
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
void UserInstance::ask_running_copy() const {
    const std::optional<sockaddr_un> address = address_of(QFile::encodeName(socket_path_));
    if (!address) return;
    const Descriptor socket = local_socket(0);
    // A blocking connection waits for room in a full queue only this long.
    if (!socket.valid() || ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &room_timeout,
                                        sizeof room_timeout) != 0)
        return;
    if (!connect_to(socket.get(), *address)) return;
    const char byte = 1;
    // Without MSG_NOSIGNAL a copy that has already closed its end would kill this one.
    while (::send(socket.get(), &byte, 1, MSG_NOSIGNAL) < 0 && errno == EINTR) {}
}

}  // namespace movira::platform
