#include "instance_folder.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/warn.h"

namespace movira::platform {

bool is_private_folder(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

std::string instance_folder(const char* runtime_folder, const std::string& files_folder) {
    if (runtime_folder && runtime_folder[0] == '/' && is_private_folder(runtime_folder))
        return runtime_folder;
    const std::string own = files_folder + "/.run";
    // An existing one is checked below like any other; mkdir never follows a link.
    if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) {
        warn("cannot make the folder for the single-instance lock " + own, errno);
        return {};
    }
    if (!is_private_folder(own)) {
        warn("not the user's own private folder, so no single-instance lock: " + own);
        return {};
    }
    return own;
}

}  // namespace movira::platform
