#include "loop_notices.h"

#include <QSocketNotifier>

namespace movira {

LoopNotices::LoopNotices(dialup::ChangeNotices& notices) {
    for (const int descriptor : notices.hand_to_loop()) {
        auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this,
                [&notices, descriptor] { notices.arrived(descriptor); });
    }
}

}  // namespace movira
