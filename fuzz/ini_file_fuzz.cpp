// The INI reader and writer on a random file: a read of random names agrees with a plain
// line-by-line reading of the rules; a write of a random value reads back as written
// wherever the format can carry it, and leaves every other key's value as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text_chars.h"
#include "storage/ini_text.h"
#include "storage/name_case.h"

namespace {

using namespace movira::storage;

void require(bool condition) {
    if (!condition) std::abort();
}

// The lines of a text: a line ends at CR LF, LF or a lone CR.
std::vector<std::string_view> lines_of(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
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

bool same_name(std::string_view a, std::string_view b) {
    return fold_name(movira::platform::trimmed(a)) == fold_name(platform::trimmed(b));
}

// The rules read straight off the lines, as the oracle for the reader.
std::optional<std::string> reference_value(std::string_view text, std::string_view section,
                                           std::string_view key) {
    bool inside = false;
    bool seen = false;  // only the first section of a name counts
    for (const std::string_view line : lines_of(text)) {
        if (const auto name = header_name(line)) {
            if (inside) return std::nullopt;
            inside = !seen && same_name(*name, section);
            seen = seen || inside;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inside || equals == std::string_view::npos || !same_name(line.substr(0, equals), key))
            continue;
        std::string_view value = movira::platform::trimmed(line.substr(equals + 1));
        if (value.size() >= 2 && value.front() == value.back() &&
            (value.front() == '"' || value.front() == '\'')) {
            value = value.substr(1, value.size() - 2);
        }
        return std::string(cut_to_value_length(value));
    }
    return std::nullopt;
}

// Names to probe: those the text itself holds, each with the section it stands in.
std::vector<std::pair<std::string, std::string>> names_in(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> names;
    std::string section;
    for (const std::string_view line : lines_of(text)) {
        if (const auto name = header_name(line)) {
            section = *name;
        } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
            names.emplace_back(section, line.substr(0, equals));
        }
        if (names.size() == 64) break;
    }
    return names;
}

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

    auto probes = names_in(text);
    probes.emplace_back(section, key);
    for (const auto& [s, k] : probes) require(profile_value_in_text(text, s, k) == reference_value(text, s, k));

    const std::string written = text_with_profile_value(text, section, key, value);
    if (carries(section, key, value)) {
        require(profile_value_in_text(written, section, key) == value);
        require(text_with_profile_value(written, section, key, value) == written);
    }
    for (const auto& [s, k] : names_in(text)) {
        if (same_name(s, section) && same_name(k, key)) continue;
        require(profile_value_in_text(written, s, k) == profile_value_in_text(text, s, k));
    }
    return 0;
}
