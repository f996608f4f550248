#include "ui/desktop_notices.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace movira::ui {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
constexpr char desktop_id[] = "io.github.movira.Movira";

// Long enough for a daemon the bus starts on demand; a hung one gives way to the window.
constexpr int answer_ms = 5000;

// Urgency levels of the notification protocol.
constexpr uchar normal_urgency = 1;
constexpr uchar critical_urgency = 2;

QDBusMessage notify_call(const Notice& notice) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    // "default" is a click on the notification itself; the second pair is its button.
    const QStringList actions = {QStringLiteral("default"), notice_action_caption(notice.action),
                                 QStringLiteral("open"), notice_action_caption(notice.action)};
    const QVariantMap hints = {
        {QStringLiteral("urgency"),
         QVariant::fromValue(notice.critical ? critical_urgency : normal_urgency)},
        {QStringLiteral("desktop-entry"), QString::fromLatin1(desktop_id)},
    };
    call << QStringLiteral("Мовира") << uint(0) << QString::fromLatin1(desktop_id) << notice.title
         << notice.text << actions << hints << int(-1);
    return call;
}

}  // namespace

DesktopNotices::DesktopNotices(std::function<QDBusConnection()> session_bus, QObject* parent)
    : Notifier(parent), session_bus_(std::move(session_bus)) {}

const QDBusConnection* DesktopNotices::bus() {
    if (!bus_) {
        bus_ = session_bus_();
        // No sender named: naming the service would make Qt ask the bus for its owner and
        // wait for the answer. The ids kept tell our notifications from others'.
        bus_->connect(QString(), path, interface, QStringLiteral("ActionInvoked"), this,
                      SLOT(on_action_invoked(uint, QString)));
        bus_->connect(QString(), path, interface, QStringLiteral("NotificationClosed"), this,
                      SLOT(on_closed(uint, uint)));
    }
    return bus_->isConnected() ? &*bus_ : nullptr;
}

void DesktopNotices::show(const Notice& notice) {
    const QDBusConnection* connection = bus();
    if (connection == nullptr) {
        emit failed(notice);
        return;
    }
    auto* watcher =
        new QDBusPendingCallWatcher(connection->asyncCall(notify_call(notice), answer_ms), this);
    ++unanswered_;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, notice](QDBusPendingCallWatcher* answered) {
                answered->deleteLater();
                const QDBusPendingReply<uint> reply = *answered;
                const bool clicked = !reply.isError() && clicked_early_.erase(reply.value()) > 0;
                if (--unanswered_ == 0) clicked_early_.clear();
                if (reply.isError()) emit failed(notice);
                else if (clicked) emit action_taken(notice.action);
                else shown_[reply.value()] = notice.action;
            });
}

void DesktopNotices::on_action_invoked(uint id, const QString&) {
    const auto found = shown_.find(id);
    if (found == shown_.end()) {
        if (unanswered_ > 0) clicked_early_.insert(id);
        return;
    }
    const NoticeAction action = found->second;
    shown_.erase(found);
    emit action_taken(action);
}

void DesktopNotices::on_closed(uint id, uint) { shown_.erase(id); }

}  // namespace movira::ui
