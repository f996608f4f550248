#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dialup/root_files.h"

namespace movira::dialup {

// The number a wvdial dialer section dials: its "Dial Prefix" and "Phone", each taken from
// "[Dialer NAME]" over "[Dialer Defaults]". Nothing when the section is not in `config`.
std::optional<std::string> wvdial_number(std::string_view config, std::string_view dialer);

// wvdial's configuration when its command line names none.
inline constexpr std::string_view kWvdialConfig = "etc/wvdial.conf";

// The same from the configuration file at `config`, a path below the root; a file that
// could not be read is kept in `problem`.
std::optional<std::string> wvdial_entry_number(const RootFiles& files, std::string_view config,
                                               std::string_view dialer,
                                               platform::FileProblem* problem);

}  // namespace movira::dialup
