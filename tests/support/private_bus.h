#pragma once

#include <QDBusConnection>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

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

}  // namespace movira::testing
