#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariant>

#include "dbusmock_daemon.h"
#include "mock_network_manager.h"
#include "private_bus.h"

namespace movira::testing {

// ModemManager as python3-dbusmock plays it on a private bus: its object manager, modems
// with their 3GPP and USSD interfaces, and bearers, added through dbusmock's own calls (no
// template of it exists).
class MockModemManager final {
public:
    // MMModem3gppRegistrationState
    static constexpr unsigned kHome = 1;
    static constexpr unsigned kRoaming = 5;

    struct ModemSetup {
        QString interface;  // of its connected bearer
        QString operator_code;
        QString operator_name;
        unsigned registration = kHome;
        unsigned signal = 70;
    };

    // Starts the daemon and waits until its name is on the bus.
    explicit MockModemManager(const PrivateBus& bus);
    bool started() const { return daemon_.started(); }

    // A modem with one bearer, announced as the daemon announces one; its object path.
    QString add_modem(const ModemSetup& setup);
    // The modem gone, announced.
    void remove_modem(const QString& modem);
    // A property of the modem's Modem3gpp or Modem interface changed, signalled.
    void set_3gpp(const QString& modem, const QString& property, const QVariant& value);
    void set_signal(const QString& modem, unsigned percent);
    // What the modem's Initiate does: Python code that sets `ret` or raises.
    void answer_ussd(const QString& modem, const QString& code);
    // The commands Initiate was called with, and the number of Cancel calls.
    QStringList ussd_commands(const QString& modem);
    int cancels(const QString& modem);
    // The daemon goes away.
    void stop();

private:
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments);
    QStringList calls_of(const QString& path, const QString& method);

    DbusmockDaemon daemon_;
    int modems_ = 0;
};

}  // namespace movira::testing
