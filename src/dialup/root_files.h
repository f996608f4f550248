#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "dialup/number_problems.h"

namespace movira::dialup {

// The paths a scan asked for, below the root: what a watch must follow to know when the
// scan's answers may have changed.
struct TouchedPaths {
    std::set<std::string> files;    // read, or looked for, whether there or not
    std::set<std::string> folders;  // listed

    bool operator==(const TouchedPaths&) const = default;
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
    std::optional<std::string> read(std::string_view path, FileProblem* problem = nullptr) const;
    bool exists(std::string_view path) const;
    // The names in a folder, sorted; empty when it cannot be listed.
    std::vector<std::string> list(std::string_view folder) const;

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
