#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dialup/root_files.h"

namespace movira::dialup {

// The number a wvdial dialer section dials: its "Dial Prefix" and "Phone", each taken from
// "[Dialer NAME]" over "[Dialer Defaults]". Nothing when the section is not in `config`.
std::optional<std::string> wvdial_number(std::string_view config, std::string_view dialer);

// The same from etc/wvdial.conf.
std::optional<std::string> wvdial_entry_number(const RootFiles& files, std::string_view dialer);

}  // namespace movira::dialup
