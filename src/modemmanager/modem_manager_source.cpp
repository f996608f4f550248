#include "modemmanager/modem_manager_source.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <algorithm>
#include <string>

#include "platform/warn.h"

namespace movira::modemmanager {

namespace {

const QString kService = "org.freedesktop.ModemManager1";
const QString kManagerPath = "/org/freedesktop/ModemManager1";
const QString kObjectManager = "org.freedesktop.DBus.ObjectManager";
const QString kProperties = "org.freedesktop.DBus.Properties";
const QString kModem = "org.freedesktop.ModemManager1.Modem";
const QString kModem3gpp = "org.freedesktop.ModemManager1.Modem.Modem3gpp";
const QString kUssd = "org.freedesktop.ModemManager1.Modem.Modem3gpp.Ussd";
const QString kBearer = "org.freedesktop.ModemManager1.Bearer";

using Interfaces = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QDBusObjectPath, Interfaces>;

// A modem has a handful of bearers at most; more is not asked about.
constexpr qsizetype max_bearers = 8;
constexpr qsizetype max_modems = 32;

// The D-Bus argument inside `value` when it has the signature `signature`.
std::optional<QDBusArgument> argument_of(const QVariant& value, const char* signature) {
    if (value.userType() != qMetaTypeId<QDBusArgument>()) return std::nullopt;
    QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1StringView(signature)) return std::nullopt;
    return argument;
}

// SignalQuality is (ub): the percent, and whether it was measured lately.
int signal_of(const QVariant& value) {
    const auto argument = argument_of(value, "(ub)");
    if (!argument) return 0;
    uint percent = 0;
    bool recent = false;
    argument->beginStructure();
    *argument >> percent >> recent;
    argument->endStructure();
    return static_cast<int>(std::min(percent, 100u));
}

QList<QDBusObjectPath> paths_of(const QVariant& value) {
    QList<QDBusObjectPath> paths;
    if (const auto argument = argument_of(value, "ao")) *argument >> paths;
    return paths.mid(0, max_bearers);
}

// The operator and registration of Modem3gpp, as a change or the whole set gives them.
void take_3gpp(Modem& modem, const QVariantMap& properties) {
    if (properties.contains("OperatorCode")) {
        const std::string code = properties.value("OperatorCode").toString().toStdString();
        // MCC and MNC: five or six digits; anything else names no network.
        const bool digits =
            std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
        modem.operator_code = digits && code.size() >= 5 && code.size() <= 6 ? code : "";
    }
    if (properties.contains("OperatorName"))
        modem.operator_name = bus_text(properties.value("OperatorName").toString().toStdString());
    if (properties.contains("RegistrationState"))
        modem.roaming = registration_is_roaming(properties.value("RegistrationState").toUInt());
}

}  // namespace

ModemManagerSource::ModemManagerSource(Timing timing)
    : rounds_(
          {kService, "ModemManager does not answer: its modems are not watched until it does",
           "ModemManager is not on the system bus: no modem is watched"},
          timing, [this] { ask(); },
          [this](platform::BusRounds::Outcome outcome) { ended(outcome); }) {}

void ModemManagerSource::watch(const QDBusConnection& bus) {
    if (watching_) return;
    watching_ = true;
    if (!rounds_.watch(bus)) {
        platform::warn("no system D-Bus: ModemManager's modems are not watched");
        return;
    }
    QDBusConnection connection = bus;
    const char* objects = SLOT(on_objects_changed());
    connection.connect(kService, kManagerPath, kObjectManager, "InterfacesAdded", this, objects);
    connection.connect(kService, kManagerPath, kObjectManager, "InterfacesRemoved", this, objects);
    // Only the interfaces this list holds anything of; the modem's other interfaces (its
    // location, its messages, its time) change without touching it.
    const char* changed = SLOT(on_properties_changed(QDBusMessage));
    for (const QString& interface : {kModem, kModem3gpp, kBearer})
        connection.connect(kService, {}, kProperties, "PropertiesChanged", {interface}, {}, this,
                           changed);
    rounds_.refresh();
}

void ModemManagerSource::on_objects_changed() { rounds_.refresh(); }

void ModemManagerSource::on_properties_changed(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2) return;
    const QString interface = arguments.at(0).toString();
    const QVariantMap changed = qdbus_cast<QVariantMap>(arguments.at(1));
    if (interface == kBearer || changed.contains("Bearers")) {
        rounds_.refresh();
        return;
    }
    const std::string path = message.path().toStdString();
    const auto modem = std::find_if(modems_.begin(), modems_.end(),
                                    [&](const Modem& known) { return known.path == path; });
    // A change while a round is out may be older or newer than its answer: asked again.
    if (rounds_.asking() || modem == modems_.end()) {
        rounds_.refresh();
        return;
    }
    const Modem before = *modem;
    if (interface == kModem && changed.contains("SignalQuality"))
        modem->signal_percent = signal_of(changed.value("SignalQuality"));
    if (interface == kModem3gpp) take_3gpp(*modem, changed);
    if (*modem != before) emit modems_changed();
}

void ModemManagerSource::ask() {
    asked_.clear();
    rounds_.send(
        QDBusMessage::createMethodCall(kService, kManagerPath, kObjectManager, "GetManagedObjects"),
        [this](const QDBusMessage& reply) { take_objects(reply); });
}

void ModemManagerSource::take_objects(const QDBusMessage& reply) {
    const auto argument = argument_of(platform::first_argument(reply), "a{oa{sa{sv}}}");
    if (!argument) return;
    ManagedObjects objects;
    *argument >> objects;
    for (auto object = objects.cbegin(); object != objects.cend(); ++object) {
        const Interfaces& interfaces = object.value();
        if (!interfaces.contains(kModem)) continue;
        if (asked_.size() >= static_cast<std::size_t>(max_modems)) break;
        Modem& modem = asked_.emplace_back();
        modem.path = object.key().path().toStdString();
        const QVariantMap properties = interfaces.value(kModem);
        modem.signal_percent = signal_of(properties.value("SignalQuality"));
        take_3gpp(modem, interfaces.value(kModem3gpp));
        modem.ussd = interfaces.contains(kUssd);
        // The link a modem serves is the interface of a bearer that is connected.
        for (const QDBusObjectPath& bearer : paths_of(properties.value("Bearers"))) {
            QDBusMessage get_all =
                QDBusMessage::createMethodCall(kService, bearer.path(), kProperties, "GetAll");
            get_all << kBearer;
            rounds_.send(get_all, [&modem](const QDBusMessage& bearer_reply) {
                const auto bearer_properties =
                    qdbus_cast<QVariantMap>(platform::first_argument(bearer_reply));
                const QString interface = bearer_properties.value("Interface").toString();
                if (modem.interface.empty() && bearer_properties.value("Connected").toBool())
                    modem.interface = bus_text(interface.toStdString(), 64);
            });
        }
    }
}

void ModemManagerSource::ended(platform::BusRounds::Outcome outcome) {
    using Outcome = platform::BusRounds::Outcome;
    if (outcome == Outcome::left && !modems_.empty())
        platform::warn("ModemManager left the system bus: its modems are gone");
    if (outcome == Outcome::answered) modems_.assign(asked_.begin(), asked_.end());
    else modems_.clear();
    emit modems_changed();
}

}  // namespace movira::modemmanager
