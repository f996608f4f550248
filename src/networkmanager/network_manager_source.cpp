#include "network_manager_source.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

#include <charconv>
#include <deque>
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

QVariant first_argument(const QDBusMessage& reply) {
    const QList<QVariant> arguments = reply.arguments();
    return arguments.isEmpty() ? QVariant() : arguments.first();
}

QVariant property_value(const QDBusMessage& reply) {
    return first_argument(reply).value<QDBusVariant>().variant();
}

// The number that ends the object path, as a handle of its own.
std::uint32_t handle_of(const QString& path) {
    const std::string text = path.section('/', -1).toStdString();
    std::uint32_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return kHandleBase | number;
}

bool unanswered(QDBusError::ErrorType error) {
    return error == QDBusError::NoReply || error == QDBusError::Timeout;
}

// Without auto-start the bus answers NameHasNoOwner, which Qt files under Other.
bool nobody_there(const QDBusError& error) {
    return error.type() == QDBusError::ServiceUnknown || error.type() == QDBusError::NoServer ||
           error.type() == QDBusError::Disconnected ||
           error.name() == u"org.freedesktop.DBus.Error.NameHasNoOwner";
}

}  // namespace

// One active connection while it is asked about.
struct NetworkManagerSource::Item {
    QString path;
    DialLink link;
    bool dials = false;
};

// The questions of one refresh; the list changes only when the last is answered.
struct NetworkManagerSource::Round {
    std::uint64_t generation = 0;
    int pending = 0;
    bool timed_out = false;
    bool absent = false;
    std::deque<Item> items;  // references stay valid as items are added
};

NetworkManagerSource::NetworkManagerSource(Timing timing) : timing_(timing) {}

NetworkManagerSource::NetworkManagerSource(const QDBusConnection& bus, Timing timing)
    : timing_(timing) {
    watch(bus);
}

void NetworkManagerSource::watch(const QDBusConnection& bus) {
    bus_ = bus;
    if (!bus_.isConnected()) {
        platform::warn("no system D-Bus: NetworkManager links are not watched");
        return;
    }
    retry_.setSingleShot(true);
    retry_.setInterval(timing_.retry);
    connect(&retry_, &QTimer::timeout, this, &NetworkManagerSource::refresh);

    owner_watch_.setConnection(bus_);
    owner_watch_.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    owner_watch_.addWatchedService(kService);
    connect(&owner_watch_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& new_owner) {
                owner_changed(new_owner);
            });

    // Only the changes that can touch a dialling link: the list of active connections,
    // their states, their settings. Access points and statistics change far more often.
    const char* changed = SLOT(on_properties_changed(QDBusMessage));
    bus_.connect(kService, kManagerPath, kProperties, "PropertiesChanged", {kManager}, {}, this,
                 changed);
    bus_.connect(kService, {}, kProperties, "PropertiesChanged", {kActive}, {}, this, changed);
    bus_.connect(kService, {}, kSettingsConnection, "Updated", this, SLOT(on_settings_updated()));
    refresh();
}

void NetworkManagerSource::on_properties_changed(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2) return;
    const QVariantMap changed = qdbus_cast<QVariantMap>(arguments.at(1));
    if (changed.contains("ActiveConnections") || changed.contains("State") ||
        changed.contains("Connection") || changed.contains("Devices"))
        refresh();
}

void NetworkManagerSource::on_settings_updated() {
    if (!links().empty()) refresh();
}

void NetworkManagerSource::owner_changed(const QString& new_owner) {
    forget_round();
    if (!new_owner.isEmpty()) {
        refresh();
        return;
    }
    if (!links().empty()) platform::warn("NetworkManager left the system bus with a link up");
    links_.replace({});
    emit links_asked();
}

void NetworkManagerSource::forget_round() {
    ++generation_;
    asking_ = false;
    asked_again_ = false;
    retry_.stop();
}

