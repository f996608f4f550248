#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <cstdint>
#include <deque>
#include <vector>

#include "networkmanager/dial_links.h"
#include "platform/qt/bus_rounds.h"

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
    using Timing = platform::BusRounds::Timing;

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
    std::uint64_t calls_sent() const { return rounds_.calls_sent(); }

signals:
    // A round of questions ended, answered or not, or the daemon left.
    void links_asked();

private slots:
    void on_properties_changed(const QDBusMessage& message);
    void on_settings_updated();

private:
    // One active connection while it is asked about.
    struct Item {
        QString path;
        DialLink link;
        bool dials = false;
    };

    void ask();
    void ask_active_connection(Item& item);
    void ended(platform::BusRounds::Outcome outcome);

    platform::BusRounds rounds_;
    std::deque<Item> items_;  // of the round out; references stay valid as items are added
    DialLinks links_;
};

}  // namespace movira::networkmanager
