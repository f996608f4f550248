#include "chat_script.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "dialup/text_parts.h"
#include "platform/text_chars.h"

namespace movira::dialup {

namespace {

using platform::is_digit;
using platform::is_white_space;

// Keywords take the expect slot and their argument the send slot after it.
constexpr std::array<std::string_view, 8> kKeywords{"ABORT",  "REPORT", "TIMEOUT",   "SAY",
                                                    "HANGUP", "ECHO",   "CLR_ABORT", "CLR_REPORT"};

bool is_keyword(std::string_view word) {
    return std::find(kKeywords.begin(), kKeywords.end(), word) != kKeywords.end();
}

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

void add_line_words(std::string_view line, std::vector<std::string>& words) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (is_white_space(line[i])) {
            ++i;
            continue;
        }
        std::string word;
        char quote = 0;
        for (; i < line.size() && (quote != 0 || !is_white_space(line[i])); ++i) {
            const char c = line[i];
            if (c == '\\' && i + 1 < line.size()) {
                word += c;  // chat reads the escape itself; it only must not end the string
                word += line[++i];
            } else if (quote != 0 && c == quote) {
                quote = 0;
            } else if (quote == 0 && (c == '"' || c == '\'')) {
                quote = c;
            } else {
                word += c;
            }
        }
        words.push_back(std::move(word));
    }
}

std::string substitute_phones(std::string_view text, std::string_view phone,
                              std::string_view phone2) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            result += text[i];
            continue;
        }
        const char next = text[++i];
        if (next == 'T') {
            result += phone;
        } else if (next == 'U') {
            result += phone2;
        } else {
            result += '\\';
            result += next;
        }
    }
    return result;
}

}  // namespace

std::vector<std::string> chat_script_words(std::string_view script) {
    std::vector<std::string> words;
    for (const auto line : split(script, '\n')) {
        const auto text = platform::trimmed(line, is_white_space);
        if (!text.empty() && text.front() != '#') add_line_words(text, words);
    }
    return words;
}

std::optional<std::string> dialled_number(std::string_view command) {
    if (command.size() < 2 || upper(command[0]) != 'A' || upper(command[1]) != 'T')
        return std::nullopt;
    std::size_t i = 2;
    while (i < command.size()) {
        const char c = upper(command[i]);
        if (c == 'D') {
            ++i;
            if (i < command.size() && (upper(command[i]) == 'T' || upper(command[i]) == 'P')) ++i;
            return std::string(command.substr(i, command.find(';', i) - i));
        }
        if (c == '+') {  // an extended command runs to the next ";"
            const auto end = command.find(';', i);
            if (end == std::string_view::npos) return std::nullopt;
            i = end + 1;
            continue;
        }
        if (c == '&' || c == '%' || c == '\\') ++i;  // two-character commands such as &D2
        ++i;
        while (i < command.size() &&
               (is_digit(command[i]) || command[i] == '=' || command[i] == '?'))
            ++i;
    }
    return std::nullopt;
}

std::string first_dialled_number(std::span<const std::string> script, std::string_view phone,
                                 std::string_view phone2) {
    bool expecting = true;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (expecting && is_keyword(script[i])) {
            ++i;
            continue;
        }
        if (!expecting) {
            if (auto number = dialled_number(substitute_phones(script[i], phone, phone2)))
                return *number;
        }
        expecting = !expecting;
    }
    return {};
}

}  // namespace movira::dialup
