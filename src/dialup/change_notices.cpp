#include "dialup/change_notices.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace movira::dialup {

namespace {

// A name appearing, going, being rewritten or changing its permissions; the folder itself
// going or changing its permissions. Reads by the scan (IN_ACCESS, IN_OPEN) are not asked
// for, so a scan never notifies itself.
constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                        IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF |
                                        IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;

// The folder of a path below the root, "." for one at the root.
std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string name_of(const std::string& path) { return std::string(base_name(path)); }

}  // namespace

std::unique_ptr<ChangeNotices> ChangeNotices::open(const RootFiles& files) {
    const int inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify < 0) return nullptr;
    const int netlink = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK;
    if (netlink < 0 ||
        bind(netlink, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        platform::close_descriptor(inotify);
        if (netlink >= 0) platform::close_descriptor(netlink);
        return nullptr;
    }
    return std::make_unique<ChangeNotices>(files, inotify, netlink);
}

ChangeNotices::ChangeNotices(const RootFiles& files, int inotify, int netlink)
    : files_(files), inotify_(inotify), netlink_(netlink) {}

bool ChangeNotices::follow(const TouchedPaths& touched) {
    std::map<std::string, Interest> wanted;
    for (const auto& file : touched.files) wanted[folder_of(file)].names.insert(name_of(file));
    for (const auto& folder : touched.folders) {
        wanted[folder].ppp_names = true;
        wanted[folder_of(folder)].names.insert(name_of(folder));  // the folder coming or going
    }
    for (auto it = watch_of_folder_.begin(); it != watch_of_folder_.end();) {
        if (wanted.contains(it->first)) {
            ++it;
            continue;
        }
        inotify_rm_watch(inotify_.get(), it->second);
        interest_of_watch_.erase(it->second);
        it = watch_of_folder_.erase(it);
    }
    bool added = false;
    for (auto& [folder, interest] : wanted) {
        if (const auto known = watch_of_folder_.find(folder); known != watch_of_folder_.end()) {
            interest_of_watch_[known->second] = std::move(interest);
            continue;
        }
        // A folder that is not there cannot be watched; its parent's notice of it coming,
        // when the parent is followed, brings the next scan.
        const int watch =
            inotify_add_watch(inotify_.get(), files_.full_path(folder).c_str(), kFolderEvents);
        if (watch < 0) continue;
        watch_of_folder_[folder] = watch;
        interest_of_watch_[watch] = std::move(interest);
        added = true;
    }
    return added;
}

Notice ChangeNotices::changed() {
    if (loop_watches_) return std::exchange(arrived_, Notice::none);
    std::array<pollfd, 2> descriptors{{{inotify_.get(), POLLIN, 0}, {netlink_.get(), POLLIN, 0}}};
    if (poll(descriptors.data(), descriptors.size(), 0) <= 0) return Notice::none;
    return take(descriptors[0].revents != 0, descriptors[1].revents != 0);
}

std::array<int, 2> ChangeNotices::hand_to_loop() {
    loop_watches_ = true;
    return {inotify_.get(), netlink_.get()};
}

void ChangeNotices::arrived(int descriptor) {
    arrived_ = std::max(arrived_, take(descriptor == inotify_.get(), descriptor == netlink_.get()));
}

Notice ChangeNotices::take(bool files_ready, bool links_ready) {
    const Notice files = files_ready ? read_file_notices() : Notice::none;
    const bool links = links_ready && drain_link_notices();
    return links ? std::max(files, Notice::links) : files;
}

Notice ChangeNotices::read_file_notices() {
    alignas(inotify_event) std::array<char, 4096> buffer;
    Notice changed = Notice::none;
    const auto raise = [&changed](Notice notice) { changed = std::max(changed, notice); };
    for (;;) {
        const ssize_t got = read(inotify_.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return changed;
        for (ssize_t at = 0; at < got;) {
            inotify_event event;
            std::memcpy(&event, buffer.data() + at, sizeof event);
            const std::string_view name(
                buffer.data() + at + sizeof event,
                event.len == 0 ? 0 : std::strlen(buffer.data() + at + sizeof event));
            at += static_cast<ssize_t>(sizeof event + event.len);
            if ((event.mask & IN_Q_OVERFLOW) != 0) {
                raise(Notice::files);  // notices were lost
                continue;
            }
            // A watch that follow() took away still sends its last notice.
            const auto interest = interest_of_watch_.find(event.wd);
            if (interest == interest_of_watch_.end()) continue;
            if ((event.mask & IN_IGNORED) != 0) {
                // The folder went: forget the watch, so the next follow() adds it again.
                for (auto it = watch_of_folder_.begin(); it != watch_of_folder_.end(); ++it)
                    if (it->second == event.wd) {
                        watch_of_folder_.erase(it);
                        break;
                    }
                interest_of_watch_.erase(interest);
                raise(Notice::files);
                continue;
            }
            if (interest->second.ppp_names && name.starts_with("ppp")) raise(Notice::links);
            // A notice about the folder itself carries no name.
            else if (name.empty() || interest->second.names.contains(name)) raise(Notice::files);
        }
    }
}

bool ChangeNotices::drain_link_notices() {
    std::array<char, 8192> buffer;
    bool changed = false;
    for (;;) {
        const ssize_t got = recv(netlink_.get(), buffer.data(), buffer.size(), 0);
        if (got < 0 && errno == EINTR) continue;
        // ENOBUFS: the kernel dropped notices; something changed.
        if (got < 0 && errno == ENOBUFS) {
            changed = true;
            continue;
        }
        if (got <= 0) return changed;
        changed = true;  // every message of the link group is about an interface
    }
}

}  // namespace movira::dialup
