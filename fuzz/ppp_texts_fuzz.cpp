// The readers of the files that Linux dial-up leaves on disk (pppd options, connect
// commands, chat scripts, wvdial.conf) on any bytes: a file the user edited by hand must
// never crash the watch. The sanitizers are the oracle; a word is never longer than its text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dialup/chat_script.h"
#include "dialup/pppd_options.h"
#include "dialup/shell_words.h"
#include "dialup/wvdial_config.h"

namespace {

using namespace movira::dialup;

void require(bool condition) {
    if (!condition) std::abort();
}

void words_fit(const std::vector<std::string>& words, std::string_view text) {
    for (const auto& word : words) require(word.size() <= text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    words_fit(pppd_words(text), text);
    words_fit(shell_words(text), text);
    const auto script = chat_script_words(text);
    words_fit(script, text);
    dialled_number(text);
    first_dialled_number(script, "5551234", "7654321");
    wvdial_number(text, "Defaults");
    wvdial_number(text, text.substr(0, text.find('\n')));
    return 0;
}
