#pragma once

#include <string>

namespace movira::platform {

// The folder for the single-instance lock and socket. The user's runtime folder when it is a
// folder of the user's own that nobody else may enter (mode 0700); otherwise, as when
// XDG_RUNTIME_DIR is unset under su, cron or ssh, the folder ".run" inside `files_folder`,
// made 0700 when missing and used only when it passes the same test. Empty, after a line on
// stderr, when neither will do.
std::string instance_folder(const char* runtime_folder, const std::string& files_folder);

// A folder (not a link to one) that belongs to this user and grants nothing to others.
bool is_private_folder(const std::string& path);

}  // namespace movira::platform
