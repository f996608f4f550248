#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "networkmanager/dial_links.h"

namespace movira::networkmanager {

// The connections of NetworkManager that dial (mobile broadband, Bluetooth DUN), kept as a
// list that the 1-second tick reads without a bus round trip.
//
// The list is asked for anew, by asynchronous calls, when the daemon appears on the bus and
// whenever it signals that its active connections, their states or their settings changed;
// no call is made while nothing changes. A call unanswered within the call timeout is
// abandoned and its late answer ignored: the list is then empty, and asked for again after
// the retry interval. A daemon that leaves the bus takes its links with it.
class NetworkManagerSource final : public QObject {
    Q_OBJECT

public:
    struct Timing {
        std::chrono::milliseconds call_timeout{200};
        std::chrono::milliseconds retry{5000};
    };

    // Watches nothing until watch() is called; the list is empty till then.
    explicit NetworkManagerSource(Timing timing);
    NetworkManagerSource() : NetworkManagerSource(Timing{}) {}
    // Watches the daemon on `bus` from the start.
    NetworkManagerSource(const QDBusConnection& bus, Timing timing);
    explicit NetworkManagerSource(const QDBusConnection& bus)
        : NetworkManagerSource(bus, Timing{}) {}

    // Starts watching the daemon on `bus`, once; a bus that is not connected leaves the list
    // empty. The program calls it from the event loop, so that connecting to the bus does not
    // hold back the icon.
    void watch(const QDBusConnection& bus);

    // The links of the last whole answer; empty while the daemon is absent or silent.
    const std::vector<DialLink>& links() const { return links_.all(); }
    // The same as a dial-up service, for the watch's tick.
    dialup::DialupService& service() { return links_; }
    // The calls sent to the daemon since the start.
    std::uint64_t calls_sent() const { return calls_sent_; }

signals:
    // A round of questions ended, answered or not, or the daemon left.
    void links_asked();

private slots:
    void on_properties_changed(const QDBusMessage& message);
    void on_settings_updated();

private:
    struct Round;
    struct Item;

    void refresh();
    void forget_round();
    void owner_changed(const QString& new_owner);
    void send(const std::shared_ptr<Round>& round, QDBusMessage message,
              std::function<void(const QDBusMessage&)> answered);
    void ask_active_connection(const std::shared_ptr<Round>& round, Item& item);
    void finish(const Round& round);

    QDBusConnection bus_{QString()};
    const Timing timing_;
    QDBusServiceWatcher owner_watch_;
    QTimer retry_;
    DialLinks links_;
    std::uint64_t calls_sent_ = 0;
    std::uint64_t generation_ = 0;  // answers of an older round are ignored
    bool asking_ = false;
    bool asked_again_ = false;  // a change came while a round was out
    bool said_absent_ = false;
};

}  // namespace movira::networkmanager
