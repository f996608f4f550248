#pragma once

#include <string>
#include <string_view>

namespace movira::dialup {

// A file that a lookup needed and could not read for a reason other than its absence.
struct FileProblem {
    std::string path;  // as the system names it; empty when no file was refused
    int error = 0;     // errno: EACCES for a file of a group the user is not in
};

// Why a service's number lookups found no number, for those that can tell.
class NumberProblems {
public:
    virtual ~NumberProblems() = default;
    // The file that the last number lookup of this entry could not read.
    virtual FileProblem number_problem(std::string_view entry_name) const = 0;
};

}  // namespace movira::dialup
