#include "program/loop_notices.h"

namespace movira {

LoopNotices::LoopNotices(dialup::ChangeNotices& notices, platform::DescriptorWatch& watch)
    : watch_(watch), descriptors_(notices.hand_to_loop()) {
    for (const int descriptor : descriptors_)
        watch_.add(descriptor, [&notices, descriptor] { notices.arrived(descriptor); });
}

LoopNotices::~LoopNotices() {
    for (const int descriptor : descriptors_) watch_.remove(descriptor);
}

}  // namespace movira
