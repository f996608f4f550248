#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <optional>
#include <string>

#include "platform/descriptor_watch.h"
#include "platform/single_instance.h"

namespace movira::platform {

// One copy per user: a lock file in the folder instance_folder() chose, stale as soon as the
// process that holds it is gone, and a Unix socket beside it through which a second start
// reaches the first. With no folder (""), nothing keeps a second copy out: the meter runs,
// and stderr says so.
class UserInstance final : public QObject, public SingleInstance {
    Q_OBJECT

public:
    UserInstance(const std::string& folder, DescriptorWatch& watch);
    ~UserInstance() override;

    bool claim() override;
    void release() override;

signals:
    void show_requested();

private:
    void listen();
    void answer_requests();
    void ask_running_copy() const;

    const std::string folder_;
    DescriptorWatch& watch_;
    std::optional<QLockFile> lock_;
    const QString socket_path_;
    int listener_ = -1;
};

}  // namespace movira::platform
