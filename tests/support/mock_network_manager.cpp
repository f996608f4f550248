#include "mock_network_manager.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QThread>
#include <QUuid>

#include <filesystem>
#include <map>
#include <vector>

namespace movira::testing {

namespace {

const QString kService = "org.freedesktop.NetworkManager";
const QString kManagerPath = "/org/freedesktop/NetworkManager";
const QString kMock = "org.freedesktop.DBus.Mock";
const QString kDevice = "org.freedesktop.NetworkManager.Device";
constexpr unsigned kModemDeviceType = 8;  // NM_DEVICE_TYPE_MODEM

// Debian's interpreter: the one python3-dbusmock is installed for.
constexpr const char* kPython = "/usr/bin/python3";

}  // namespace

bool spin_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

PrivateBus::PrivateBus() : address_("unix:path=" + folder_.file("bus")) {
    daemon_ = std::make_unique<ProgramProcess>(
        "/usr/bin/dbus-daemon",
        std::vector<std::string>{"--session", "--nofork", "--nopidfile", "--address=" + address_},
        std::map<std::string, std::string>{});
    // The socket's file exists from bind(), a moment before the daemon listens on it: only
    // a connection that is made says the bus is there.
    spin_until([this] {
        if (!std::filesystem::exists(folder_.file("bus"))) return false;
        const QString probe = "private-bus-probe";
        const bool connected =
            QDBusConnection::connectToBus(QString::fromStdString(address_), probe).isConnected();
        QDBusConnection::disconnectFromBus(probe);
        return connected;
    });
}

QDBusConnection PrivateBus::connect(const QString& name) const {
    // Qt hands out the connection it has under a name, whichever bus that is on.
    static int made = 0;
    return QDBusConnection::connectToBus(QString::fromStdString(address_),
                                         name + QString::number(++made));
}

MockNetworkManager::MockNetworkManager(const PrivateBus& bus)
    : bus_(bus.connect("mock-network-manager-control")) {
    qDBusRegisterMetaType<networkmanager::ConnectionSettings>();
    daemon_ = std::make_unique<ProgramProcess>(
        kPython, std::vector<std::string>{"-m", "dbusmock", "--template", "networkmanager"},
        std::map<std::string, std::string>{{"DBUS_SYSTEM_BUS_ADDRESS", bus.address()}});
    started_ = spin_until([this] {
        return bus_.interface() && bus_.interface()->isServiceRegistered(kService).value();
    });
}

QDBusMessage MockNetworkManager::call(const QString& path, const QString& interface,
                                      const QString& method, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    return bus_.call(message, QDBus::Block, 30000);
}

QString MockNetworkManager::add_modem(const QString& name, const QString& ip_interface,
                                      const QString& udi) {
    const QDBusMessage reply =
        call(kManagerPath, kMock, "AddEthernetDevice", {name, QString("tty") + name, 30});
    const QString path = reply.arguments().value(0).toString();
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
    return reply.arguments().value(0).value<QDBusObjectPath>().path();
}

void MockNetworkManager::update_connection(const QString& connection,
                                           const networkmanager::ConnectionSettings& settings) {
    call(connection, "org.freedesktop.NetworkManager.Settings.Connection", "Update",
         {QVariant::fromValue(settings)});
}

QString MockNetworkManager::activate(const QString& device, const QString& connection,
                                     unsigned state) {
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
    call(connection, kMock, "AddMethod",
         {"org.freedesktop.NetworkManager.Settings.Connection", "GetSettings", "", "a{sa{sv}}",
          QString("time.sleep(%1); ret = self.ConnectionGetSettings(self)").arg(seconds)});
}

void MockNetworkManager::stop() { daemon_.reset(); }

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
