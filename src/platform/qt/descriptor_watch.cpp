#include "platform/qt/descriptor_watch.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <utility>

#include <sys/epoll.h>

#include "platform/warn.h"

namespace movira::platform {

DescriptorWatch::DescriptorWatch() : epoll_(::epoll_create1(EPOLL_CLOEXEC)) {
    if (!epoll_.valid()) {
        warn("cannot make an epoll descriptor; each descriptor is polled on its own", errno);
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(epoll_.get(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { tell_ready(); });
}

void DescriptorWatch::add(int descriptor, std::function<void()> readable) {
    Watched& added = watched_.emplace_back(descriptor, next_key_++, std::move(readable), nullptr);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = added.key;
    if (epoll_.valid() && ::epoll_ctl(epoll_.get(), EPOLL_CTL_ADD, descriptor, &event) == 0) return;
    added.own = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    QObject::connect(added.own.get(), &QSocketNotifier::activated, added.own.get(), added.readable);
}

void DescriptorWatch::remove(int descriptor) {
    const auto found = std::ranges::find(watched_, descriptor, &Watched::descriptor);
    if (found == watched_.end()) return;
    if (!found->own) ::epoll_ctl(epoll_.get(), EPOLL_CTL_DEL, descriptor, nullptr);
    watched_.erase(found);
}

void DescriptorWatch::tell_ready() {
    // More ready than this are told at the next turn: the epoll descriptor stays readable.
    epoll_event ready[8];
    const int count = ::epoll_wait(epoll_.get(), ready, int(std::size(ready)), 0);
    for (int i = 0; i < count; ++i) {
        const auto found = std::ranges::find(watched_, ready[i].data.u64, &Watched::key);
        if (found == watched_.end()) continue;  // removed by one told before it
        // A copy: the call may remove its own entry, or others, from under it.
        const std::function<void()> readable = found->readable;
        readable();
    }
}

}  // namespace movira::platform
