#include "storage/ini_view.h"

#include <bit>

#include "platform/text_chars.h"
#include "storage/byte_search.h"
#include "storage/ini_text.h"
#include "storage/name_case.h"

namespace movira::storage {

namespace {

using platform::trimmed;

// More key and section lines than any file of ours holds; a text with more is answered by
// searching it, so that a hostile file cannot make the index take gigabytes.
constexpr std::size_t most_indexed_lines = 1u << 20;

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
    if (indexed_) index_keys();
}

void IniView::parse() {
    const char* const base = text_.data();
    const auto span_of = [base](const char* begin, const char* end) {
        return Span{static_cast<std::uint32_t>(begin - base),
                    static_cast<std::uint32_t>(end - begin)};
    };
    // The lines come from bit masks, and the tests on them are on pointers: few integer
    // compares, which the fuzz build traces one call each.
    LineWalk lines(text_, text_.starts_with(byte_order_mark) ? byte_order_mark.size() : 0);
    // Room for the sections of a small file, so that it is not grown from nothing.
    section_index_.cells.resize(64);
    section_index_.hashes.reserve(16);
    bool counted = false;  // in the first section of its name
    TextLine line;
    while (lines.next(line)) {
        const char* const first = base + line.first;
        const char* const end = base + line.end;
        const bool header = first != end && *first == '[';

        if (header) {
            if (!sections_.empty())
                sections_.back().end_key = static_cast<std::uint32_t>(keys_.size());
            const std::string_view rest(first + 1, static_cast<std::size_t>(end - first - 1));
            const std::string_view name = trimmed(rest.substr(0, rest.find(']')));
            // Only the first section of a name is ever read: a later one is left out with
            // its keys, which are then neither kept nor hashed.
            counted = add_section(name);
            if (!counted) continue;
            const auto key_count = static_cast<std::uint32_t>(keys_.size());
            sections_.push_back(
                {span_of(name.data(), name.data() + name.size()), key_count, key_count});
        } else if (line.equals != line.end && counted) {
            const char* const equals = base + line.equals;
            const std::string_view name =
                trimmed(std::string_view(first, static_cast<std::size_t>(equals - first)));
            keys_.push_back(
                {span_of(name.data(), name.data() + name.size()), span_of(equals + 1, end)});
        } else {
            continue;
        }
        if (sections_.size() + keys_.size() > most_indexed_lines) {
            indexed_ = false;
            sections_ = {};
            keys_ = {};
            section_index_ = {};
            return;
        }
    }
    if (!sections_.empty()) sections_.back().end_key = static_cast<std::uint32_t>(keys_.size());
}

bool IniView::add_section(std::string_view name) {
    const std::uint64_t hash = folded_hash(name);
    const auto earlier = section_index_.first(
        hash, [&](std::uint32_t s) { return same_name(text_of(sections_[s].name), name); });
    if (earlier) return false;
    section_index_.add(hash);
    return true;
}

void IniView::index_keys() {
    key_index_.cells.resize(Index::table_size(keys_.size()));
    key_index_.hashes.reserve(keys_.size());
    for (std::uint32_t s = 0; s < sections_.size(); ++s) {
        for (std::uint32_t k = sections_[s].first_key; k < sections_[s].end_key; ++k)
            key_index_.add(key_hash(s, text_of(keys_[k].name)));
    }
}

std::size_t IniView::Index::table_size(std::size_t entries) {
    // At most half full, so that a probe ends soon at an empty slot.
    return std::bit_ceil(2 * entries + 1);
}

void IniView::Index::add(std::uint64_t hash) {
    hashes.push_back(hash);
    // The size is a power of two, so it is below table_size() of the entries when at most 2n.
    if (2 * hashes.size() >= cells.size()) {
        // Grown: the places again in their order, so that the first of a name stays first.
        cells.assign(2 * table_size(hashes.size()), 0);
        for (std::uint32_t place = 0; place < hashes.size(); ++place) put(place);
        return;
    }
    put(static_cast<std::uint32_t>(hashes.size() - 1));
}

void IniView::Index::put(std::uint32_t place) {
    const std::size_t mask = cells.size() - 1;
    std::size_t slot = hashes[place] & mask;
    while (cells[slot] != 0) slot = (slot + 1) & mask;
    cells[slot] = place + 1;
}

template <typename Matches>
std::optional<std::uint32_t> IniView::Index::first(std::uint64_t hash, Matches matches) const {
    if (cells.empty()) return std::nullopt;
    const std::size_t mask = cells.size() - 1;
    for (std::size_t slot = hash & mask; cells[slot] != 0; slot = (slot + 1) & mask) {
        const std::uint32_t place = cells[slot] - 1;
        if (hashes[place] == hash && matches(place)) return place;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> IniView::first_section(std::string_view name) const {
    return section_index_.first(folded_hash(name), [&](std::uint32_t s) {
        return same_name(text_of(sections_[s].name), name);
    });
}

std::optional<std::string> IniView::value(std::string_view section, std::string_view key) const {
    if (!indexed_) return profile_value_in_text(text_, section, key);
    const auto found = first_section(trimmed(section));
    if (!found) return std::nullopt;
    const std::string_view name = trimmed(key);
    const Section& within = sections_[*found];
    // Keys are placed in the order of the text, so a key's place is its index among them all.
    const auto place = key_index_.first(key_hash(*found, name), [&](std::uint32_t k) {
        return k >= within.first_key && k < within.end_key &&
               same_name(text_of(keys_[k].name), name);
    });
    if (!place) return std::nullopt;
    return value_as_read(text_of(keys_[*place].value));
}

}  // namespace movira::storage
