#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariant>

#include "dbusmock_daemon.h"
#include "networkmanager/connection_settings.h"
#include "private_bus.h"

namespace movira::testing {

// The NetworkManager daemon as python3-dbusmock's template plays it on a private bus, with
// mobile broadband devices and connections added the way the daemon would show them.
class MockNetworkManager final {
public:
    // NM_ACTIVE_CONNECTION_STATE_*
    static constexpr unsigned kActivating = 1;
    static constexpr unsigned kActivated = 2;

    // Starts the daemon and waits until its name is on the bus.
    explicit MockNetworkManager(const PrivateBus& bus);
    bool started() const { return daemon_.started(); }

    // A modem device whose IP interface is `ip_interface`, with `udi` as its Udi unless that
    // is empty; its object path.
    QString add_modem(const QString& name, const QString& ip_interface, const QString& udi = {});
    // A saved connection with `settings`; its object path.
    QString add_connection(const networkmanager::ConnectionSettings& settings);
    // The saved connection's settings changed, as an edit in the desktop's dialog does.
    void update_connection(const QString& connection,
                           const networkmanager::ConnectionSettings& settings);
    // The connection made active on the device in `state`; the active connection's path.
    QString activate(const QString& device, const QString& connection, unsigned state);
    void set_state(const QString& active_connection, unsigned state);
    void deactivate(const QString& device, const QString& active_connection);
    // The connection's settings take `seconds` to answer, and so does everything else
    // while they are asked: the daemon is single-threaded.
    void answer_settings_slowly(const QString& connection, double seconds);
    // The daemon goes away.
    void stop();

private:
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments);

    DbusmockDaemon daemon_;
};

// The settings of a mobile broadband connection; an empty number or APN is left out.
networkmanager::ConnectionSettings gsm_settings(const QString& id, const QString& number,
                                                const QString& apn);

}  // namespace movira::testing
