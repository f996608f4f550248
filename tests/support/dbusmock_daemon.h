#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariant>

#include <memory>
#include <string>
#include <vector>

#include "private_bus.h"
#include "program_process.h"

namespace movira::testing {

// A daemon played by python3-dbusmock on a private bus under the name `service`, ended with
// the object.
class DbusmockDaemon final {
public:
    // Starts `python3 -m dbusmock` with `arguments` and waits until `service` is on the bus;
    // the test talks to it over a connection named after `control`.
    DbusmockDaemon(const PrivateBus& bus, const QString& control, QString service,
                   const std::vector<std::string>& arguments);
    bool started() const { return started_; }

    // A call of the test's to the daemon, waited for.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments);
    // The daemon goes away.
    void stop() { daemon_.reset(); }

private:
    QDBusConnection bus_;
    QString service_;
    std::unique_ptr<ProgramProcess> daemon_;
    bool started_ = false;
};

}  // namespace movira::testing
