#include "platform/message_language.h"

#include <cstdlib>
#include <string_view>

namespace movira::platform {

Language message_language(const char* lc_all, const char* lc_messages, const char* lang) {
    for (const char* value : {lc_all, lc_messages, lang}) {
        if (value == nullptr || value[0] == '\0') continue;
        const std::string_view locale = value;
        const bool russian = locale == "ru" || locale.starts_with("ru_") ||
                             locale.starts_with("ru.") || locale.starts_with("ru@");
        return russian ? Language::russian : Language::english;
    }
    return Language::english;
}

Language environment_message_language() {
    return message_language(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace movira::platform
