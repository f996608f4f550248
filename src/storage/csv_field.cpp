#include "storage/csv_field.h"

#include "platform/text_chars.h"

namespace movira::storage {

namespace {

// What a spreadsheet takes for the start of a formula, and the mark that keeps one text.
bool needs_mark(char first) {
    return first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' ||
           first == '\r' || first == '\'';
}

bool needs_quotes(std::string_view text) {
    return text.find_first_of(",\"\r\n") != std::string_view::npos ||
           platform::trimmed(text) != text;
}

}  // namespace

std::string csv_text_field(std::string_view text) {
    std::string field;
    if (!text.empty() && needs_mark(text.front())) field += '\'';
    field += text;
    if (!needs_quotes(field)) return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string_view csv_text_value(std::string_view field) {
    if (field.size() >= 2 && field.front() == '\'' && needs_mark(field[1])) field.remove_prefix(1);
    return field;
}

}  // namespace movira::storage
