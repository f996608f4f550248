#include "program_directory.h"

#include <filesystem>
#include <system_error>

namespace movira::platform {

std::string RunningProgramDirectory::path() const {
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
