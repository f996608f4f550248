#include "platform/autostart_entry.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace movira::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view entry_name = "io.github.movira.Movira.desktop";
constexpr std::string_view installed_name = "movira";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// The same file, links resolved; false when either cannot be resolved.
bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

// The first "movira" of the search path that is a file, as a shell would run it.
bool runs_as_installed_name(const std::string& program_path, std::string_view path_variable) {
    std::size_t start = 0;
    while (start <= path_variable.size()) {
        std::size_t end = path_variable.find(':', start);
        if (end == std::string_view::npos) end = path_variable.size();
        const std::string_view folder = path_variable.substr(start, end - start);
        // An empty part means the current folder, which changes from login to login.
        if (!folder.empty() && folder.front() == '/') {
            const fs::path candidate = fs::path(folder) / installed_name;
            std::error_code error;
            if (fs::is_regular_file(candidate, error)) return same_file(candidate, program_path);
        }
        start = end + 1;
    }
    return false;
}

// A quoted argument of an Exec key: inside the quotes '"', '`', '$' and '\' take a
// backslash, '%' is doubled (a field code otherwise); the desktop file's own string
// escaping then doubles every backslash.
std::string quoted_argument(std::string_view text) {
    std::string exec = "\"";
    for (const char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') exec += '\\';
        if (c == '%') exec += '%';
        exec += c;
    }
    exec += '"';
    std::string stored;
    for (const char c : exec) {
        if (c == '\\') stored += '\\';
        stored += c;
    }
    return stored;
}

}  // namespace

std::string autostart_entry_path() {
    std::string config_home = environment("XDG_CONFIG_HOME");
    if (config_home.empty() || config_home.front() != '/') {
        const std::string home = environment("HOME");
        if (home.empty()) return {};
        config_home = home + "/.config";
    }
    return config_home + "/autostart/" + std::string(entry_name);
}

std::string autostart_command(const std::string& program_path, std::string_view path_variable) {
    if (runs_as_installed_name(program_path, path_variable)) return std::string(installed_name);
    return quoted_argument(program_path);
}

std::string running_program_autostart_command() {
    std::error_code error;
    const fs::path program = fs::canonical("/proc/self/exe", error);
    return autostart_command(error ? std::string(installed_name) : program.string(),
                             environment("PATH"));
}

std::string autostart_entry_text(std::string_view command) {
    std::string text =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Version=1.0\n"
        "Name=Мовира\n"
        "Comment=Meters what a dial-up Internet connection costs\n"
        "Comment[ru]=Считает, во что обходится выход в Интернет через модем\n"
        "Exec=";
    text += command;
    text +=
        " /minsize\n"
        "Icon=io.github.movira.Movira\n"
        "Terminal=false\n"
        "NoDisplay=true\n"
        // A tray icon added before the panel is up finds no notification area.
        "X-GNOME-Autostart-Delay=5\n"
        "X-KDE-autostart-after=panel\n";
    return text;
}

}  // namespace movira::platform
