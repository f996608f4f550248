#pragma once

#include <cstddef>
#include <string_view>

namespace movira::storage {

// Where needle first occurs in text, at or after from; npos when it does not.
// The same answer as std::string_view::find, several times faster on a long archive.
std::size_t find_bytes(std::string_view text, std::string_view needle, std::size_t from = 0);

// Where the first of the bytes a, b and c stands in text, at or after from; npos when none
// does. One pass, sixteen bytes at a time.
std::size_t find_any_byte(std::string_view text, std::size_t from, char a, char b, char c);

}  // namespace movira::storage
