// The readers of pppd options, shell command lines, chat scripts and wvdial's
// configuration, on texts of their own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dialup/chat_script.h"
#include "dialup/pppd_options.h"
#include "dialup/root_files.h"
#include "dialup/shell_words.h"
#include "dialup/wvdial_config.h"

namespace movira::dialup {
namespace {

using Words = std::vector<std::string>;

// Shared by the pppd and the shell suites, which split similar texts by different rules.
struct WordsCase {
    std::string text;
    Words words;
};

class PppdWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(PppdWords, SplitsAsPppdReadsOptionFiles) {
    EXPECT_EQ(pppd_words(GetParam().text), GetParam().words);
}

// A `#` opens a comment only at the start of a word, so `pass#word` stays whole. A backslash
// before a line end joins the two lines, giving `chat-v`. Empty quotes still make a word, and an
// unclosed quote runs to the end of the text.
INSTANTIATE_TEST_SUITE_P(
    Texts, PppdWords,
    ::testing::Values(
        WordsCase{"noauth\n  defaultroute\tpersist", {"noauth", "defaultroute", "persist"}},
        WordsCase{"connect \"/usr/sbin/chat -v -f x\"", {"connect", "/usr/sbin/chat -v -f x"}},
        WordsCase{"user 'a b' name \"\"", {"user", "a b", "name", ""}},
        WordsCase{"# comment connect x\nnoauth # more\nmtu 1500", {"noauth", "mtu", "1500"}},
        WordsCase{"user a\\ b \"q\\\"q\" pass#word", {"user", "a b", "q\"q", "pass#word"}},
        WordsCase{"connect chat\\\n-v", {"connect", "chat-v"}},
        WordsCase{"user \"unclosed", {"user", "unclosed"}}));

class ShellWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(ShellWords, SplitsAsAShellWithoutRunningAnything) {
    EXPECT_EQ(shell_words(GetParam().text), GetParam().words);
}

// The third case shows why quoting matters to chat scripts: `\T` survives in single and in double
// quotes, but unquoted the backslash goes and `ATDTT` is left. `$HOME` and the backquoted `id`
// come out as written, since nothing is expanded or run.
INSTANTIATE_TEST_SUITE_P(
    Commands, ShellWords,
    ::testing::Values(
        WordsCase{"/usr/sbin/chat -v -f /etc/chatscripts/pap -T 555",
                  {"/usr/sbin/chat", "-v", "-f", "/etc/chatscripts/pap", "-T", "555"}},
        WordsCase{"chat '' ATZ OK \"\" x", {"chat", "", "ATZ", "OK", "", "x"}},
        WordsCase{"chat 'ATDT\\T' \"ATDT\\T\" ATDT\\T", {"chat", "ATDT\\T", "ATDT\\T", "ATDTT"}},
        WordsCase{"chat \"a\\\"b\" 'it'\\''s' $HOME `id`",
                  {"chat", "a\"b", "it's", "$HOME", "`id`"}},
        WordsCase{"  ", {}}));

struct DialCase {
    const char* command;
    std::optional<std::string> number;
};

class DialledNumber : public ::testing::TestWithParam<DialCase> {};

TEST_P(DialledNumber, FindsTheDialCommandOfAnAtLine) {
    EXPECT_EQ(dialled_number(GetParam().command), GetParam().number);
}

// The D must stand as a command of its own: the one in `&D2` and the one inside the quoted
// "internet.dial" don't dial. Commands before it are stepped over, so `ATS7=60DT555;` gives 555,
// without the semicolon. The space and comma of ` 8,495` are kept, and a line without AT dials
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Commands, DialledNumber,
    ::testing::Values(DialCase{"ATDT5551234", "5551234"}, DialCase{"ATDP2125550", "2125550"},
                      DialCase{"ATD*99#", "*99#"}, DialCase{"atdt 8,495", " 8,495"},
                      DialCase{"ATX3DT555", "555"}, DialCase{"AT&F&D2DT555", "555"},
                      DialCase{"ATS7=60DT555;", "555"}, DialCase{"AT&F&D2&C1", std::nullopt},
                      DialCase{"AT+CGDCONT=1,\"IP\",\"internet.dial\"", std::nullopt},
                      DialCase{"AT+CGDCONT=1;DT555", "555"}, DialCase{"ATZ", std::nullopt},
                      DialCase{"DT555", std::nullopt}, DialCase{"", std::nullopt}));

TEST(ChatScript, FirstSendStringThatDialsWithPhonesSubstituted) {
    // ABORT and TIMEOUT each take the word after them, so 111 is no candidate. The rest alternates
    // between expect and send: ATDT222 is expected, AT&F&D2 is sent without dialling, and the
    // quoted ATDT word is the first send that dials. The ATDP line after it is never reached.
    const auto script = chat_script_words(
        "# ATDT000 in a comment\n"
        "ABORT 'ATDT111' TIMEOUT 30\n"
        "ATDT222 AT&F&D2\n"         // an expect string, then a send string that dials nothing
        "OK-AT-OK \"ATDT\\\\T\"\n"  // an escaped backslash: no \\T substitution
        "OK ATDP\\U\n");
    EXPECT_EQ(first_dialled_number(script, "333", "444"), "\\\\T");
    // The empty first word is an expect string, which puts the dial command in a send position.
    // `\T` takes the first phone passed and `\U` the second.
    EXPECT_EQ(first_dialled_number(std::vector<std::string>{"", "ATDT\\T"}, "555", ""), "555");
    EXPECT_EQ(first_dialled_number(std::vector<std::string>{"", "ATZ", "OK", "ATDP\\U"}, "5", "66"),
              "66");
}

struct WvdialCase {
    const char* dialer;
    std::optional<std::string> number;
};

class WvdialNumber : public ::testing::TestWithParam<WvdialCase> {};

// The odd case and spacing are deliberate: `[dialer Night]` and `PHONE=  7770000  ` must still
// match, with the blanks around the value trimmed.
constexpr const char* kWvdialConf =
    "[Dialer Defaults]\n"
    "Phone = 5550000\n"
    "Dial Prefix = 9,\n"
    "\n"
    "; a comment\n"
    "[dialer Night]\n"
    "  PHONE=  7770000  \n"
    "[Dialer Direct]\n"
    "Dial Prefix =\n"
    "[Modem0]\n"
    "Phone = 123\n";

TEST_P(WvdialNumber, NamedSectionOverDefaultsPrefixThenPhone) {
    EXPECT_EQ(wvdial_number(kWvdialConf, GetParam().dialer), GetParam().number);
}

// Night has a phone but no prefix, so it takes `9,` from the defaults. Direct sets an empty
// prefix, which overrides the default one, and inherits the phone. A section that isn't a dialer,
// or a name that isn't there, gives no number instead of falling back to the defaults.
INSTANTIATE_TEST_SUITE_P(Dialers, WvdialNumber,
                         ::testing::Values(WvdialCase{"Defaults", "9,5550000"},
                                           WvdialCase{"Night", "9,7770000"},
                                           WvdialCase{"Direct", "5550000"},
                                           WvdialCase{"Modem0", std::nullopt},
                                           WvdialCase{"Absent", std::nullopt}));

struct PathCase {
    const char* path;
    std::optional<std::string> inside;
};

class ContainedPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(ContainedPath, KeepsConfiguredPathsBelowTheRoot) {
    EXPECT_EQ(contained_path(GetParam().path), GetParam().inside);
}

// The leading slash, doubled slashes and `.` parts drop out, leaving a path relative to the root.
// `/etc/../../shadow` climbs one level above the root and is refused, and `/` is refused because
// no name is left.
INSTANTIATE_TEST_SUITE_P(Paths, ContainedPath,
                         ::testing::Values(PathCase{"/etc/chatscripts/pap", "etc/chatscripts/pap"},
                                           PathCase{"etc//ppp/./peers/x", "etc/ppp/peers/x"},
                                           PathCase{"/etc/../../shadow", std::nullopt},
                                           PathCase{"..", std::nullopt},
                                           PathCase{"/", std::nullopt}));

PppdOptions link(std::string plugin, std::string pty, std::string connect) {
    PppdOptions options;
    // An empty argument stands for no plugin at all, so the list stays empty instead of holding an
    // empty name.
    if (!plugin.empty()) options.plugins.push_back(std::move(plugin));
    options.pty = std::move(pty);
    options.connect = std::move(connect);
    return options;
}

// A tunnel plugin rules a link out whether or not it is given with a path, and even beside a chat
// script, while an unrelated plugin such as passprompt.so doesn't. A pty alone isn't dial-up, but
// a pty with a chat connect command is.
TEST(PppdOptions, TunnelsAndBarePtysAreNotDialUp) {
    EXPECT_TRUE(is_dialup(link("", "", "")));
    EXPECT_FALSE(is_dialup(link("/usr/lib/pppd/2.4.9/rp-pppoe.so", "", "")));
    EXPECT_FALSE(is_dialup(link("pppoatm.so", "", "chat -f x")));
    EXPECT_TRUE(is_dialup(link("passprompt.so", "", "")));
    EXPECT_FALSE(is_dialup(link("", "pppoe -I eth0", "")));
    EXPECT_TRUE(is_dialup(link("", "ssh modem-host", "chat -f x")));
}

}  // namespace
}  // namespace movira::dialup
