#include "ui/rate_check.h"

#include <string>

#include "platform/text_chars.h"
#include "storage/read_rules.h"

namespace movira::ui {

float check(std::string_view text) {
    std::string kept;
    for (const char c : text)
        if (platform::is_digit(c) || c == ',' || c == '.') kept += c;
    return storage::read_amount(kept);
}

}  // namespace movira::ui
