#include "storage/autostart_entry_file.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "storage/atomic_file.h"

namespace movira::storage {

namespace fs = std::filesystem;

bool autostart_entry_exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

bool write_autostart_entry(const std::string& path, std::string_view text) {
    if (path.empty()) return false;
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    if (error) return false;
    // Not write_target(): the entry is ours alone, and the autostart folder is no place to
    // edit another file from, whoever made the link.
    return replace_file(path, text);
}

bool remove_autostart_entry(const std::string& path) {
    if (path.empty()) return false;
    // unlink never follows a link, and never takes a folder.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace movira::storage
