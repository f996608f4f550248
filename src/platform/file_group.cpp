#include "platform/file_group.h"

#include <grp.h>
#include <sys/stat.h>

#include <vector>

namespace movira::platform {

namespace {

std::string group_name(gid_t group) {
    // getgrgid_r: no static buffer shared with anyone else in the process.
    std::vector<char> buffer(4096);
    struct group entry {};
    struct group* found = nullptr;
    if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
    return found->gr_name;
}

}  // namespace

std::string owning_group(const std::string& path) {
    std::string at = path;
    while (!at.empty()) {
        struct stat status {};
        if (::stat(at.c_str(), &status) == 0) return group_name(status.st_gid);
        const std::size_t slash = at.find_last_of('/');
        if (slash == std::string::npos) break;
        at.resize(slash);
    }
    return {};
}

}  // namespace movira::platform
