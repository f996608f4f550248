#pragma once

#include <string>

namespace movira::core {

// Where the meter's files lie and how their amounts are written: the folder and the user's
// decimal separator go everywhere together.
struct MeterFiles {
    std::string folder;            // no trailing separator
    char decimal_separator = '.';  // what amounts are written with; either is read
};

}  // namespace movira::core
