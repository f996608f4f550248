#pragma once

#include <array>

#include "dialup/change_notices.h"
#include "platform/qt/descriptor_watch.h"

namespace movira {

// The dial-up watch's kernel notices taken by the event loop as they come, so that an idle
// tick asks the kernel nothing: the loop waits on their descriptors too, through the
// program's one epoll descriptor. Ready descriptors are taken before the timers of the same
// wake-up, so a notice that came before a tick is told at that tick, as the watch's own
// poll() would have told it.
class LoopNotices final {
public:
    LoopNotices(dialup::ChangeNotices& notices, platform::DescriptorWatch& watch);
    ~LoopNotices();
    LoopNotices(const LoopNotices&) = delete;
    LoopNotices& operator=(const LoopNotices&) = delete;

private:
    platform::DescriptorWatch& watch_;
    const std::array<int, 2> descriptors_;
};

}  // namespace movira
