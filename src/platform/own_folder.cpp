#include "own_folder.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/descriptor.h"
#include "platform/warn.h"

namespace movira::platform {
namespace {

// The open failed: a link and a non-folder are told from the errors of a folder that is there.
FolderCheck why_not_opened(const std::string& folder, int error) {
    struct stat name {};
    if (::lstat(folder.c_str(), &name) == 0 && S_ISLNK(name.st_mode)) return {FolderFault::link};
    if (error == ENOTDIR) return {FolderFault::not_a_folder};
    return {FolderFault::cannot_open, error};
}

FolderCheck close_to_others(int folder_fd, const std::string& folder, mode_t mode) {
    if (::fchmod(folder_fd, 0700) == 0) {
        warn("the folder " + folder + " was open to other users; it is now 0700");
        return {};
    }
    if ((mode & 022) != 0) return {FolderFault::open_to_others, errno};
    warn("the folder " + folder + " stays readable by other users", errno);
    return {};
}

}  // namespace

FolderCheck take_own_folder(const std::string& folder) {
    // O_NOFOLLOW on the last part only: a data home that links to the user's own folder is fine.
    const Descriptor opened(
        ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!opened.valid()) return why_not_opened(folder, errno);
    struct stat status {};
    if (::fstat(opened.get(), &status) != 0) return {FolderFault::cannot_open, errno};
    if (status.st_uid != ::geteuid()) return {FolderFault::another_users};
    if ((status.st_mode & 077) == 0) return {};
    return close_to_others(opened.get(), folder, status.st_mode);
}

std::string folder_fault_text(const std::string& folder, const FolderCheck& check) {
    const std::string reason =
        check.error != 0 ? std::string(": ") + std::strerror(check.error) : "";
    switch (check.fault) {
        case FolderFault::none:
            break;
        case FolderFault::cannot_make:
            return "cannot make the folder " + folder + reason;
        case FolderFault::cannot_open:
            return "cannot open the folder " + folder + reason;
        case FolderFault::link:
            return folder + " is a link, not a folder of the user's own";
        case FolderFault::not_a_folder:
            return folder + " is not a folder";
        case FolderFault::another_users:
            return "the folder " + folder + " belongs to another user";
        case FolderFault::open_to_others:
            return "the folder " + folder + " is open to other users and cannot be closed" + reason;
    }
    return {};
}

}  // namespace movira::platform
