/*
 * Plays ModemManager by installing Python helper methods in a dbusmock daemon and calling them
 * over the bus. The constructor installs the helpers that add and remove modems, so the other
 * methods need a daemon that started. Adding a modem returns its object path, which the later
 * calls take to change properties, script USSD answers or read the daemon's log of method calls.
 */
#include "mock_modem_manager.h"

#include <QDBusArgument>
#include <QDBusObjectPath>

namespace movira::testing {

namespace {

const QString kService = "org.freedesktop.ModemManager1";
const QString kManagerPath = "/org/freedesktop/ModemManager1";
const QString kMock = "org.freedesktop.DBus.Mock";
const QString kUssd = "org.freedesktop.ModemManager1.Modem.Modem3gpp.Ussd";
// An interface of the tests' own, which keeps the helper methods apart from those ModemManager
// itself offers.
const QString kHelper = "org.movira.Test";

// Made on the daemon's side in one call, so that the modem is announced whole, with every
// interface, as ModemManager announces one.
const char* const kAddModem = R"py(
modem, bearer, link, code, name, registration, signal = args
self.AddObject(bearer, 'org.freedesktop.ModemManager1.Bearer',
    {'Interface': dbus.String(link), 'Connected': dbus.Boolean(True)}, [])
self.AddObject(modem, 'org.freedesktop.ModemManager1.Modem',
    {'SignalQuality': dbus.Struct((dbus.UInt32(signal), dbus.Boolean(True)), signature='ub'),
     'Bearers': dbus.Array([dbus.ObjectPath(bearer)], signature='o'),
     'State': dbus.Int32(11)}, [])
m = objects[modem]
m.AddProperties('org.freedesktop.ModemManager1.Modem.Modem3gpp',
    {'OperatorCode': dbus.String(code), 'OperatorName': dbus.String(name),
     'RegistrationState': dbus.UInt32(registration)})
m.AddProperties('org.freedesktop.ModemManager1.Modem.Modem3gpp.Ussd',
    {'State': dbus.UInt32(1), 'NetworkRequest': dbus.String(''),
     'NetworkNotification': dbus.String('')})
m.AddMethod('org.freedesktop.ModemManager1.Modem.Modem3gpp.Ussd', 'Initiate', 's', 's',
    "raise dbus.exceptions.DBusException('no answer set', name='org.freedesktop.ModemManager1.Error.Core.Failed')")
m.AddMethod('org.freedesktop.ModemManager1.Modem.Modem3gpp.Ussd', 'Cancel', '', '', '')
self.object_manager_emit_added(modem)
)py";

// The removal is announced while the object still exists. Only the modem's path is removed; its
// bearer object stays on the bus.
const char* const kRemoveModem = R"py(
self.object_manager_emit_removed(args[0])
self.RemoveObject(args[0])
)py";

}  // namespace

MockModemManager::MockModemManager(const PrivateBus& bus)
    : daemon_(bus, "mock-modem-manager-control", kService,
              {"--system", "--is-object-manager", kService.toStdString(),
               kManagerPath.toStdString(), kService.toStdString()}) {
    if (!daemon_.started()) return;
    // The signature is two object paths, three strings and two unsigned numbers. It has to match,
    // in order, both the unpacking of args at the top of kAddModem and the list that add_modem
    // sends.
    call(kManagerPath, kMock, "AddMethod", {kHelper, "AddModem", "oosssuu", "", kAddModem});
    call(kManagerPath, kMock, "AddMethod", {kHelper, "RemoveModem", "o", "", kRemoveModem});
}

QDBusMessage MockModemManager::call(const QString& path, const QString& interface,
                                    const QString& method, const QVariantList& arguments) {
    return daemon_.call(path, interface, method, arguments);
}

QString MockModemManager::add_modem(const ModemSetup& setup) {
    // The number is never reused, even after a removal: the first modem is /Modem/0 with
    // /Bearer/0, and the next is /Modem/1 with /Bearer/1. A removed modem's path therefore never
    // comes back as another modem.
    const int index = modems_++;
    const QString modem = kManagerPath + "/Modem/" + QString::number(index);
    const QString bearer = kManagerPath + "/Bearer/" + QString::number(index);
    // The paths are wrapped as QDBusObjectPath because a plain QString would be sent as type s,
    // where the helper's signature asks for o.
    call(kManagerPath, kHelper, "AddModem",
         {QVariant::fromValue(QDBusObjectPath(modem)), QVariant::fromValue(QDBusObjectPath(bearer)),
          setup.interface, setup.operator_code, setup.operator_name, setup.registration,
          setup.signal});
    return modem;
}

void MockModemManager::remove_modem(const QString& modem) {
    call(kManagerPath, kHelper, "RemoveModem", {QVariant::fromValue(QDBusObjectPath(modem))});
}

void MockModemManager::set_3gpp(const QString& modem, const QString& property,
                                const QVariant& value) {
    call(modem, kMock, "UpdateProperties",
         {"org.freedesktop.ModemManager1.Modem.Modem3gpp", QVariantMap{{property, value}}});
}

void MockModemManager::set_signal(const QString& modem, unsigned percent) {
    // (ub) is not a type Qt's variants carry by themselves: set on the daemon's side.
    call(modem, kMock, "AddMethod",
         {kHelper, "SetSignal", "u", "",
          "s = dbus.Struct((dbus.UInt32(args[0]), dbus.Boolean(True)), signature='ub')\n"
          "self.props['org.freedesktop.ModemManager1.Modem']['SignalQuality'] = s\n"
          "self.EmitSignal('org.freedesktop.DBus.Properties', 'PropertiesChanged', 'sa{sv}as', "
          "['org.freedesktop.ModemManager1.Modem', {'SignalQuality': s}, []])"});
    // The helper is defined on the modem's own object just before this call, so self in its code
    // is that modem. With percent 40 the property becomes (40, true) and PropertiesChanged carries
    // the same pair.
    call(modem, kHelper, "SetSignal", {percent});
}

void MockModemManager::answer_ussd(const QString& modem, const QString& code) {
    // Takes the place of the Initiate from kAddModem, which raises an error until an answer is
    // set. The code stays in force for later commands until it is replaced again.
    call(modem, kMock, "AddMethod", {kUssd, "Initiate", "s", "s", code});
}

// Returns one entry per logged call, in the log's order: the first argument as text, or a null
// string for a call without arguments. Nothing here clears the log, so earlier calls are still in
// it.
QStringList MockModemManager::calls_of(const QString& path, const QString& method) {
    const QDBusMessage reply = call(path, kMock, "GetMethodCalls", {method});
    QStringList found;
    // a(tav): each call's time and arguments.
    const QDBusArgument calls = reply.arguments().value(0).value<QDBusArgument>();
    calls.beginArray();
    while (!calls.atEnd()) {
        qulonglong time = 0;
        QVariantList arguments;
        calls.beginStructure();
        // The fields have to be read in the order they are sent, the time first, even though it is
        // not used.
        calls >> time >> arguments;
        calls.endStructure();
        found << (arguments.isEmpty() ? QString() : arguments.first().toString());
    }
    calls.endArray();
    return found;
}

QStringList MockModemManager::ussd_commands(const QString& modem) {
    return calls_of(modem, "Initiate");
}

int MockModemManager::cancels(const QString& modem) {
    // Cancel takes no arguments, so the entries are null strings and only their number matters.
    return static_cast<int>(calls_of(modem, "Cancel").size());
}

void MockModemManager::stop() { daemon_.stop(); }

}  // namespace movira::testing
