#include "network_manager_source.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <charconv>
#include <string>

#include "networkmanager/connection_settings.h"
#include "platform/warn.h"

namespace movira::networkmanager {

namespace {

const QString kService = "org.freedesktop.NetworkManager";
const QString kManagerPath = "/org/freedesktop/NetworkManager";
const QString kManager = "org.freedesktop.NetworkManager";
const QString kActive = "org.freedesktop.NetworkManager.Connection.Active";
const QString kDevice = "org.freedesktop.NetworkManager.Device";
const QString kSettingsConnection = "org.freedesktop.NetworkManager.Settings.Connection";
const QString kProperties = "org.freedesktop.DBus.Properties";

constexpr std::uint32_t kActivated = 2;  // NM_ACTIVE_CONNECTION_STATE_ACTIVATED
// Above every pid, so that a handle never repeats one of a pppd link.
constexpr std::uint32_t kHandleBase = 0x80000000;

QDBusMessage property_call(const QString& path, const QString& method) {
    return QDBusMessage::createMethodCall(kService, path, kProperties, method);
}

QDBusMessage get(const QString& path, const QString& interface, const QString& property) {
    QDBusMessage message = property_call(path, "Get");
    message << interface << property;
    return message;
}

QVariant property_value(const QDBusMessage& reply) {
    return platform::first_argument(reply).value<QDBusVariant>().variant();
}

// The number that ends the object path, as a handle of its own.
std::uint32_t handle_of(const QString& path) {
    const std::string text = path.section('/', -1).toStdString();
    std::uint32_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return kHandleBase | number;
}

}  // namespace

NetworkManagerSource::NetworkManagerSource(Timing timing)
    : rounds_(
          {kService, "NetworkManager does not answer: its links are not watched until it does",
           "NetworkManager is not on the system bus: only pppd links are watched"},
          timing, [this] { ask(); },
          [this](platform::BusRounds::Outcome outcome) { ended(outcome); }) {}

NetworkManagerSource::NetworkManagerSource(const QDBusConnection& bus, Timing timing)
    : NetworkManagerSource(timing) {
    watch(bus);
}

void NetworkManagerSource::watch(const QDBusConnection& bus) {
    if (!rounds_.watch(bus)) {
        platform::warn("no system D-Bus: NetworkManager links are not watched");
        return;
    }
    // Only the changes that can touch a dialling link: the list of active connections,
    // their states, their settings. Access points and statistics change far more often.
    const char* changed = SLOT(on_properties_changed(QDBusMessage));
    QDBusConnection connection = bus;
    connection.connect(kService, kManagerPath, kProperties, "PropertiesChanged", {kManager}, {},
                       this, changed);
    connection.connect(kService, {}, kProperties, "PropertiesChanged", {kActive}, {}, this,
                       changed);
    connection.connect(kService, {}, kSettingsConnection, "Updated", this,
                       SLOT(on_settings_updated()));
    rounds_.refresh();
}

void NetworkManagerSource::on_properties_changed(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2) return;
    const QVariantMap changed = qdbus_cast<QVariantMap>(arguments.at(1));
    if (changed.contains("ActiveConnections") || changed.contains("State") ||
        changed.contains("Connection") || changed.contains("Devices"))
        rounds_.refresh();
}

void NetworkManagerSource::on_settings_updated() {
    if (!links().empty()) rounds_.refresh();
}

void NetworkManagerSource::ask() {
    items_.clear();
    rounds_.send(get(kManagerPath, kManager, "ActiveConnections"),
                 [this](const QDBusMessage& reply) {
                     const auto paths = qdbus_cast<QList<QDBusObjectPath>>(property_value(reply));
                     for (const QDBusObjectPath& path : paths) {
                         items_.push_back({path.path(), {}, false});
                         ask_active_connection(items_.back());
                     }
                 });
}

void NetworkManagerSource::ask_active_connection(Item& item) {
    QDBusMessage get_all = property_call(item.path, "GetAll");
    get_all << kActive;
    rounds_.send(get_all, [this, &item](const QDBusMessage& reply) {
        const auto properties = qdbus_cast<QVariantMap>(platform::first_argument(reply));
        if (!may_dial(properties.value("Type").toString())) return;
        item.link.handle = handle_of(item.path);
        item.link.name = properties.value("Id").toString().toStdString();
        item.link.up = properties.value("State").toUInt() == kActivated;

        const QString settings_path =
            properties.value("Connection").value<QDBusObjectPath>().path();
        rounds_.send(QDBusMessage::createMethodCall(kService, settings_path, kSettingsConnection,
                                                    "GetSettings"),
                     [&item](const QDBusMessage& settings_reply) {
                         const auto text = dialled_text(qdbus_cast<ConnectionSettings>(
                             platform::first_argument(settings_reply)));
                         item.dials = text.has_value();
                         if (text) item.link.number_text = *text;
                     });

        const auto devices = qdbus_cast<QList<QDBusObjectPath>>(properties.value("Devices"));
        if (devices.isEmpty()) return;
        QDBusMessage device = property_call(devices.first().path(), "GetAll");
        device << kDevice;
        rounds_.send(device, [&item](const QDBusMessage& device_reply) {
            const auto device_properties =
                qdbus_cast<QVariantMap>(platform::first_argument(device_reply));
            item.link.interface = device_properties.value("IpInterface").toString().toStdString();
            // A modem's is its ModemManager path: what ties the link to the modem when the
            // bearer names its serial port instead of this interface.
            item.link.modem = device_properties.value("Udi").toString().toStdString();
        });
    });
}

void NetworkManagerSource::ended(platform::BusRounds::Outcome outcome) {
    using Outcome = platform::BusRounds::Outcome;
    if (outcome == Outcome::left && !links_.all().empty())
        platform::warn("NetworkManager left the system bus with a link up");
    std::vector<DialLink> links;
    if (outcome == Outcome::answered)
        for (const Item& item : items_)
            if (item.dials) links.push_back(item.link);
    links_.replace(std::move(links));
    emit links_asked();
}

}  // namespace movira::networkmanager
