#include "storage/ini_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <span>

#include "platform/text_chars.h"
#include "storage/byte_search.h"
#include "storage/name_case.h"

namespace movira::storage {

namespace {

constexpr std::size_t npos = std::string_view::npos;

using platform::is_blank;
using platform::trimmed;
bool is_break(char c) { return c == '\r' || c == '\n'; }
// Where the first CR or LF stands at or after from; npos when none does.
std::size_t next_break(std::string_view text, std::size_t from) {
    return find_any_byte(text, from, '\r', '\n', '\n');
}

std::size_t first_line_begin(std::string_view text) {
    return text.substr(0, byte_order_mark.size()) == byte_order_mark ? byte_order_mark.size() : 0;
}

// One line: [begin, content_end) is its text, end lies past its line break.
struct Line {
    std::size_t begin = 0;
    std::size_t content_end = 0;
    std::size_t end = 0;
};

Line line_from(std::string_view text, std::size_t begin) {
    const std::size_t content_end = next_break(text, begin);
    if (content_end == npos) return {begin, text.size(), text.size()};
    const bool crlf =
        text[content_end] == '\r' && content_end + 1 < text.size() && text[content_end + 1] == '\n';
    return {begin, content_end, content_end + (crlf ? 2 : 1)};
}

// Where the line holding position at begins, provided only blanks and tabs stand before it.
std::optional<std::size_t> line_begin_before_blanks(std::string_view text, std::size_t at,
                                                    std::size_t floor) {
    while (at > floor && is_blank(text[at - 1])) --at;
    if (at == floor || is_break(text[at - 1])) return at;
    return std::nullopt;
}

struct Section {
    Line header;
    std::size_t body_end = 0;  // where the next section's header line begins, or the text end
};

struct Header {
    std::size_t line_begin = 0;
    std::string_view name;
};

// The header whose "[" stands at bracket, when only blanks and tabs stand before it on its
// line. Its line's end is left to the one header that is wanted.
std::optional<Header> header_at(std::string_view text, std::size_t bracket, std::size_t floor) {
    const auto begin = line_begin_before_blanks(text, bracket, floor);
    if (!begin) return std::nullopt;
    std::size_t name_end = find_any_byte(text, bracket + 1, ']', '\r', '\n');
    if (name_end == npos) name_end = text.size();
    return Header{*begin, trimmed(text.substr(bracket + 1, name_end - bracket - 1))};
}

// The next "[" in [from, end); nullptr when none stands there.
const char* next_bracket(const char* from, const char* end) {
    if (from == end) return nullptr;
    return static_cast<const char*>(std::memchr(from, '[', static_cast<std::size_t>(end - from)));
}

std::size_t offset_in(std::string_view text, const char* at) {
    return static_cast<std::size_t>(at - text.data());
}

// The next section header at or after from, found by its "[" so that long runs of keys
// cost one byte search.
std::optional<Header> next_header(std::string_view text, std::size_t from, std::size_t floor) {
    const char* const end = text.data() + text.size();
    for (const char* at =
             next_bracket(text.data() + std::min(std::max(from, floor), text.size()), end);
         at != nullptr; at = next_bracket(at + 1, end)) {
        if (auto header = header_at(text, offset_in(text, at), floor)) return header;
    }
    return std::nullopt;
}

// The bytes that may stand right after the "[" of a header named `wanted`: its first byte in
// every spelling (for an empty name, what ends one) and the blanks, after which the name's
// first byte is looked at in turn. Bytes rather than bools: the sanitizers check every bool
// loaded.
std::array<unsigned char, 256> bytes_after_bracket(std::string_view wanted) {
    std::array<unsigned char, 256> may{};
    may[' '] = may['\t'] = 1;
    if (wanted.empty()) {
        may[']'] = may['\r'] = may['\n'] = 1;
        return may;
    }
    const auto first = static_cast<unsigned char>(wanted.front());
    const unsigned char free_bits = spelling_bits(wanted.front());
    // Each byte that differs from the first in free bits only, one subset of them at a time.
    for (unsigned bits = free_bits;; bits = (bits - 1) & free_bits) {
        may[(first & ~free_bits) | bits] = 1;
        if (bits == 0) break;
    }
    return may;
}

// The first header named `wanted`. Most headers are told apart by the first byte of their
// name, compared in any spelling (for an empty name, by what ends it), before the rest of
// their line is read; most by one look into a table at the byte after their "[".
std::optional<Header> first_header_named(std::string_view text, std::string_view wanted,
                                         std::size_t floor) {
    const std::array<unsigned char, 256> may_follow = bytes_after_bracket(wanted);
    const unsigned char free_bits = wanted.empty() ? 0 : spelling_bits(wanted.front());
    const auto may_open = [&](std::size_t name) {
        if (name == text.size()) return wanted.empty();
        const char c = text[name];
        if (wanted.empty()) return c == ']' || is_break(c);
        return static_cast<unsigned char>(c | free_bits) ==
               static_cast<unsigned char>(wanted.front() | free_bits);
    };
    // Pointers, not offsets, for the walk itself: most brackets cost the search and one look.
    const char* const end = text.data() + text.size();
    for (const char* bracket = next_bracket(text.data() + floor, end); bracket != nullptr;
         bracket = next_bracket(bracket + 1, end)) {
        const char* const after = bracket + 1;
        if (after != end && may_follow[static_cast<unsigned char>(*after)] == 0) continue;
        const std::size_t at = offset_in(text, bracket);
        std::size_t name = at + 1;
        while (name < text.size() && is_blank(text[name])) ++name;
        if (!may_open(name)) continue;
        if (auto header = header_at(text, at, floor); header && same_name(header->name, wanted))
            return header;
    }
    return std::nullopt;
}

std::optional<Section> find_section(std::string_view text, std::string_view section) {
    const std::string_view wanted = trimmed(section);
    const std::size_t floor = first_line_begin(text);
    const auto found = first_header_named(text, wanted, floor);
    if (!found) return std::nullopt;
    const Line line = line_from(text, found->line_begin);
    const auto next = next_header(text, line.end, floor);
    return Section{line, next ? next->line_begin : text.size()};
}

struct KeyLine {
    Line line;
    std::size_t value_begin = 0;  // the value with blanks and tabs around it left out
    std::size_t value_end = 0;
};

KeyLine key_line(std::string_view text, const Line& line, std::size_t equals) {
    const std::string_view value = trimmed(text.substr(equals + 1, line.content_end - equals - 1));
    const auto value_begin = static_cast<std::size_t>(value.data() - text.data());
    return {line, value_begin, value_begin + value.size()};
}

// Line by line, folding each name: for names that letter case can change.
std::optional<KeyLine> find_key_by_lines(std::string_view text, const Section& section,
                                         std::string_view key) {
    for (std::size_t at = section.header.end; at < section.body_end;) {
        const Line line = line_from(text, at);
        const std::size_t equals = text.substr(0, line.content_end).find('=', line.begin);
        if (equals != npos &&
            same_name(trimmed(text.substr(line.begin, equals - line.begin)), key)) {
            return key_line(text, line, equals);
        }
        at = line.end;
    }
    return std::nullopt;
}

// For names that only one spelling has (the archive's "5_3_2004"): a byte search for the
// name, then a look at what stands around each hit.
std::optional<KeyLine> find_key_by_search(std::string_view text, const Section& section,
                                          std::string_view key) {
    const std::string_view body = text.substr(0, section.body_end);
    for (std::size_t hit = find_bytes(body, key, section.header.end); hit != npos;
         hit = find_bytes(body, key, hit + 1)) {
        const auto begin = line_begin_before_blanks(text, hit, section.header.end);
        if (!begin) continue;
        std::size_t equals = hit + key.size();
        while (equals < body.size() && is_blank(body[equals])) ++equals;
        if (equals < body.size() && body[equals] == '=')
            return key_line(text, line_from(text, *begin), equals);
    }
    return std::nullopt;
}

std::optional<KeyLine> find_key(std::string_view text, const Section& section,
                                std::string_view key) {
    const std::string_view name = trimmed(key);
    // A name holding a line break is on no key line; a byte search would match across lines.
    const bool searchable = is_caseless(name) && !name.empty() && name.front() != '[' &&
                            find_any_byte(name, 0, '=', '\r', '\n') == npos;
    return searchable ? find_key_by_search(text, section, name)
                      : find_key_by_lines(text, section, name);
}

std::string_view without_quotes(std::string_view value) {
    const bool quoted = value.size() >= 2 && value.front() == value.back() &&
                        (value.front() == '"' || value.front() == '\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

std::size_t utf8_sequence_length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t wanted = lead >= 0xF0 && lead <= 0xF7 ? 4
                               : lead >= 0xE0               ? 3
                               : lead >= 0xC0               ? 2
                                                            : 1;
    std::size_t length = 1;
    while (length < wanted && at + length < text.size() &&
           platform::is_utf8_continuation(text[at + length])) {
        ++length;
    }
    return lead > 0xF7 ? 1 : length;
}

std::string_view line_break_of(std::string_view text) {
    const std::size_t at = next_break(text, 0);
    if (at == npos) return "\r\n";  // as the Windows functions write a new file
    if (text[at] == '\n') return "\n";
    return text.substr(at + 1, 1) == "\n" ? "\r\n" : "\r";
}

bool can_store(std::string_view section, std::string_view key, std::string_view value) {
    const auto has_break = [](std::string_view s) { return next_break(s, 0) != npos; };
    return !has_break(section) && !has_break(key) && !has_break(value) &&
           section.find(']') == npos && key.find('=') == npos &&
           (key.empty() || key.front() != '[');
}

// The text with new_line put after the given line, which gains a line break if it had none.
std::string inserted_after(std::string_view text, const Line& line, std::string_view new_line,
                           std::string_view line_break) {
    std::string result;
    result.reserve(text.size() + new_line.size() + 2 * line_break.size());
    result += text.substr(0, line.end);
    if (line.end == line.content_end) result += line_break;
    result += new_line;
    result += line_break;
    result += text.substr(line.end);
    return result;
}

// The line after which a new key of the section goes: its last key line, else its header.
Line last_key_line(std::string_view text, const Section& section) {
    Line last = section.header;
    for (std::size_t at = section.header.end; at < section.body_end;) {
        const Line line = line_from(text, at);
        if (text.substr(line.begin, line.content_end - line.begin).find('=') != npos) last = line;
        at = line.end;
    }
    return last;
}

std::string with_section_appended(std::string_view text, std::string_view section,
                                  std::string_view entry, std::string_view line_break) {
    std::string result;
    result.reserve(text.size() + section.size() + entry.size() + 3 * line_break.size() + 2);
    result += text;
    if (result.size() > first_line_begin(text) && !is_break(result.back())) result += line_break;
    result += '[';
    result += section;
    result += ']';
    result += line_break;
    result += entry;
    result += line_break;
    return result;
}

}  // namespace

std::string_view cut_to_value_length(std::string_view text) {
    // No more characters than bytes: a short value, as nearly all are, is whole.
    if (text.size() <= max_value_characters) return text;
    std::size_t at = 0;
    for (std::size_t characters = 0; characters < max_value_characters && at < text.size();
         ++characters) {
        at += utf8_sequence_length(text, at);
    }
    return text.substr(0, at);
}

std::string value_as_read(std::string_view value) {
    return std::string(cut_to_value_length(without_quotes(trimmed(value))));
}

std::optional<std::string> profile_value_in_text(std::string_view text, std::string_view section,
                                                 std::string_view key) {
    const auto found_section = find_section(text, section);
    if (!found_section) return std::nullopt;
    const auto found_key = find_key(text, *found_section, key);
    if (!found_key) return std::nullopt;
    return value_as_read(
        text.substr(found_key->value_begin, found_key->value_end - found_key->value_begin));
}

std::vector<ProfileKey> profile_keys_in_text(std::string_view text, std::string_view section) {
    std::vector<ProfileKey> keys;
    const auto found_section = find_section(text, section);
    if (!found_section) return keys;
    std::set<std::string> seen;
    for (std::size_t at = found_section->header.end; at < found_section->body_end;) {
        const Line line = line_from(text, at);
        at = line.end;
        const std::size_t equals = text.substr(0, line.content_end).find('=', line.begin);
        if (equals == npos) continue;
        const std::string_view name =
            platform::trimmed(text.substr(line.begin, equals - line.begin));
        // A later key of a name already seen is hidden behind the first, as for the reader.
        if (!seen.insert(fold_name(name)).second) continue;
        const KeyLine key = key_line(text, line, equals);
        const std::string_view value =
            text.substr(key.value_begin, key.value_end - key.value_begin);
        keys.push_back(
            {std::string(name), std::string(cut_to_value_length(without_quotes(value)))});
    }
    return keys;
}

std::string text_with_profile_value(std::string_view text, std::string_view section,
                                    std::string_view key, std::string_view value) {
    const std::string_view section_name = trimmed(section);
    const std::string_view key_name = trimmed(key);
    if (!can_store(section_name, key_name, value)) return std::string(text);
    const std::string_view line_break = line_break_of(text);
    const std::string entry = std::string(key_name) + "=" + std::string(value);

    const auto found_section = find_section(text, section_name);
    if (!found_section) return with_section_appended(text, section_name, entry, line_break);
    const auto found_key = find_key(text, *found_section, key_name);
    if (!found_key)
        return inserted_after(text, last_key_line(text, *found_section), entry, line_break);

    std::string result;
    result.reserve(text.size() + value.size());
    result += text.substr(0, found_key->value_begin);
    result += value;
    result += text.substr(found_key->value_end);
    return result;
}

namespace {

// One key line of a section, with its name and what follows its "=", for the edits of one
// pass.
struct NamedKey {
    std::string_view name;
    Line line;
    std::size_t after_equals = 0;
};

// What a group of writes does to one section that the text holds.
struct SectionEdits {
    std::string_view name;
    std::optional<Section> section;  // nullopt: the text lacks it, and it is appended
    std::vector<NamedKey> keys;      // the section's key lines, in order
    Line insert_after;               // where its new keys go
    std::vector<std::optional<std::string>> replaced;  // by key, what follows its "=" now
    std::vector<std::pair<std::string_view, std::string>> added;  // new keys, in order
};

std::vector<NamedKey> keys_of(std::string_view text, const Section& section) {
    std::vector<NamedKey> keys;
    for (std::size_t at = section.header.end; at < section.body_end;) {
        const Line line = line_from(text, at);
        at = line.end;
        const std::size_t equals = text.substr(0, line.content_end).find('=', line.begin);
        if (equals == npos) continue;
        keys.push_back({trimmed(text.substr(line.begin, equals - line.begin)), line, equals + 1});
    }
    return keys;
}

SectionEdits& edits_of(std::vector<SectionEdits>& all, std::string_view text,
                       std::string_view name) {
    for (SectionEdits& edits : all) {
        if (same_name(edits.name, name)) return edits;
    }
    SectionEdits& edits = all.emplace_back();
    edits.name = name;
    edits.section = find_section(text, name);
    if (edits.section) {
        edits.keys = keys_of(text, *edits.section);
        edits.insert_after = edits.keys.empty() ? edits.section->header : edits.keys.back().line;
        edits.replaced.resize(edits.keys.size());
    }
    return edits;
}

// What follows a key's "=" once value is written over it: as the write to the key line does,
// the value takes the place of the old one alone, and the blanks around it stay.
std::string rewritten(std::string_view old, std::string_view value) {
    const std::string_view kept = trimmed(old);
    const std::size_t lead = static_cast<std::size_t>(kept.data() - old.data());
    return std::string(old.substr(0, lead)) + std::string(value) +
           std::string(old.substr(lead + kept.size()));
}

void set_value(SectionEdits& edits, std::string_view text, std::string_view key,
               std::string_view value) {
    for (std::size_t k = 0; k < edits.keys.size(); ++k) {
        if (!same_name(edits.keys[k].name, key)) continue;
        const NamedKey& line = edits.keys[k];
        std::optional<std::string>& replaced = edits.replaced[k];
        replaced = rewritten(
            replaced ? *replaced
                     : text.substr(line.after_equals, line.line.content_end - line.after_equals),
            value);
        return;
    }
    for (auto& [name, old] : edits.added) {
        if (!same_name(name, key)) continue;
        old = rewritten(old, value);
        return;
    }
    edits.added.emplace_back(key, std::string(value));
}

void append_entry(std::string& out, std::string_view name, std::string_view value,
                  std::string_view line_break) {
    out += name;
    out += '=';
    out += value;
    out += line_break;
}

}  // namespace

std::string text_with_profile_values(std::string_view text, std::span<const ProfileEntry> entries) {
    const std::string_view line_break = line_break_of(text);
    std::vector<SectionEdits> all;
    for (const ProfileEntry& entry : entries) {
        const std::string_view section_name = trimmed(entry.section);
        const std::string_view key_name = trimmed(entry.key);
        if (!can_store(section_name, key_name, entry.value)) continue;
        set_value(edits_of(all, text, section_name), text, key_name, entry.value);
    }

    // The edits inside the text, by their place: values replaced, then new keys after a line.
    struct Splice {
        std::size_t begin;
        std::size_t end;
        const SectionEdits* added = nullptr;  // new keys go here; else value replaces
        std::string_view value;
        bool operator<(const Splice& other) const { return begin < other.begin; }
    };
    std::vector<Splice> splices;
    for (const SectionEdits& edits : all) {
        if (!edits.section) continue;
        for (std::size_t k = 0; k < edits.keys.size(); ++k) {
            if (edits.replaced[k])
                splices.push_back({edits.keys[k].after_equals, edits.keys[k].line.content_end,
                                   nullptr, *edits.replaced[k]});
        }
        if (!edits.added.empty())
            splices.push_back({edits.insert_after.end, edits.insert_after.end, &edits, {}});
    }
    std::stable_sort(splices.begin(), splices.end());

    std::string out;
    out.reserve(text.size() + 64);
    std::size_t copied = 0;
    for (const Splice& splice : splices) {
        out += text.substr(copied, splice.begin - copied);
        copied = splice.end;
        if (splice.added == nullptr) {
            out += splice.value;
            continue;
        }
        // The line the keys follow may be the last, without a line end.
        if (splice.begin == splice.added->insert_after.content_end) out += line_break;
        for (const auto& [name, value] : splice.added->added) {
            append_entry(out, name, value, line_break);
            // In a file of lone CRs a new line's CR and an LF after it make one CR LF line end,
            // which the next key then follows, as it does when the keys are written one by one.
            if (line_break == "\r" && copied < text.size() && text[copied] == '\n')
                out += text[copied++];
        }
    }
    out += text.substr(copied);
    for (const SectionEdits& edits : all) {
        if (edits.section) continue;
        if (out.size() > first_line_begin(out) && !is_break(out.back())) out += line_break;
        out += '[';
        out += edits.name;
        out += ']';
        out += line_break;
        for (const auto& [name, value] : edits.added) append_entry(out, name, value, line_break);
    }
    return out;
}

}  // namespace movira::storage
