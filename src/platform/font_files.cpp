#include "font_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/warn.h"

namespace movira::platform {

std::vector<std::string> tahoma_font_files(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        warn("no Tahoma for the windows in " + folder + " (package fonts-wine)", error.value());
        return files;
    }
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("tahoma") && name.ends_with(".ttf") && entry.is_regular_file(error))
            files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace movira::platform
