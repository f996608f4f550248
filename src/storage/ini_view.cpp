#include "storage/ini_view.h"

#include <algorithm>

#include "platform/text_chars.h"
#include "storage/byte_search.h"
#include "storage/ini_text.h"
#include "storage/name_case.h"

namespace movira::storage {

namespace {

using platform::trimmed;

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// More key and section lines than any file of ours holds; a text with more is answered by
// searching it, so that a hostile file cannot make the index take gigabytes.
constexpr std::size_t most_indexed_lines = 1u << 20;

// The end of the line that begins at from, and the first "=" on it (npos when it has none),
// found in one pass over the line.
struct LineEnd {
    std::size_t end;
    std::size_t equals;
};

LineEnd line_end(std::string_view text, std::size_t from) {
    std::size_t end = find_any_byte(text, from, '\r', '\n', '=');
    std::size_t equals = std::string_view::npos;
    if (end != std::string_view::npos && text[end] == '=') {
        equals = end;
        end = find_any_byte(text, end + 1, '\r', '\n', '\n');
    }
    return {end == std::string_view::npos ? text.size() : end, equals};
}

std::uint64_t key_hash(std::uint32_t section, std::string_view name) {
    return folded_hash(name) ^ (static_cast<std::uint64_t>(section) * 0x9E3779B97F4A7C15u);
}

}  // namespace

IniView::IniView(std::string_view text) : text_(text) {
    if (text_.size() > UINT32_MAX) {
        indexed_ = false;
        return;
    }
    parse();
    if (indexed_) build_indexes();
}

void IniView::parse() {
    const auto span_of = [this](std::string_view part) {
        return Span{static_cast<std::uint32_t>(part.data() - text_.data()), static_cast<std::uint32_t>(part.size())};
    };
    std::size_t at = text_.starts_with(byte_order_mark) ? byte_order_mark.size() : 0;
    while (at < text_.size()) {
        const auto [end, equals_at] = line_end(text_, at);
        const std::string_view line = text_.substr(at, end - at);
        const std::size_t equals = equals_at == std::string_view::npos ? equals_at : equals_at - at;
        at = end + (text_.substr(end, 2) == "\r\n" ? 2 : 1);

        const std::string_view content = trimmed(line);
        if (content.starts_with('[')) {
            const std::string_view rest = content.substr(1);
            if (!sections_.empty()) sections_.back().end_key = static_cast<std::uint32_t>(keys_.size());
            const auto first = static_cast<std::uint32_t>(keys_.size());
            sections_.push_back({span_of(trimmed(rest.substr(0, rest.find(']')))), first, first});
        } else if (equals != std::string_view::npos && !sections_.empty()) {
            keys_.push_back({span_of(trimmed(line.substr(0, equals))), span_of(line.substr(equals + 1))});
        } else {
            continue;
        }
        if (sections_.size() + keys_.size() > most_indexed_lines) {
            indexed_ = false;
            sections_ = {};
            keys_ = {};
            return;
        }
    }
    if (!sections_.empty()) sections_.back().end_key = static_cast<std::uint32_t>(keys_.size());
}

void IniView::build_indexes() {
    section_index_.reserve(sections_.size());
    for (std::uint32_t s = 0; s < sections_.size(); ++s) {
        section_index_.push_back({folded_hash(text_of(sections_[s].name)), s});
        for (std::uint32_t k = sections_[s].first_key; k < sections_[s].end_key; ++k)
            key_index_.push_back({key_hash(s, text_of(keys_[k].name)), k});
    }
    std::sort(section_index_.begin(), section_index_.end());
    std::sort(key_index_.begin(), key_index_.end());
}

std::optional<std::uint32_t> IniView::first_section(std::string_view name) const {
    const std::uint64_t hash = folded_hash(name);
    auto it = std::lower_bound(section_index_.begin(), section_index_.end(), Indexed{hash, 0});
    for (; it != section_index_.end() && it->hash == hash; ++it) {
        if (same_name(text_of(sections_[it->index].name), name)) return it->index;
    }
    return std::nullopt;
}

std::optional<std::string> IniView::value(std::string_view section, std::string_view key) const {
    if (!indexed_) return profile_value_in_text(text_, section, key);
    const auto found = first_section(trimmed(section));
    if (!found) return std::nullopt;
    const std::string_view name = trimmed(key);
    const std::uint64_t hash = key_hash(*found, name);
    auto it = std::lower_bound(key_index_.begin(), key_index_.end(), Indexed{hash, 0});
    for (; it != key_index_.end() && it->hash == hash; ++it) {
        const Key& candidate = keys_[it->index];
        const bool in_section = it->index >= sections_[*found].first_key && it->index < sections_[*found].end_key;
        if (in_section && same_name(text_of(candidate.name), name)) return value_as_read(text_of(candidate.value));
    }
    return std::nullopt;
}

}  // namespace movira::storage
