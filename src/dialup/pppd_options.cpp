#include "pppd_options.h"

#include <algorithm>
#include <array>

#include "platform/text_chars.h"

namespace movira::dialup {

namespace {

// Options files naming each other must not loop.
constexpr int kMaxFileDepth = 8;

// Options whose value is a free word: the value must not be read as an option itself.
constexpr std::array<std::string_view, 17> kOptionsWithValue{
    "call",     "file",   "connect", "pty",         "linkname",   "plugin",
    "user",     "password", "name",  "remotename",  "ipparam",    "init",
    "disconnect", "welcome", "ifname", "remotenumber", "logfile"};

constexpr std::array<std::string_view, 4> kTunnelPlugins{"rp-pppoe.so", "pppoe.so", "pppoatm.so",
                                                         "pppol2tp.so"};

using platform::is_white_space;

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void take_words(const RootFiles& files, std::span<const std::string> words, PppdOptions& options,
                int depth);

void take_file(const RootFiles& files, std::string_view path, PppdOptions& options, int depth) {
    if (depth > kMaxFileDepth) return;
    const auto text = files.read(path);
    if (!text) return;
    const auto words = pppd_words(*text);
    take_words(files, words, options, depth + 1);
}

void take_option(const RootFiles& files, std::string_view name, const std::string& value,
                 PppdOptions& options, int depth) {
    if (name == "call") {
        if (!is_plain_name(value)) return;
        options.call = value;
        take_file(files, "etc/ppp/peers/" + value, options, depth);
    } else if (name == "file") {
        if (const auto path = contained_path(value)) take_file(files, *path, options, depth);
    } else if (name == "linkname") {
        if (is_plain_name(value)) options.linkname = value;
    } else if (name == "connect") {
        options.connect = value;
    } else if (name == "pty") {
        options.pty = value;
    } else if (name == "plugin") {
        options.plugins.push_back(value);
    }
}

void take_words(const RootFiles& files, std::span<const std::string> words, PppdOptions& options,
                int depth) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto& word = words[i];
        if (contains(kOptionsWithValue, word)) {
            if (i + 1 == words.size()) return;
            take_option(files, word, words[++i], options, depth);
        } else if (word.starts_with("/dev/")) {
            options.device = word;
        }
    }
}

}  // namespace

std::vector<std::string> pppd_words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (is_white_space(text[i])) {
            ++i;
            continue;
        }
        if (text[i] == '#') {
            i = std::min(text.find('\n', i), text.size());
            continue;
        }
        std::string word;
        char quote = 0;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\\' && i + 1 < text.size()) {
                if (text[++i] != '\n') word += text[i];  // backslash-newline joins lines
            } else if (quote != 0) {
                if (c == quote) quote = 0; else word += c;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (is_white_space(c)) {
                break;
            } else {
                word += c;
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

PppdOptions pppd_options(const RootFiles& files, std::span<const std::string> command_line) {
    PppdOptions options;
    take_file(files, "etc/ppp/options", options, 0);
    take_words(files, command_line, options, 0);
    return options;
}

PppdOptions peer_options(const RootFiles& files, const std::string& peer) {
    const std::array<std::string, 2> command_line{"call", peer};
    return pppd_options(files, command_line);
}

bool is_dialup(const PppdOptions& options) {
    const bool tunnel = std::any_of(options.plugins.begin(), options.plugins.end(),
                                    [](const std::string& plugin) {
                                        return contains(kTunnelPlugins, base_name(plugin));
                                    });
    return !tunnel && !(!options.pty.empty() && options.connect.empty());
}

}  // namespace movira::dialup
