#include "private_bus.h"

#include <QCoreApplication>
#include <QThread>

#include <filesystem>
#include <map>
#include <vector>

namespace movira::testing {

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

}  // namespace movira::testing
