#pragma once

#include <string>

#include "platform/own_folder.h"

namespace movira::platform {

// Where the program's files are: its INI files, and the program file itself (the read-me
// sits beside it).
class ProgramDirectory {
public:
    virtual ~ProgramDirectory() = default;
    // The folder of config.ini, tariffs.ini and archive.ini, without a trailing "/".
    virtual std::string path() const = 0;
    // The folder of the program file, without a trailing "/".
    virtual std::string program_path() const = 0;
    // Makes the INI files' folder where it is missing, for a write before the program ran,
    // and says whether it may hold the user's files.
    virtual FolderCheck make_files_folder() const { return {}; }
};

// The INI files beside the program when the user may write there (a build folder, a
// per-user install, an unpacked folder); otherwise, as for a packaged program in /usr,
// in $XDG_DATA_HOME/movira (by default ~/.local/share/movira). Chosen once, when made;
// only computed, so that an option which only answers leaves the disk as it was.
class UserProgramDirectory final : public ProgramDirectory {
public:
    // The running program's folder and the user's environment.
    UserProgramDirectory();
    // For a test: the program's folder and the two variables as the environment holds them.
    UserProgramDirectory(std::string program_folder, const char* data_home, const char* home);

    std::string path() const override { return files_; }
    // The user's data folder made 0700 when it is the one chosen and missing; then the chosen
    // folder, beside the program or not, taken as take_own_folder() takes it. Nothing may be
    // written there unless the answer is FolderFault::none.
    FolderCheck make_files_folder() const override;
    std::string program_path() const override { return program_; }

private:
    const std::string program_;
    const std::string files_;
};

// The folder of the running executable, links resolved.
std::string running_program_folder();

// One trailing "/" removed, so that the root gives "" and file names append as "/config.ini".
std::string without_trailing_separator(std::string directory);

}  // namespace movira::platform
