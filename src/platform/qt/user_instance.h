#pragma once

#include <QObject>

#include <string>

#include "platform/descriptor.h"
#include "platform/qt/descriptor_watch.h"
#include "platform/single_instance.h"

namespace movira::platform {

// One meter per data folder: an flock on ".movira.lock" in the folder of the INI files, held
// for the program's life and gone with its process, however started (with or without a
// runtime folder, under su, cron or ssh); and a Unix socket in the folder instance_folder()
// chose, through which a second start of the same session asks the first to show its window.
// The socket is named after the lock file, so meters of two data folders in one session
// each have their own. A lock that cannot be taken does not stop the meter, and stderr says
// so; with no socket folder (""), a second start still ends but cannot show the first.
class UserInstance final : public QObject, public SingleInstance {
    Q_OBJECT

public:
    UserInstance(const std::string& files_folder, const std::string& socket_folder,
                 DescriptorWatch& watch);
    ~UserInstance() override;

    bool claim() override;
    void release() override;

signals:
    void show_requested();

private:
    void name_socket();
    void listen();
    void answer_requests();
    bool ask_running_copy() const;

    const std::string files_folder_;
    const std::string socket_folder_;
    DescriptorWatch& watch_;
    Descriptor lock_;
    const std::string socket_path_;
    int listener_ = -1;
};

}  // namespace movira::platform
