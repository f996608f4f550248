#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace movira::platform {

// The number that the whole of `text` is, as std::from_chars reads it (no sign for an unsigned
// type, no blanks); nothing for an empty text, anything after the number, or a value out of range.
template <typename Number>
std::optional<Number> exact_number(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace movira::platform
