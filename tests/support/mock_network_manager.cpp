/*
 * Drives dbusmock's NetworkManager template through a blocking connection, adding modems, saved
 * connections and active connections. The object paths returned by one step feed the next: a
 * device path and a connection path go into activate, whose result is what set_state and
 * deactivate work on. gsm_settings builds the nested map that the connection methods send.
 */
#include "mock_network_manager.h"

#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QUuid>

namespace movira::testing {

namespace {

const QString kService = "org.freedesktop.NetworkManager";
const QString kManagerPath = "/org/freedesktop/NetworkManager";
const QString kMock = "org.freedesktop.DBus.Mock";
const QString kDevice = "org.freedesktop.NetworkManager.Device";
constexpr unsigned kModemDeviceType = 8;  // NM_DEVICE_TYPE_MODEM

}  // namespace

MockNetworkManager::MockNetworkManager(const PrivateBus& bus)
    : daemon_(bus, "mock-network-manager-control", kService, {"--template", "networkmanager"}) {
    // Qt can marshal the nested settings map only once its type is registered, so this has to
    // happen before add_connection or update_connection sends one.
    qDBusRegisterMetaType<networkmanager::ConnectionSettings>();
}

QDBusMessage MockNetworkManager::call(const QString& path, const QString& interface,
                                      const QString& method, const QVariantList& arguments) {
    return daemon_.call(path, interface, method, arguments);
}

QString MockNetworkManager::add_modem(const QString& name, const QString& ip_interface,
                                      const QString& udi) {
    // The device is created as an Ethernet one and turned into a modem by the property calls
    // below, so until DeviceType is set it shows up on the bus as Ethernet. With the name USB0 the
    // second argument is ttyUSB0.
    const QDBusMessage reply =
        call(kManagerPath, kMock, "AddEthernetDevice", {name, QString("tty") + name, 30});
    const QString path = reply.arguments().value(0).toString();
    // SetProperty takes its value as a D-Bus variant. The QDBusVariant wrapper makes Qt send it as
    // one; a bare number would go out as a plain unsigned integer and not match the signature.
    call(kManagerPath, kMock, "SetProperty",
         {path, kDevice, "DeviceType", QVariant::fromValue(QDBusVariant(kModemDeviceType))});
    call(kManagerPath, kMock, "SetProperty",
         {path, kDevice, "IpInterface", QVariant::fromValue(QDBusVariant(ip_interface))});
    // The template's devices have no Udi: added on the device itself.
    if (!udi.isEmpty())
        call(path, kMock, "AddProperty", {kDevice, "Udi", QVariant::fromValue(QDBusVariant(udi))});
    return path;
}

QString MockNetworkManager::add_connection(const networkmanager::ConnectionSettings& settings) {
    const QDBusMessage reply =
        call("/org/freedesktop/NetworkManager/Settings", "org.freedesktop.NetworkManager.Settings",
             "AddConnection", {QVariant::fromValue(settings)});
    // The reply holds an object path, not a string, so it is unwrapped through QDBusObjectPath.
    return reply.arguments().value(0).value<QDBusObjectPath>().path();
}

void MockNetworkManager::update_connection(const QString& connection,
                                           const networkmanager::ConnectionSettings& settings) {
    call(connection, "org.freedesktop.NetworkManager.Settings.Connection", "Update",
         {QVariant::fromValue(settings)});
}

QString MockNetworkManager::activate(const QString& device, const QString& connection,
                                     unsigned state) {
    // The counter is shared by all instances in the process, so names run 0, 1, 2 across tests and
    // do not restart with a new daemon. The "/" passed before it is D-Bus's way of naming no
    // particular object.
    static int count = 0;
    const QDBusMessage reply =
        call(kManagerPath, kMock, "AddActiveConnection",
             {QStringList{device}, connection, QString("/"), QString::number(count++), state});
    return reply.arguments().value(0).toString();
}

void MockNetworkManager::set_state(const QString& active_connection, unsigned state) {
    call(kManagerPath, kMock, "SetProperty",
         {active_connection, "org.freedesktop.NetworkManager.Connection.Active", "State",
          QVariant::fromValue(QDBusVariant(state))});
}

void MockNetworkManager::deactivate(const QString& device, const QString& active_connection) {
    call(kManagerPath, kMock, "RemoveActiveConnection", {device, active_connection});
}

void MockNetworkManager::answer_settings_slowly(const QString& connection, double seconds) {
    // Replaces GetSettings on this one connection. With seconds at 1.5 the code sleeps for 1.5 and
    // then returns the settings as the template would. Nothing here puts the quick answer back.
    call(connection, kMock, "AddMethod",
         {"org.freedesktop.NetworkManager.Settings.Connection", "GetSettings", "", "a{sa{sv}}",
          QString("time.sleep(%1); ret = self.ConnectionGetSettings(self)").arg(seconds)});
}

void MockNetworkManager::stop() { daemon_.stop(); }

// An empty number with the APN "internet" gives a gsm group holding only apn; with both empty the
// group is still there, but empty. The uuid is new on every call, so settings built again for
// update_connection carry a different one from those first added.
networkmanager::ConnectionSettings gsm_settings(const QString& id, const QString& number,
                                                const QString& apn) {
    QVariantMap gsm;
    if (!number.isEmpty()) gsm["number"] = number;
    if (!apn.isEmpty()) gsm["apn"] = apn;
    return {
        {"connection", QVariantMap{{"id", id},
                                   {"type", "gsm"},
                                   {"uuid", QUuid::createUuid().toString(QUuid::WithoutBraces)}}},
        {"gsm", gsm}};
}

}  // namespace movira::testing
