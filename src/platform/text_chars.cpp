#include "platform/text_chars.h"

#include <algorithm>
#include <iterator>

namespace movira::platform {

std::string digits_only(std::string_view text) {
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), is_digit);
    return digits;
}

std::string_view trimmed(std::string_view text, bool (*drop)(char)) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && drop(text[begin])) ++begin;
    while (end > begin && drop(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace movira::platform
