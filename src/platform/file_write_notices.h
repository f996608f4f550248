#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/descriptor.h"

namespace movira::platform {

// Tells, never waiting, that one file of a folder may have been rewritten: inotify on the
// folder, for the name written and closed or renamed onto. Other names of the folder (the
// meter's own config.ini and archive.ini, the temporaries of every replacement) are read and
// passed over. Idle, it costs nothing: the kernel holds the watch.
class FileWriteNotices final {
public:
    // Nothing when inotify cannot watch the folder (no inotify, the user's watches used up).
    static std::unique_ptr<FileWriteNotices> open(const std::string& folder, std::string name);

    // For an event loop that watches it for reading and then calls take().
    int descriptor() const { return inotify_.get(); }
    // Reads what came; true when some of it concerned the file, or notices were lost.
    bool take();

    FileWriteNotices(int inotify, std::string name) : inotify_(inotify), name_(std::move(name)) {}

private:
    Descriptor inotify_;
    const std::string name_;
};

}  // namespace movira::platform
