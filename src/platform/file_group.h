#pragma once

#include <string>

namespace movira::platform {

// The name of the group that owns the file, or of the nearest folder above it that can be
// looked at: a file in a folder closed to the user (Debian's /etc/chatscripts, group dip)
// cannot be looked at itself. "" when none can, or the group has no name.
std::string owning_group(const std::string& path);

}  // namespace movira::platform
