#pragma once

namespace movira::platform {

// The languages the command line speaks.
enum class Language { english, russian };

// The language the locale asks messages in: the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty, as the C library takes them; Russian for "ru" and "ru_*", else English.
Language message_language(const char* lc_all, const char* lc_messages, const char* lang);

// The language of the user's messages.
class MessageLanguage {
public:
    virtual ~MessageLanguage() = default;
    virtual Language language() const = 0;
};

// A language decided once: from the process's environment at start, or by a test.
class FixedMessageLanguage final : public MessageLanguage {
public:
    explicit FixedMessageLanguage(Language language) : language_(language) {}
    Language language() const override { return language_; }

private:
    const Language language_;
};

// The language of the process's environment, read when called.
Language environment_message_language();

}  // namespace movira::platform
