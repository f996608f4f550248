#include "platform/text_chars.h"

#include <algorithm>
#include <iterator>

namespace movira::platform {

std::string digits_only(std::string_view text) {
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), is_digit);
    return digits;
}

}  // namespace movira::platform
