#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace movira::dialup {

// The words a POSIX shell would split a command line into, with its quotes and
// backslashes removed. Nothing is expanded and nothing is run.
std::vector<std::string> shell_words(std::string_view command);

}  // namespace movira::dialup
