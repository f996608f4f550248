// The INI reader and writer on a random file: a read of random names agrees with a plain
// line-by-line reading of the rules, and so does the listing of a section's keys; a write of
// a random value reads back as written wherever the format can carry it, and leaves every
// other key's value as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text_chars.h"
#include "storage/ini_text.h"
#include "storage/ini_view.h"

namespace {

using namespace movira::storage;

// The oracle's own branches are not the reader's: coverage of them would cost time on every
// input and keep inputs for paths of the oracle alone. The sanitizers still check all of it.
#pragma clang attribute push(__attribute__((no_sanitize("coverage"))), apply_to = function)

void require(bool condition) {
    if (!condition) std::abort();
}

// The lines of a text: a line ends at CR LF, LF or a lone CR. The next CR and the next LF
// are each searched for once and kept until passed, so that a text with no CR (or no LF) is
// not searched to its end for every line.
class Lines final {
public:
    explicit Lines(std::string_view text) : text_(text) {
        if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
    }

    std::optional<std::string_view> next() {
        if (at_ >= text_.size()) return std::nullopt;
        lf_ = next_of('\n', lf_);
        cr_ = next_of('\r', cr_);
        const std::size_t end = std::min(lf_, cr_);
        const std::string_view line(text_.data() + at_, end - at_);
        at_ = end + (end == cr_ && lf_ == end + 1 ? 2 : 1);
        return line;
    }

private:
    // Where c next stands at or after the line's start; the text's size when nowhere.
    std::size_t next_of(char c, std::size_t known) const {
        if (known != npos && known >= at_) return known;
        const void* found = std::memchr(text_.data() + at_, c, text_.size() - at_);
        return found == nullptr
                   ? text_.size()
                   : static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
    }

    static constexpr std::size_t npos = std::string_view::npos;
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t lf_ = npos;
    std::size_t cr_ = npos;
};

std::optional<std::string_view> header_name(std::string_view line) {
    line = movira::platform::trimmed(line);
    if (!line.starts_with('[')) return std::nullopt;
    line.remove_prefix(1);
    return movira::platform::trimmed(line.substr(0, line.find(']')));
}

// A name as the rules fold it, written out byte by byte apart from the reader's own folding:
// the Latin capitals and the Cyrillic capitals U+0400..U+042F (0xD0 and a byte 0x80..0xAF)
// become small letters (Ѐ..Џ those at U+0450, А..Я those at U+0430); every other byte stays.
std::string folded(std::string_view name) {
    std::string out(name);
    for (std::size_t at = 0; at < out.size(); ++at) {
        const auto byte = static_cast<unsigned char>(out[at]);
        if (byte >= 'A' && byte <= 'Z') {
            out[at] = static_cast<char>(byte + ('a' - 'A'));
            continue;
        }
        if (byte != 0xD0 || at + 1 == out.size()) continue;
        const auto second = static_cast<unsigned char>(out[at + 1]);
        if (second < 0x80 || second > 0xAF) continue;
        const unsigned small = 0x0400u + (second - 0x80u) + (second < 0x90 ? 0x50u : 0x20u);
        out[at] = static_cast<char>(0xC0 | (small >> 6));
        out[at + 1] = static_cast<char>(0x80 | (small & 0x3F));
        ++at;
    }
    return out;
}

// What the reader gives for the text after a key's "=".
std::string read_value(std::string_view value) {
    value = movira::platform::trimmed(value);
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\'')) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(cut_to_value_length(value));
}

// The section names of a text, folded, each once, by their place in the order they came:
// a table of open addressing over one string holding them end to end, so that a header
// costs no allocation of its own.
class FoldedNames final {
public:
    FoldedNames() : cells_(256) { names_.reserve(1024); }

    // The name's place, added when new; true when it was.
    std::pair<std::size_t, bool> add(std::string_view folded) {
        const std::size_t hash = std::hash<std::string_view>{}(folded);
        const std::size_t slot = slot_of(folded, hash);
        if (cells_[slot] != 0) return {cells_[slot] - 1, false};
        spans_.push_back({names_.size(), folded.size(), hash});
        names_ += folded;
        cells_[slot] = static_cast<std::uint32_t>(spans_.size());
        if (2 * spans_.size() > cells_.size()) grow();
        return {spans_.size() - 1, true};
    }

