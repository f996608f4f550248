#pragma once

#include <QObject>

#include "platform/qt/descriptor_watch.h"

namespace movira::platform {

// SIGTERM, SIGHUP and SIGINT (a task manager, `kill`, the end of a login session) turned
// into a Qt signal on the event loop: the handler only writes a byte into a socket pair.
class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(DescriptorWatch& watch);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    void termination_requested();

private:
    void drain();

    DescriptorWatch& watch_;
    int sockets_[2] = {-1, -1};
};

}  // namespace movira::platform
