#pragma once

#include <string>

namespace movira::platform {

// Why a folder may not hold the user's files.
enum class FolderFault {
    none,
    cannot_make,     // it was missing and could not be made
    cannot_open,     // it is there, but cannot be opened
    link,            // a symbolic link, wherever it leads
    not_a_folder,    // a file, a pipe, a device
    another_users,   // it belongs to another user
    open_to_others,  // others may write in it, and its mode cannot be changed
};

struct FolderCheck {
    FolderFault fault = FolderFault::none;
    int error = 0;  // the errno of cannot_make, cannot_open and open_to_others
};

// Takes `folder` for the user's files when it is a folder, not a link to one, and belongs to
// this user: another user could otherwise plant links in it, or read and change the files.
// Only the folder itself is checked, never followed; its parents may be links. One open to
// group or others is made 0700, and one line on stderr says so; one whose mode cannot be
// changed (a FAT stick) is used only while nobody else may write in it.
FolderCheck take_own_folder(const std::string& folder);

// What went wrong, in a line for stderr: "the folder X belongs to another user".
std::string folder_fault_text(const std::string& folder, const FolderCheck& check);

}  // namespace movira::platform
