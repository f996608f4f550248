#pragma once

#include <string_view>
#include <vector>

namespace movira::dialup {

// The pieces of `text` between separators; a closing separator adds no empty piece.
std::vector<std::string_view> split(std::string_view text, char separator);

}  // namespace movira::dialup
