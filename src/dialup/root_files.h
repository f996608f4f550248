#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_problem.h"

namespace movira::dialup {

// The paths a scan asked for, below the root: what a watch must follow to know when the
// scan's answers may have changed.
struct TouchedPaths {
    std::set<std::string> files;    // read, or looked for, whether there or not
    std::set<std::string> folders;  // listed

    bool operator==(const TouchedPaths&) const = default;
};

// What stat() says of a path that changes when the file is rewritten, replaced, removed or
// given other permissions; of a process folder in proc/, which process it is.
struct FileStamp {
    int error = 0;  // errno of a failed stat: a missing file has a stamp too
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;
    std::uint32_t mode = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;

    bool operator==(const FileStamp&) const = default;
};

// Read-only access to the files below one root folder ("/" on a running system, a
// fixture tree in tests). Paths are relative to the root.
class RootFiles final {
public:
    explicit RootFiles(std::string root);

    const std::string& root() const { return root_; }
    // The full path of a path below the root.
    std::string full_path(std::string_view path) const;

    // The file's content; nothing when it is missing, larger than any dial-up file, or
    // cannot be read. A refusal other than absence is said on stderr and, given
    // `problem` that holds none yet, kept there.
    std::optional<std::string> read(std::string_view path,
                                    platform::FileProblem* problem = nullptr) const;
    bool exists(std::string_view path) const;
    // The stamp of a path, following links; not recorded as asked for.
    FileStamp stamp(std::string_view path) const;
    // The names in a folder that start with `prefix`, sorted; empty when it cannot be listed.
    std::vector<std::string> list(std::string_view folder, std::string_view prefix = {}) const;

    // The paths asked for since the last call.
    TouchedPaths take_touched() const;

private:
    const std::string root_;
    // A record of the questions asked, not of what the files hold: kept by const readers.
    mutable TouchedPaths touched_;
};

// A name that stays one file of its folder: no separator, no "..".
bool is_plain_name(std::string_view name);

// A path named in a configuration file, as a path below the root; nothing when it would
// climb out of it.
std::optional<std::string> contained_path(std::string_view path);

// The last component of a path.
std::string_view base_name(std::string_view path);

}  // namespace movira::dialup
