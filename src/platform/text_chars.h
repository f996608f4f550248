#pragma once

#include <string>
#include <string_view>

namespace movira::platform {

// Character classes of 8-bit and UTF-8 text, free of any locale.

// One of "0" to "9"; other scripts' digits are not.
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A blank: a space or a tab, the characters that stand between words on one line.
inline bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A blank, a line break, a form feed or a vertical tab: the C locale's white space.
inline bool is_white_space(char c) {
    return is_blank(c) || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A UTF-8 byte that continues a character rather than starting one.
inline bool is_utf8_continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The characters "0" to "9" of `text`, in their order.
std::string digits_only(std::string_view text);

// `text` with each control character (C0, DEL and, in UTF-8, C1) made a blank: what a
// terminal would act on, or a line break that would cut a line in two.
std::string controls_blanked(std::string_view text);

// `text` without the characters at both ends that `drop` picks (blanks unless told). Inline,
// so that the test of each character is not a call through a pointer: the INI reader trims
// every name and value it meets.
inline std::string_view trimmed(std::string_view text, bool (*drop)(char) = is_blank) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && drop(*begin)) ++begin;
    while (end != begin && drop(end[-1])) --end;
    return {begin, static_cast<std::size_t>(end - begin)};
}

}  // namespace movira::platform
