#include "platform/file_write_notices.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

namespace movira::platform {

std::unique_ptr<FileWriteNotices> FileWriteNotices::open(const std::string& folder,
                                                         std::string name) {
    const int inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify < 0) return nullptr;
    // A replacement renames onto the name; an editor that writes in place closes it.
    if (inotify_add_watch(inotify, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_ONLYDIR) < 0) {
        close_descriptor(inotify);
        return nullptr;
    }
    return std::make_unique<FileWriteNotices>(inotify, std::move(name));
}

bool FileWriteNotices::take() {
    alignas(inotify_event) std::array<char, 4096> buffer;
    bool concerned = false;
    for (;;) {
        const ssize_t got = read(inotify_.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return concerned;
        for (ssize_t at = 0; at < got;) {
            inotify_event event;
            std::memcpy(&event, buffer.data() + at, sizeof event);
            const char* name = buffer.data() + at + sizeof event;
            at += static_cast<ssize_t>(sizeof event + event.len);
            if ((event.mask & IN_Q_OVERFLOW) != 0) concerned = true;  // notices were lost
            else if (event.len != 0 && std::string_view(name, strnlen(name, event.len)) == name_)
                concerned = true;
        }
    }
}

}  // namespace movira::platform
