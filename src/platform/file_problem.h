#pragma once

#include <string>

namespace movira::platform {

// A file that a lookup needed and could not read for a reason other than its absence.
struct FileProblem {
    std::string path;  // as the system names it; empty when no file was refused
    int error = 0;     // errno: EACCES for a file of a group the user is not in
    friend bool operator==(const FileProblem&, const FileProblem&) = default;
};

}  // namespace movira::platform
