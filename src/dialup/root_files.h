#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialup/number_problems.h"

namespace movira::dialup {

// Read-only access to the files below one root folder ("/" on a running system, a
// fixture tree in tests). Paths are relative to the root.
class RootFiles final {
public:
    explicit RootFiles(std::string root);

    // The file's content; nothing when it is missing, larger than any dial-up file, or
    // cannot be read. A refusal other than absence is said on stderr and, given
    // `problem` that holds none yet, kept there.
    std::optional<std::string> read(std::string_view path, FileProblem* problem = nullptr) const;
    bool exists(std::string_view path) const;
    // The names in a folder, sorted; empty when it cannot be listed.
    std::vector<std::string> list(std::string_view folder) const;

private:
    std::string full_path(std::string_view path) const;

    const std::string root_;
};

// A name that stays one file of its folder: no separator, no "..".
bool is_plain_name(std::string_view name);

// A path named in a configuration file, as a path below the root; nothing when it would
// climb out of it.
std::optional<std::string> contained_path(std::string_view path);

// The last component of a path.
std::string_view base_name(std::string_view path);

}  // namespace movira::dialup
