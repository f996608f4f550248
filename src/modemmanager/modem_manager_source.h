#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "modemmanager/modem.h"
#include "platform/qt/bus_rounds.h"

namespace movira::modemmanager {

// The modems ModemManager runs, kept as a list that the program reads without a bus round
// trip.
//
// The list is asked for anew, by asynchronous calls (the daemon's managed objects, then
// each modem's bearers), when the daemon appears on the bus, when a modem or an interface
// comes or goes, and when a modem's bearers or a bearer's state change. The operator, the
// registration and the signal are taken from the daemon's own signals as they change, with
// no call. A call unanswered within the call timeout is abandoned and its late answer
// ignored: the list is then empty, and asked for again after the retry interval. A daemon
// that leaves the bus takes its modems with it; no daemon, no modem, and no call is made.
class ModemManagerSource final : public QObject {
    Q_OBJECT

public:
    using Timing = platform::BusRounds::Timing;

    explicit ModemManagerSource(Timing timing);
    ModemManagerSource() : ModemManagerSource(Timing{}) {}

    // Starts watching the daemon on `bus`, once; a bus that is not connected leaves the list
    // empty.
    void watch(const QDBusConnection& bus);
    const QDBusConnection& bus() const { return rounds_.bus(); }

    // The modems of the last whole answer, with every change signalled since.
    const std::vector<Modem>& modems() const { return modems_; }
    // The modem serving the link on `interface`; null for none.
    const Modem* modem_for_interface(std::string_view interface) const {
        return modemmanager::modem_for_interface(modems_, interface);
    }
    // The calls sent to the daemon since the start.
    std::uint64_t calls_sent() const { return rounds_.calls_sent(); }

signals:
    // The list or a modem in it may have changed, or a round of questions ended unanswered.
    void modems_changed();

private slots:
    void on_properties_changed(const QDBusMessage& message);
    void on_objects_changed();

private:
    void ask();
    void take_objects(const QDBusMessage& reply);
    void ended(platform::BusRounds::Outcome outcome);

    platform::BusRounds rounds_;
    std::deque<Modem> asked_;  // of the round out; references stay valid as modems are added
    std::vector<Modem> modems_;
    bool watching_ = false;
};

}  // namespace movira::modemmanager