    std::optional<std::size_t> find(std::string_view folded) const {
        const std::size_t slot = slot_of(folded, std::hash<std::string_view>{}(folded));
        if (cells_[slot] == 0) return std::nullopt;
        return cells_[slot] - 1;
    }

private:
    struct Span {
        std::size_t begin;
        std::size_t size;
        std::size_t hash;
    };
    std::string_view name(std::size_t place) const {
        return std::string_view(names_.data() + spans_[place].begin, spans_[place].size);
    }
    // The slot that holds the name, else the empty one where it goes.
    std::size_t slot_of(std::string_view folded, std::size_t hash) const {
        const std::size_t mask = cells_.size() - 1;
        std::size_t slot = hash & mask;
        while (cells_[slot] != 0 && name(cells_[slot] - 1) != folded) slot = (slot + 1) & mask;
        return slot;
    }
    void grow() {
        std::vector<std::uint32_t> cells(2 * cells_.size());
        const std::size_t mask = cells.size() - 1;
        for (std::size_t place = 0; place < spans_.size(); ++place) {
            std::size_t slot = spans_[place].hash & mask;
            while (cells[slot] != 0) slot = (slot + 1) & mask;
            cells[slot] = static_cast<std::uint32_t>(place + 1);
        }
        cells_ = std::move(cells);
    }

    std::string names_;
    std::vector<Span> spans_;
    std::vector<std::uint32_t> cells_;  // a place plus one; 0 is empty
};

// The rules read straight off the lines, as the oracle for the reader: one pass over the
// text keeps the key lines of the first section of each name and the names to probe. A
// question looks the section up by its folded name and takes the first key line in it whose
// name folds as the question's does.
class Reference final {
public:
    explicit Reference(std::string_view text) {
        names_.reserve(64);
        std::string_view section_as_written;
        bool inside = false;  // only the first section of a name counts
        Lines lines(text);
        for (auto line = lines.next(); line; line = lines.next()) {
            if (const auto name = header_name(*line)) {
                section_as_written = *name;
                const auto [place, fresh] = sections_.add(folded(*name));
                inside = fresh;
                if (fresh) ranges_.push_back({keys_.size(), keys_.size()});
                section_ = place;
                continue;
            }
            const std::size_t equals = line->find('=');
            if (equals == std::string_view::npos) continue;
            const std::string_view key(line->data(), equals);
            if (names_.size() < 64) names_.push_back({section_as_written, key});
            if (!inside) continue;
            keys_.push_back(
                {movira::platform::trimmed(key),
                 std::string_view(line->data() + equals + 1, line->size() - equals - 1)});
            ranges_[section_].end = keys_.size();
        }
    }

    // A name the text holds, with the section it stands in, both as written.
    struct Name {
        std::string_view section;
        std::string_view key;
    };
    // A name as the rules fold it; the key only once it is compared, as most probes of a
    // random text name a section that it lacks.
    class Folded final {
    public:
        explicit Folded(const Name& name)
            : section(folded(movira::platform::trimmed(name.section))), key_as_written_(name.key) {}
        const std::string section;
        const std::string& key() const {
            if (!key_) key_ = folded(movira::platform::trimmed(key_as_written_));
            return *key_;
        }
        bool operator==(const Folded& other) const {
            return section == other.section && key() == other.key();
        }

    private:
        std::string_view key_as_written_;
        mutable std::optional<std::string> key_;
    };

    std::optional<std::string> value(const Folded& name) const {
        const auto found = sections_.find(name.section);
        if (!found) return std::nullopt;
        for (std::size_t k = ranges_[*found].begin; k < ranges_[*found].end; ++k) {
            // The first key of a name wins. Folding keeps a name's length, so only keys of the
            // probe's length are folded.
            const Key& line = keys_[k];
            if (line.name.size() == name.key().size() && folded(line.name) == name.key())
                return read_value(line.value);
        }
        return std::nullopt;
    }
    std::optional<std::string> value(std::string_view section, std::string_view key) const {
        return value(Folded(Name{section, key}));
    }

