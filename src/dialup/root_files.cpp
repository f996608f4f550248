#include "root_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include <dirent.h>

namespace movira::dialup {

namespace {
// Pid files, command lines and chat scripts are a few hundred bytes; the cut keeps a
// link to a device or a runaway file from stalling the tick.
constexpr std::size_t kMaxFileBytes = 256 * 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
}  // namespace

RootFiles::RootFiles(std::string root) : root_(std::move(root)) {}

std::string RootFiles::full_path(std::string_view path) const {
    std::string full = root_;
    if (full.empty() || full.back() != '/') full += '/';
    full += path;
    return full;
}

std::optional<std::string> RootFiles::read(std::string_view path) const {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(full_path(path).c_str(), "rb"));
    if (!file) return std::nullopt;
    std::string content;
    char chunk[4096];
    while (content.size() < kMaxFileBytes) {
        const auto got = std::fread(chunk, 1, sizeof chunk, file.get());
        content.append(chunk, got);
        if (got < sizeof chunk) break;
    }
    if (std::ferror(file.get())) return std::nullopt;
    content.resize(std::min(content.size(), kMaxFileBytes));
    return content;
}

bool RootFiles::exists(std::string_view path) const {
    std::error_code error;
    return std::filesystem::is_regular_file(full_path(path), error);
}

std::vector<std::string> RootFiles::list(std::string_view folder) const {
    // readdir rather than std::filesystem: the watch lists /run every second, and the
    // iterator's extra status calls and path splitting were most of an idle tick.
    std::vector<std::string> names;
    const std::unique_ptr<DIR, DirCloser> dir(opendir(full_path(folder).c_str()));
    if (!dir) return names;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool is_plain_name(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<std::string> contained_path(std::string_view path) {
    std::string inside;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") {
            if (!inside.empty()) inside += '/';
            inside += part;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    if (inside.empty()) return std::nullopt;
    return inside;
}

std::string_view base_name(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace movira::dialup
