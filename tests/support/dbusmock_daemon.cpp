/*
 * Runs python3-dbusmock as a child process on a private bus and blocks until its service name is
 * registered. Calls then go over the test's own connection, whose answers are waited for in place.
 */
#include "dbusmock_daemon.h"

#include <QDBusConnectionInterface>

#include <map>
#include <utility>

namespace movira::testing {

namespace {

// Debian's interpreter: the one python3-dbusmock is installed for.
constexpr const char* kPython = "/usr/bin/python3";

}  // namespace

DbusmockDaemon::DbusmockDaemon(const PrivateBus& bus, const QString& control, QString service,
                               const std::vector<std::string>& arguments)
    : bus_(bus.connect(control)), service_(std::move(service)) {
    std::vector<std::string> command{"-m", "dbusmock"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    daemon_ = std::make_unique<ProgramProcess>(
        kPython, command,
        std::map<std::string, std::string>{{"DBUS_SYSTEM_BUS_ADDRESS", bus.address()}});
    // interface() is null on a connection that failed to open, so it is checked on each poll.
    started_ = spin_until([this] {
        return bus_.interface() && bus_.interface()->isServiceRegistered(service_).value();
    });
}

QDBusMessage DbusmockDaemon::call(const QString& path, const QString& interface,
                                  const QString& method, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(service_, path, interface, method);
    message.setArguments(arguments);
    // Block waits without running the event loop, so signals the call causes reach their slots
    // only once the test spins it.
    return bus_.call(message, QDBus::Block, 30000);
}

}  // namespace movira::testing
