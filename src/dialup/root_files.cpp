#include "root_files.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <sys/stat.h>

#include "platform/regular_file.h"
#include "platform/warn.h"

namespace movira::dialup {

namespace {
// Pid files, command lines and chat scripts are a few hundred bytes; a larger file is no
// dial-up file, and reading it would only slow the tick.
constexpr std::size_t kMaxFileBytes = 256 * 1024;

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

std::optional<std::string> RootFiles::read(std::string_view path,
                                           platform::FileProblem* problem) const {
    touched_.files.emplace(path);
    std::string full = full_path(path);
    auto file = platform::read_regular_file(full, kMaxFileBytes);
    if (file.error == 0) return std::move(file.bytes);
    // A missing file is the everyday answer (no link, a pid gone); any other is a fault.
    if (file.error == ENOENT) return std::nullopt;
    platform::warn("cannot read " + full + ": " + platform::file_error_text(file.error));
    if (problem != nullptr && problem->path.empty()) *problem = {std::move(full), file.error};
    return std::nullopt;
}

bool RootFiles::exists(std::string_view path) const {
    touched_.files.emplace(path);
    std::error_code error;
    return std::filesystem::is_regular_file(full_path(path), error);
}

FileStamp RootFiles::stamp(std::string_view path) const {
    struct stat status {};
    if (::stat(full_path(path).c_str(), &status) != 0) return {errno};
    const auto nanoseconds = [](const timespec& t) {
        return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
    };
    return {0,
            status.st_dev,
            status.st_ino,
            status.st_size,
            nanoseconds(status.st_mtim),
            nanoseconds(status.st_ctim),
            status.st_mode,
            status.st_uid,
            status.st_gid};
}

std::vector<std::string> RootFiles::list(std::string_view folder, std::string_view prefix) const {
    // readdir rather than std::filesystem: the watch lists /run every second, and the
    // iterator's extra status calls and path splitting were most of an idle tick. opendir
    // opens with O_DIRECTORY and O_NONBLOCK, so a FIFO in a folder's place fails at once.
    touched_.folders.emplace(folder);
    std::vector<std::string> names;
    const std::unique_ptr<DIR, DirCloser> dir(opendir(full_path(folder).c_str()));
    if (!dir) return names;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != ".." && name.starts_with(prefix)) names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TouchedPaths RootFiles::take_touched() const { return std::exchange(touched_, {}); }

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
