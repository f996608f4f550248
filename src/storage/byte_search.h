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

// Where the line that begins at from ends (its first CR or LF, else the text's end) and
// where c first stands on it (npos when it does not), from one pass over the line.
struct LineScan {
    std::size_t end;
    std::size_t first;
};
LineScan scan_line(std::string_view text, std::size_t from, char c);

}  // namespace movira::storage
