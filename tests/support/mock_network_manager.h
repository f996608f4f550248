#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "networkmanager/connection_settings.h"
#include "program_process.h"
#include "temporary_directory.h"

namespace movira::testing {

// Runs the Qt event loop until `done` holds or the time is up; true when it held. A
// functional wait: it ends as soon as the condition does, so the bound is generous, for a
// loaded machine running sanitized builds.
bool spin_until(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(30));

// A message bus of the test's own, never the machine's: a dbus-daemon on a socket in a
// temporary folder, ended with the object.
class PrivateBus final {
public:
    PrivateBus();
    const std::string& address() const { return address_; }
    // A connection of the test to it, under a name of its own.
    QDBusConnection connect(const QString& name) const;

private:
    TemporaryDirectory folder_;
    std::string address_;
    std::unique_ptr<ProgramProcess> daemon_;
};

// The NetworkManager daemon as python3-dbusmock's template plays it on a private bus, with
// mobile broadband devices and connections added the way the daemon would show them.
class MockNetworkManager final {
public:
    // NM_ACTIVE_CONNECTION_STATE_*
    static constexpr unsigned kActivating = 1;
    static constexpr unsigned kActivated = 2;

    // Starts the daemon and waits until its name is on the bus.
    explicit MockNetworkManager(const PrivateBus& bus);
    bool started() const { return started_; }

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

    QDBusConnection bus_;
    std::unique_ptr<ProgramProcess> daemon_;
    bool started_ = false;
};

// The settings of a mobile broadband connection; an empty number or APN is left out.
networkmanager::ConnectionSettings gsm_settings(const QString& id, const QString& number,
                                                const QString& apn);

}  // namespace movira::testing
