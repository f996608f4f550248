// The INI reader and writer on a random file: a read of random names agrees with a plain
// line-by-line reading of the rules, and so does the listing of a section's keys; a write of
// a random value reads back as written wherever the format can carry it, and leaves every
// other key's value as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text_chars.h"
#include "storage/ini_text.h"
#include "storage/ini_view.h"
#include "storage/name_case.h"

namespace {

using namespace movira::storage;

void require(bool condition) {
    if (!condition) std::abort();
}

// Where the first CR or LF of the text stands; npos when it has none. Two plain byte
// searches, so that the oracle's own cost stays below the product's.
std::size_t first_break(std::string_view text) {
    const void* lf = std::memchr(text.data(), '\n', text.size());
    const void* cr = std::memchr(text.data(), '\r', text.size());
    if (lf == nullptr && cr == nullptr) return std::string_view::npos;
    const char* first = lf == nullptr ? static_cast<const char*>(cr)
                        : cr == nullptr ? static_cast<const char*>(lf)
                                        : std::min(static_cast<const char*>(lf), static_cast<const char*>(cr));
    return static_cast<std::size_t>(first - text.data());
}

// The lines of a text: a line ends at CR LF, LF or a lone CR.
std::vector<std::string_view> lines_of(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = first_break(text);
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
    }
    return lines;
}

std::optional<std::string_view> header_name(std::string_view line) {
    line = movira::platform::trimmed(line);
    if (!line.starts_with('[')) return std::nullopt;
    line.remove_prefix(1);
    return movira::platform::trimmed(line.substr(0, line.find(']')));
}

// The rules read straight off the lines, as the oracle for the reader: one pass over the
// text gives every answer, each name folded as the rules fold it, and the names to probe.
class Reference final {
public:
    explicit Reference(std::string_view text) {
        std::set<std::string> sections_seen;
        std::string_view section_as_written;
        std::string section;
        bool inside = false;  // only the first section of a name counts
        for (const std::string_view line : lines_of(text)) {
            if (const auto name = header_name(line)) {
                section_as_written = *name;
                section = fold_name(*name);
                inside = sections_seen.insert(section).second;
                continue;
            }
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos) continue;
            Folded folded(section, fold_name(movira::platform::trimmed(line.substr(0, equals))));
            if (names_.size() < 64) names_.push_back({std::string(section_as_written), std::string(line.substr(0, equals)), folded});
            if (!inside) continue;
            std::string_view value = movira::platform::trimmed(line.substr(equals + 1));
            if (value.size() >= 2 && value.front() == value.back() &&
                (value.front() == '"' || value.front() == '\'')) {
                value = value.substr(1, value.size() - 2);
            }
            // The first key of a name wins.
            values_.emplace(std::move(folded), std::string(cut_to_value_length(value)));
        }
    }

    using Folded = std::pair<std::string, std::string>;  // section and key names, folded

    // A name the text holds, with the section it stands in.
    struct Name {
        std::string section;
        std::string key;
        Folded folded;
    };

    std::optional<std::string> value(const Folded& name) const {
        const auto found = values_.find(name);
        if (found == values_.end()) return std::nullopt;
        return found->second;
    }
    std::optional<std::string> value(std::string_view section, std::string_view key) const {
        return value(Folded(fold_name(movira::platform::trimmed(section)), fold_name(movira::platform::trimmed(key))));
    }

    // The names of the text's first 64 key lines.
    const std::vector<Name>& names() const { return names_; }

private:
    std::map<Folded, std::string> values_;
    std::vector<Name> names_;
};

bool has_break(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

bool is_blank_or_quote(char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; }

// What the file format can carry as written.
bool carries(std::string_view section, std::string_view key, std::string_view value) {
    const auto name_fits = [](std::string_view name) {
        name = movira::platform::trimmed(name);
        return !name.empty() && !has_break(name) && name.find_first_of("]=") == std::string_view::npos &&
               name.front() != '[';
    };
    return name_fits(section) && name_fits(key) && !has_break(value) && value.size() <= 99 &&
           (value.empty() || (!is_blank_or_quote(value.front()) && !is_blank_or_quote(value.back())));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(24);
    const std::string key = input.ConsumeRandomLengthString(24);
    const std::string value = input.ConsumeRandomLengthString(120);
    const std::string text = input.ConsumeRemainingBytesAsString();

    const Reference reference(text);
    // The parsed view answers every name; the search for one key, the slower, a few.
    const IniView view(text);
    constexpr std::size_t searched = 16;
    for (std::size_t i = 0; i < reference.names().size(); ++i) {
        const Reference::Name& name = reference.names()[i];
        const auto expected = reference.value(name.folded);
        require(view.value(name.section, name.key) == expected);
        if (i < searched) require(profile_value_in_text(text, name.section, name.key) == expected);
    }
    const auto expected = reference.value(section, key);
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
        const ProfileEntry group[] = {{section, key, value}, {other.section, other.key, value}, {section, key, key}};
        std::string one_by_one = text;
        for (const ProfileEntry& entry : group)
            one_by_one = text_with_profile_value(one_by_one, entry.section, entry.key, entry.value);
        require(text_with_profile_values(text, group) == one_by_one);
    }
    const Reference after(written);
    const Reference::Folded written_name(fold_name(movira::platform::trimmed(section)),
                                         fold_name(movira::platform::trimmed(key)));
    for (const Reference::Name& name : reference.names()) {
        if (name.folded == written_name) continue;
        require(after.value(name.folded) == reference.value(name.folded));
    }
    return 0;
}
