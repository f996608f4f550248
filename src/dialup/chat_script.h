#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace movira::dialup {

// The strings of a chat script file: blanks separate them, quotes keep blanks inside one,
// lines starting with "#" are comments. Backslash sequences are kept for chat itself.
std::vector<std::string> chat_script_words(std::string_view script);

// The number a modem command dials: what follows D, DT or DP in an AT command line, up to
// a ";". Nothing when the line dials nothing ("AT&D2" sets the DTR handling).
std::optional<std::string> dialled_number(std::string_view command);

// The number of the first send string that dials, with \T and \U replaced by `phone` and
// `phone2`; empty when none dials.
std::string first_dialled_number(std::span<const std::string> script, std::string_view phone,
                                 std::string_view phone2);

}  // namespace movira::dialup