    // The names of the text's first 64 key lines.
    const std::vector<Name>& names() const { return names_; }

private:
    struct Range {
        std::size_t begin;
        std::size_t end;
    };
    struct Key {
        std::string_view name;   // as written, blanks and tabs around it left out
        std::string_view value;  // all that follows the "="
    };
    FoldedNames sections_;
    std::vector<Range> ranges_;  // of their key lines, by the section's place
    std::size_t section_ = 0;    // the place of the one the pass is in
    std::vector<Key> keys_;      // of counted sections, in order
    std::vector<Name> names_;
};

bool has_break(std::string_view text) {
    // Two byte searches: find_first_of searches its set once for every byte of the text.
    return text.find('\r') != std::string_view::npos || text.find('\n') != std::string_view::npos;
}

bool is_blank_or_quote(char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; }

// What the file format can carry as written.
bool carries(std::string_view section, std::string_view key, std::string_view value) {
    const auto name_fits = [](std::string_view name) {
        name = movira::platform::trimmed(name);
        return !name.empty() && !has_break(name) && name.find(']') == std::string_view::npos &&
               name.find('=') == std::string_view::npos && name.front() != '[';
    };
    return name_fits(section) && name_fits(key) && !has_break(value) && value.size() <= 99 &&
           (value.empty() ||
            (!is_blank_or_quote(value.front()) && !is_blank_or_quote(value.back())));
}

#pragma clang attribute pop

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(24);
    const std::string key = input.ConsumeRandomLengthString(24);
    const std::string value = input.ConsumeRandomLengthString(120);
    // The rest of the input as it lies, without a copy whose spare capacity would hide a read
    // past its end.
    const std::string_view text(
        reinterpret_cast<const char*>(data) + (size - input.remaining_bytes()),
        input.remaining_bytes());

    const Reference reference(text);
    // The parsed view answers every name; the search for one key, the slower, a few.
    const IniView view(text);
    constexpr std::size_t searched = 16;
    std::vector<Reference::Folded> probes;
    std::vector<std::optional<std::string>> expected_values;
    probes.reserve(reference.names().size());
    expected_values.reserve(reference.names().size());
    for (std::size_t i = 0; i < reference.names().size(); ++i) {
        const Reference::Name& name = reference.names()[i];
        const auto& expected =
            expected_values.emplace_back(reference.value(probes.emplace_back(name)));
        require(view.value(name.section, name.key) == expected);
        if (i < searched) require(profile_value_in_text(text, name.section, name.key) == expected);
    }
    const Reference::Folded written_name(Reference::Name{section, key});
    const auto expected = reference.value(written_name);
    require(view.value(section, key) == expected);
    require(profile_value_in_text(text, section, key) == expected);

    // The listing of a section agrees with the reference, key by key.
    for (const ProfileKey& listed : profile_keys_in_text(text, section))
        require(listed.value == reference.value(section, listed.name));

    const std::string written = text_with_profile_value(text, section, key, value);
    if (carries(section, key, value)) {
        require(profile_value_in_text(written, section, key) == value);
        require(text_with_profile_value(written, section, key, value) == written);
    }
    // A group of writes in one pass: the bytes of the same writes one by one.
    if (!reference.names().empty()) {
        const Reference::Name& other = reference.names().front();
        const ProfileEntry group[] = {
            {section, key, value}, {other.section, other.key, value}, {section, key, key}};
        // The first of them is the write above.
        std::string one_by_one =
            text_with_profile_value(written, group[1].section, group[1].key, group[1].value);
        one_by_one =
            text_with_profile_value(one_by_one, group[2].section, group[2].key, group[2].value);
        require(text_with_profile_values(text, group) == one_by_one);
    }
    // Every other key reads as it did before the write. A write that left the text as it was
    // needs no second look: the reference is a function of the text alone.
    if (written != text) {
        const Reference after(written);
        for (std::size_t i = 0; i < probes.size(); ++i) {
            if (!(probes[i] == written_name)) require(after.value(probes[i]) == expected_values[i]);
        }
    }
    return 0;
}
