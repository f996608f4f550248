#include "program_directory.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/warn.h"

namespace movira::platform {
namespace {

// Root may write anywhere; a program under /usr is a packaged one all the same, and its
// folder is no place for one user's files.
bool keeps_files_beside(const std::string& program_folder) {
    const std::string folder = program_folder.empty() ? "/" : program_folder;
    return !(folder + "/").starts_with("/usr/") &&
           ::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

std::string user_data_folder(const char* data_home, const char* home) {
    // Relative values are to be ignored, as the XDG base directory rules say.
    if (data_home && data_home[0] == '/') return without_trailing_separator(data_home) + "/movira";
    if (home && home[0] == '/') return without_trailing_separator(home) + "/.local/share/movira";
    return {};
}

// The parents as any program makes them; the folder itself for this user alone. 0, or the
// errno of a folder that is missing and could not be made.
int make_private_folder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), error);
    return ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST ? errno : 0;
}

std::string files_folder(const std::string& program_folder, const char* data_home,
                         const char* home) {
    if (keeps_files_beside(program_folder)) return program_folder;
    const std::string folder = user_data_folder(data_home, home);
    if (folder.empty()) {
        warn("neither XDG_DATA_HOME nor HOME names a folder; the settings stay beside the program");
        return program_folder;
    }
    return folder;
}

}  // namespace

UserProgramDirectory::UserProgramDirectory()
    : UserProgramDirectory(running_program_folder(), std::getenv("XDG_DATA_HOME"),
                           std::getenv("HOME")) {}

UserProgramDirectory::UserProgramDirectory(std::string program_folder, const char* data_home,
                                           const char* home)
    : program_(without_trailing_separator(std::move(program_folder))),
      files_(files_folder(program_, data_home, home)) {}

FolderCheck UserProgramDirectory::make_files_folder() const {
    if (files_ != program_) {
        if (const int error = make_private_folder(files_)) return {FolderFault::cannot_make, error};
    }
    // The root folder is "" once its separator is dropped.
    return take_own_folder(files_.empty() ? "/" : files_);
}

std::string running_program_folder() {
    std::error_code error;
    const auto executable = std::filesystem::canonical("/proc/self/exe", error);
    if (error) return {};
    return without_trailing_separator(executable.parent_path().string());
}

std::string without_trailing_separator(std::string directory) {
    if (!directory.empty() && directory.back() == '/') directory.pop_back();
    return directory;
}

}  // namespace movira::platform
