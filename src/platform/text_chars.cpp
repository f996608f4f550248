#include "platform/text_chars.h"

#include <algorithm>
#include <iterator>

namespace movira::platform {

std::string digits_only(std::string_view text) {
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), is_digit);
    return digits;
}

std::string controls_blanked(std::string_view text) {
    std::string blanked;
    blanked.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool c1 = byte == 0xC2 && at + 1 < text.size() &&
                        static_cast<unsigned char>(text[at + 1]) < 0xA0 &&
                        is_utf8_continuation(text[at + 1]);
        if (c1) ++at;
        blanked += byte < 0x20 || byte == 0x7F || c1 ? ' ' : text[at];
    }
    return blanked;
}

}  // namespace movira::platform
