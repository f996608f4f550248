#include "core/balance_answer.h"

#include <vector>

#include "core/iso_time.h"
#include "platform/exact_number.h"
#include "platform/text_chars.h"
#include "platform/warn.h"
#include "storage/profile_file.h"

namespace movira::core {

namespace {

constexpr std::string_view config_file = "config.ini";
constexpr std::string_view tariffs_file = "tariffs.ini";
constexpr std::string_view section = "balance";
constexpr std::size_t max_code_length = 32;
constexpr std::size_t max_answer_bytes = 1024;
// Characters of escaped text in one key, under the reader's cut of a value.
constexpr std::size_t piece_characters = 80;
// A whole answer in pieces: 1024 bytes escaped stay within this many.
constexpr int max_pieces = 32;

std::size_t character_length(std::string_view text, std::size_t at) {
    std::size_t length = 1;
    while (at + length < text.size() && platform::is_utf8_continuation(text[at + length])) ++length;
    return length;
}

// One line of INI text: a line break as "\n", a backslash as "\\".
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

std::string unescaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            out += text[i] == 'n' ? '\n' : text[i];
        } else {
            out += text[i];
        }
    }
    return out;
}

// Pieces of at most piece_characters characters, none ending inside an escape.
std::vector<std::string> pieces_of(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        for (std::size_t characters = 0; characters < piece_characters && end < text.size();
             ++characters)
            end += text[end] == '\\' ? 2 : character_length(text, end);
        pieces.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return pieces;
}

std::string piece_key(int index) { return "text_" + std::to_string(index); }

}  // namespace

bool is_balance_code(std::string_view code) {
    if (code.empty() || code.size() > max_code_length) return false;
    if (code.front() != '*' && code.front() != '#') return false;
    for (const char c : code)
        if (!platform::is_digit(c) && c != '*' && c != '#' && c != '+') return false;
    return true;
}

std::string balance_code_setting(const MeterFiles& files) {
    const std::string code =
        storage::read_profile_string(files.folder, tariffs_file, section, "ussd", "");
    if (code.empty() || is_balance_code(code)) return code;
    platform::warn("tariffs.ini [balance] ussd is no balance code and is not sent: " +
                   platform::controls_blanked(code));
    return {};
}

std::string kept_answer_text(std::string_view network_text) {
    std::string out;
    for (std::size_t at = 0; at < network_text.size();) {
        const std::size_t length = character_length(network_text, at);
        if (out.size() + length > max_answer_bytes) break;
        std::string_view character = network_text.substr(at, length);
        at += length;
        if (character == "\r") {
            if (at < network_text.size() && network_text[at] == '\n') continue;
            character = "\n";
        }
        out += character == "\n" ? std::string("\n") : platform::controls_blanked(character);
    }
    return out;
}

bool save_balance_answer(const MeterFiles& files, const BalanceAnswer& answer) {
    const std::string time = iso_date_time(answer.time);
    const std::vector<std::string> pieces = pieces_of(escaped(kept_answer_text(answer.text)));
    const std::string count = std::to_string(pieces.size());
    std::vector<std::string> keys;
    std::vector<std::string> quoted;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        keys.push_back(piece_key(static_cast<int>(i) + 1));
        // Quoted, so that blanks at either end are kept.
        quoted.push_back('"' + pieces[i] + '"');
    }
    std::vector<storage::ProfileEntry> entries = {
        {section, "time", time}, {section, "code", answer.code}, {section, "parts", count}};
    for (std::size_t i = 0; i < pieces.size(); ++i)
        entries.push_back({section, keys[i], quoted[i]});
    return storage::write_profile_strings(files.folder, config_file, entries);
}

std::optional<BalanceAnswer> load_balance_answer(const MeterFiles& files) {
    const storage::ProfileKeys config(files.folder, config_file);
    const auto time = parse_iso_date_time(config.read(section, "time", ""));
    if (!time) return std::nullopt;
    const std::string count_text = config.read(section, "parts", "");
    const std::optional<int> count = platform::exact_number<int>(count_text);
    if (!count || *count < 0 || *count > max_pieces) return std::nullopt;
    std::string text;
    for (int i = 1; i <= *count; ++i) text += config.read(section, piece_key(i), "");
    return BalanceAnswer{*time, config.read(section, "code", ""),
                         kept_answer_text(unescaped(text))};
}

}  // namespace movira::core
