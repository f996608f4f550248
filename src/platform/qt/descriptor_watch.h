#pragma once

#include <QSocketNotifier>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/descriptor.h"

namespace movira::platform {

// The program's own descriptors (the dial-up watch's notices, the single-instance socket, the
// termination signals) waited on by Qt's event loop through one epoll descriptor: the loop's
// poll() then holds one descriptor of ours, not one for each, and an idle wake-up looks at
// fewer. Level-triggered, as a QSocketNotifier is: a descriptor left readable is told again at
// the loop's next turn. Ready descriptors are told with the loop's other socket notifiers,
// before the timers of the same wake-up. Without epoll each descriptor gets a notifier of its
// own, as before.
class DescriptorWatch final {
public:
    DescriptorWatch();
    DescriptorWatch(const DescriptorWatch&) = delete;
    DescriptorWatch& operator=(const DescriptorWatch&) = delete;

    // `readable` runs on the event loop whenever `descriptor` can be read, until remove(),
    // which must come before the descriptor is closed.
    void add(int descriptor, std::function<void()> readable);
    // Also from inside a `readable`: a descriptor removed then is not told in that wake-up.
    void remove(int descriptor);

private:
    struct Watched {
        int descriptor;
        std::uint64_t key;  // never reused, so a descriptor number added again is a new one
        std::function<void()> readable;
        std::unique_ptr<QSocketNotifier> own;  // only where epoll could not take it
    };

    void tell_ready();

    Descriptor epoll_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<Watched> watched_;
    std::uint64_t next_key_ = 0;
};

}  // namespace movira::platform
