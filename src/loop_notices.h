#pragma once

#include <QObject>

#include "dialup/change_notices.h"

namespace movira {

// The dial-up watch's kernel notices taken by the event loop as they come, so that an idle
// tick asks the kernel nothing: the loop's own poll() waits on their descriptors too. Ready
// descriptors are taken before the timers of the same wake-up, so a notice that came before a
// tick is told at that tick, as the watch's own poll() would have told it.
class LoopNotices final : public QObject {
public:
    explicit LoopNotices(dialup::ChangeNotices& notices);
};

}  // namespace movira
