#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace movira::storage {

// Where needle first occurs in text, at or after from; npos when it does not.
// The same answer as std::string_view::find, several times faster on a long archive.
std::size_t find_bytes(std::string_view text, std::string_view needle, std::size_t from = 0);

// Where the first of the bytes a, b and c stands in text, at or after from; npos when none
// does. One pass, sixteen bytes at a time.
std::size_t find_any_byte(std::string_view text, std::size_t from, char a, char b, char c);

// The lines of a text one after another, as the INI rules cut it: a line ends at CR LF, LF
// or a lone CR. Each line comes with where its first byte other than a blank or a tab stands
// and where its first "=" does. They are read off bit masks of 64 bytes at a time (a bit per
// byte: breaks, "=" and blanks), so that a line costs a few tests and not one per byte; a
// stretch of 64 bytes without a break or "=" is passed with one vector test.
struct TextLine {
    std::size_t first;   // its first byte other than a blank or a tab, else end
    std::size_t equals;  // its first "=", else end
    std::size_t end;     // its CR or LF, else the text's end
};
class LineWalk final {
public:
    LineWalk(std::string_view text, std::size_t from);

    // The next line; false when the text has none left.
    bool next(TextLine& line);

private:
    // The first byte at or after from whose bit is set in the mask, else the text's end.
    template <std::uint64_t LineWalk::*mask>
    std::size_t next_set(std::size_t from);
    void load_window(std::size_t window);

    // Offsets, not pointers: the sanitizers check every sum of a pointer, with tests that
    // the fuzz build traces.
    std::string_view text_;
    std::size_t at_;      // where the next line begins
    std::size_t window_;  // where the 64 bytes the masks are of begin
    std::uint64_t breaks_ = 0;
    std::uint64_t equals_ = 0;
    std::uint64_t equals_or_breaks_ = 0;
    std::uint64_t not_blank_ = 0;
    std::uint64_t cr_before_lf_ = 0;  // a CR whose next byte in the window is LF
};

}  // namespace movira::storage
