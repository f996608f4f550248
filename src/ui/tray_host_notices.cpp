#include "ui/tray_host_notices.h"

#include <QCoreApplication>
#include <QDBusServiceWatcher>
#include <QTimer>

#include <cstdint>
#include <utility>

namespace movira::ui {

namespace {

// X protocol event codes, the low seven bits of an event's first byte.
constexpr std::uint8_t kDestroyNotify = 17;
constexpr std::uint8_t kClientMessage = 33;

}  // namespace

TrayHostNotices::TrayHostNotices(const QDBusConnection& session_bus)
    : watcher_(new QDBusServiceWatcher(QStringLiteral("org.kde.StatusNotifierWatcher"), session_bus,
                                       QDBusServiceWatcher::WatchForOwnerChange, this)) {
    connect(watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this, &TrayHostNotices::note);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TrayHostNotices::~TrayHostNotices() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TrayHostNotices::nativeEventFilter(const QByteArray& event_type, void* message,
                                        qintptr* /*result*/) {
    if (event_type != "xcb_generic_event_t") return false;
    const std::uint8_t code = *static_cast<const std::uint8_t*>(message) & 0x7f;
    if (code == kClientMessage || code == kDestroyNotify) note();
    return false;  // Qt goes on handling every event
}

void TrayHostNotices::note() {
    if (std::exchange(noted_, true)) return;
    QTimer::singleShot(0, this, [this] {
        noted_ = false;
        emit may_have_changed();
    });
}

}  // namespace movira::ui
