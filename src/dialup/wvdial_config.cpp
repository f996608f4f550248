#include "wvdial_config.h"

#include <algorithm>
#include <cctype>

#include "dialup/text_parts.h"
#include "platform/text_chars.h"

namespace movira::dialup {

namespace {

using platform::is_white_space;
using platform::trimmed;

constexpr std::string_view kDefaults = "Defaults";

// wvdial matches section names and keys without regard to case.
bool same_words(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool is_section_header(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// The dialer a section header opens; empty for a section of another kind.
std::string_view dialer_of_header(std::string_view header) {
    const auto inside = trimmed(header.substr(1, header.size() - 2), is_white_space);
    if (inside.size() < 7 || !same_words(inside.substr(0, 7), "Dialer ")) return {};
    return trimmed(inside.substr(7), is_white_space);
}

struct DialerValues {
    std::optional<std::string> prefix;
    std::optional<std::string> phone;
};

void take_value(std::string_view line, DialerValues& values) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return;
    const auto key = trimmed(line.substr(0, equals), is_white_space);
    const auto value = std::string(trimmed(line.substr(equals + 1), is_white_space));
    if (same_words(key, "Dial Prefix")) values.prefix = value;
    if (same_words(key, "Phone")) values.phone = value;
}

}  // namespace

std::optional<std::string> wvdial_number(std::string_view config, std::string_view dialer) {
    DialerValues defaults;
    DialerValues named;
    DialerValues* current = nullptr;
    bool dialer_found = false;
    for (const auto raw_line : split(config, '\n')) {
        const auto line = trimmed(raw_line, is_white_space);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (is_section_header(line)) {
            const auto section = dialer_of_header(line);
            current = section.empty()                  ? nullptr
                      : same_words(section, dialer)    ? &named
                      : same_words(section, kDefaults) ? &defaults
                                                       : nullptr;
            dialer_found = dialer_found || current == &named;
        } else if (current != nullptr) {
            take_value(line, *current);
        }
    }
    if (!dialer_found) return std::nullopt;
    const auto prefix = named.prefix ? named.prefix : defaults.prefix;
    const auto phone = named.phone ? named.phone : defaults.phone;
    return prefix.value_or("") + phone.value_or("");
}

std::optional<std::string> wvdial_entry_number(const RootFiles& files, std::string_view config,
                                               std::string_view dialer,
                                               platform::FileProblem* problem) {
    const auto text = files.read(config, problem);
    if (!text) return std::nullopt;
    return wvdial_number(*text, dialer);
}

}  // namespace movira::dialup
