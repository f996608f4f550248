#pragma once

#include <string>
#include <string_view>

#include "dialup/root_files.h"

namespace movira::dialup {

// The number a pppd `connect` command dials, read from its chat script and never run;
// empty when the command is not chat or its script cannot be read or dials nothing. A
// script that could not be read is kept in `problem`.
std::string connect_number(const RootFiles& files, std::string_view connect,
                           platform::FileProblem* problem);

}  // namespace movira::dialup
