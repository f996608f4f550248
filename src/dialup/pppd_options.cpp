#include "pppd_options.h"

#include <algorithm>
#include <array>
#include <set>

#include "platform/text_chars.h"

namespace movira::dialup {

namespace {

// One pass of pppd's options reads at most this many files. A real setup reads three
// (options, the peer, perhaps one "file"); files naming each other or themselves several
// times would otherwise multiply the work with every level.
constexpr std::size_t kMaxFilesPerPass = 16;

// Options whose value is a free word: the value must not be read as an option itself.
constexpr std::array<std::string_view, 17> kOptionsWithValue{
    "call",       "file",     "connect", "pty",          "linkname", "plugin",
    "user",       "password", "name",    "remotename",   "ipparam",  "init",
    "disconnect", "welcome",  "ifname",  "remotenumber", "logfile"};

constexpr std::array<std::string_view, 4> kTunnelPlugins{"rp-pppoe.so", "pppoe.so", "pppoatm.so",
                                                         "pppol2tp.so"};

using platform::is_white_space;

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The options gathered so far, and the files one pass has opened: a file is read once.
struct Pass {
    const RootFiles& files;
    PppdOptions options;
    std::set<std::string, std::less<>> files_read;
};

void take_words(Pass& pass, std::span<const std::string> words);

void take_file(Pass& pass, std::string_view path) {
    if (pass.files_read.size() == kMaxFilesPerPass || pass.files_read.contains(path)) return;
    pass.files_read.emplace(path);
    const auto text = pass.files.read(path, &pass.options.unreadable);
    if (!text) return;
    const auto words = pppd_words(*text);
    take_words(pass, words);
}

void take_option(Pass& pass, std::string_view name, const std::string& value) {
    PppdOptions& options = pass.options;
    if (name == "call") {
        if (!is_plain_name(value)) return;
        options.call = value;
        take_file(pass, "etc/ppp/peers/" + value);
    } else if (name == "file") {
        if (const auto path = contained_path(value)) take_file(pass, *path);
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

void take_words(Pass& pass, std::span<const std::string> words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto& word = words[i];
        if (contains(kOptionsWithValue, word)) {
            if (i + 1 == words.size()) return;
            take_option(pass, word, words[++i]);
        } else if (word.starts_with("/dev/")) {
            pass.options.device = word;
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
                if (c == quote) quote = 0;
                else word += c;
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
    Pass pass{files, {}, {}};
    take_file(pass, "etc/ppp/options");
    take_words(pass, command_line);
    return pass.options;
}

PppdOptions peer_options(const RootFiles& files, const std::string& peer) {
    const std::array<std::string, 2> command_line{"call", peer};
    return pppd_options(files, command_line);
}

bool is_dialup(const PppdOptions& options) {
    const bool tunnel = std::any_of(
        options.plugins.begin(), options.plugins.end(),
        [](const std::string& plugin) { return contains(kTunnelPlugins, base_name(plugin)); });
    return !tunnel && !(!options.pty.empty() && options.connect.empty());
}

}  // namespace movira::dialup
