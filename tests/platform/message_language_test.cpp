#include "platform/message_language.h"

#include <gtest/gtest.h>

namespace movira::platform {
namespace {

struct LocaleCase {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    Language expected;
};

TEST(MessageLanguage, TheFirstSetVariableDecidesAndOnlyRussianIsRussian) {
    const auto ru = Language::russian;
    const auto en = Language::english;
    const LocaleCase cases[] = {
        {nullptr, nullptr, nullptr, en},
        {nullptr, nullptr, "ru_RU.UTF-8", ru},
        {nullptr, nullptr, "ru_UA.UTF-8", ru},
        {nullptr, nullptr, "ru", ru},
        {nullptr, nullptr, "ru.UTF-8", ru},
        {nullptr, nullptr, "ru_RU@euro", ru},
        {nullptr, nullptr, "C.UTF-8", en},
        {nullptr, nullptr, "de_DE.UTF-8", en},
        {nullptr, nullptr, "rue_UA", en},  // Rusyn, not Russian
        {nullptr, "ru_RU.UTF-8", "en_GB.UTF-8", ru},
        {nullptr, "C", "ru_RU.UTF-8", en},
        {"C.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", en},
        {"ru_RU.UTF-8", "en_US.UTF-8", "en_US.UTF-8", ru},
        {"", "", "ru_RU.UTF-8", ru},  // an empty one counts as not set
    };
    for (const LocaleCase& c : cases) {
        EXPECT_EQ(message_language(c.lc_all, c.lc_messages, c.lang), c.expected)
            << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_messages ? c.lc_messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

}  // namespace
}  // namespace movira::platform
