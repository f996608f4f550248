#pragma once

#include <QDBusConnection>

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "ui/notice.h"

namespace movira::ui {

// Notices as the desktop's notifications (org.freedesktop.Notifications on the session bus),
// each with its action, the limit spent as critical. Every call is asynchronous: a daemon
// that is slow to answer never holds the event loop. A notice the service does not take (no
// owner of the name, an error, no answer in time, no bus) is given back by failed().
class DesktopNotices final : public Notifier {
    Q_OBJECT

public:
    // The bus is asked for at the first notice, so that a start spends nothing on it.
    explicit DesktopNotices(std::function<QDBusConnection()> session_bus,
                            QObject* parent = nullptr);

    void show(const Notice& notice) override;

signals:
    void failed(const movira::ui::Notice& notice);

private Q_SLOTS:
    void on_action_invoked(uint id, const QString& key);
    void on_closed(uint id, uint reason);

private:
    // The bus, connected once, with the service's signals followed; nothing without one.
    const QDBusConnection* bus();

    const std::function<QDBusConnection()> session_bus_;
    std::optional<QDBusConnection> bus_;
    // The notifications still shown, by the service's id.
    std::map<uint, NoticeAction> shown_;
    // Notify calls not answered yet, and the ids clicked meanwhile: a click can be read
    // before the answer that gives its id. Forgotten once every call is answered.
    int unanswered_ = 0;
    std::set<uint> clicked_early_;
};

}  // namespace movira::ui