void NetworkManagerSource::refresh() {
    if (asking_) {
        asked_again_ = true;
        return;
    }
    asking_ = true;
    retry_.stop();
    auto round = std::make_shared<Round>();
    round->generation = ++generation_;
    send(round, get(kManagerPath, kManager, "ActiveConnections"),
         [this, round](const QDBusMessage& reply) {
             const auto paths = qdbus_cast<QList<QDBusObjectPath>>(property_value(reply));
             for (const QDBusObjectPath& path : paths) {
                 round->items.push_back({path.path(), {}, false});
                 ask_active_connection(round, round->items.back());
             }
         });
}

void NetworkManagerSource::ask_active_connection(const std::shared_ptr<Round>& round, Item& item) {
    QDBusMessage get_all = property_call(item.path, "GetAll");
    get_all << kActive;
    send(round, get_all, [this, round, &item](const QDBusMessage& reply) {
        const auto properties = qdbus_cast<QVariantMap>(first_argument(reply));
        if (!may_dial(properties.value("Type").toString())) return;
        item.link.handle = handle_of(item.path);
        item.link.name = properties.value("Id").toString().toStdString();
        item.link.up = properties.value("State").toUInt() == kActivated;

        const QString settings_path =
            properties.value("Connection").value<QDBusObjectPath>().path();
        send(round,
             QDBusMessage::createMethodCall(kService, settings_path, kSettingsConnection,
                                            "GetSettings"),
             [&item](const QDBusMessage& settings_reply) {
                 const auto text =
                     dialled_text(qdbus_cast<ConnectionSettings>(first_argument(settings_reply)));
                 item.dials = text.has_value();
                 if (text) item.link.number_text = *text;
             });

        const auto devices = qdbus_cast<QList<QDBusObjectPath>>(properties.value("Devices"));
        if (devices.isEmpty()) return;
        QDBusMessage device = property_call(devices.first().path(), "GetAll");
        device << kDevice;
        send(round, device, [&item](const QDBusMessage& device_reply) {
            const auto device_properties = qdbus_cast<QVariantMap>(first_argument(device_reply));
            item.link.interface = device_properties.value("IpInterface").toString().toStdString();
            // A modem's is its ModemManager path: what ties the link to the modem when the
            // bearer names its serial port instead of this interface.
            item.link.modem = device_properties.value("Udi").toString().toStdString();
        });
    });
}

void NetworkManagerSource::send(const std::shared_ptr<Round>& round, QDBusMessage message,
                                std::function<void(const QDBusMessage&)> answered) {
    // A daemon that is not running is not to be started for us.
    message.setAutoStartService(false);
    ++round->pending;
    ++calls_sent_;
    const auto timeout = static_cast<int>(timing_.call_timeout.count());
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message, timeout), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, round, answered = std::move(answered)](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                if (round->generation != generation_) return;
                const QDBusMessage reply = call->reply();
                if (reply.type() == QDBusMessage::ErrorMessage) {
                    // Any other error is an object gone meanwhile: the signal of its
                    // going asks again.
                    const QDBusError error = call->error();
                    round->timed_out = round->timed_out || unanswered(error.type());
                    round->absent = round->absent || nobody_there(error);
                } else if (!round->timed_out) {
                    answered(reply);
                }
                if (--round->pending == 0) finish(*round);
            });
}

void NetworkManagerSource::finish(const Round& round) {
    asking_ = false;
    std::vector<DialLink> links;
    if (round.timed_out) {
        platform::warn("NetworkManager does not answer: its links are not watched until it does");
        retry_.start();
    } else if (round.absent) {
        if (!said_absent_)
            platform::warn("NetworkManager is not on the system bus: only pppd links are watched");
        said_absent_ = true;
    } else {
        said_absent_ = false;
        for (const Item& item : round.items)
            if (item.dials) links.push_back(item.link);
    }
    links_.replace(std::move(links));
    emit links_asked();
    if (asked_again_) {
        asked_again_ = false;
        refresh();
    }
}

}  // namespace movira::networkmanager
