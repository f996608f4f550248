#pragma once

#include <cstddef>
#include <string_view>

namespace movira::storage {

// Where needle first occurs in text, at or after from; npos when it does not.
// The same answer as std::string_view::find, several times faster on a long archive.
std::size_t find_bytes(std::string_view text, std::string_view needle, std::size_t from = 0);

}  // namespace movira::storage
