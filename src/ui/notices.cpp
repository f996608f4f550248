#include "ui/notices.h"

namespace movira::ui {

Notices::Notices(std::function<QDBusConnection()> session_bus, QObject* parent)
    : Notifier(parent), desktop_(std::move(session_bus)) {
    connect(&desktop_, &DesktopNotices::failed, &windows_, &WindowNotices::show);
    connect(&desktop_, &Notifier::action_taken, this, &Notifier::action_taken);
    connect(&windows_, &Notifier::action_taken, this, &Notifier::action_taken);
}

void Notices::show(const Notice& notice) { desktop_.show(notice); }

}  // namespace movira::ui
