#pragma once

#include <QAbstractNativeEventFilter>
#include <QDBusConnection>
#include <QObject>

class QDBusServiceWatcher;

namespace movira::ui {

// Says when a notification area may have come or gone, so that whether there is one is asked
// only then: Qt's answer (QSystemTrayIcon::isSystemTrayAvailable) makes a platform tray icon
// each time, and on a StatusNotifierItem desktop opens a new bus connection for it.
//
// A StatusNotifierItem host comes and goes with the owner of org.kde.StatusNotifierWatcher on
// the session bus. An XEmbed tray announces itself with a client message to the root window,
// and goes with its window, whose destruction Qt's X connection is told of once Qt has found
// it; any client message or window destruction counts, since both are rare.
class TrayHostNotices final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit TrayHostNotices(const QDBusConnection& session_bus);
    ~TrayHostNotices() override;

    bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

signals:
    // Once for a burst of notices, at the event loop's next turn.
    void may_have_changed();

private:
    void note();

    QDBusServiceWatcher* watcher_;
    bool noted_ = false;
};

}  // namespace movira::ui
