#include "storage/profile_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "storage/ini_text.h"
#include "storage/profile_file.h"
#include "temporary_directory.h"

namespace movira::storage {
namespace {

using movira::testing::TemporaryDirectory;

constexpr std::size_t chunk = 64u << 10;  // as the reader takes the file

std::string kept_text(const std::string& bytes) {
    const TemporaryDirectory folder;
    folder.write_file("a.ini", bytes);
    const FileContent content = read_profile_text(folder.file("a.ini"));
    EXPECT_EQ(content.state, FileState::present);
    return content.bytes;
}

struct KeptCase {
    const char* name;
    std::string file;
    std::string kept;
};
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptLines : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptLines, KeepTheHeadersTheKeysAndEveryLineEnd) {
    EXPECT_EQ(kept_text(GetParam().file), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KeptLines,
    ::testing::Values(
        KeptCase{"Empty", "", ""},
        KeptCase{"EachLineEnd", "a\r\n[s]\r\nk=v\r\njunk\nlast", "\r\n[s]\r\nk=v\r\n\n"},
        KeptCase{"LoneCRs", "x\r[s]\rk=v\ry", "\r[s]\rk=v\r"},
        KeptCase{"BlanksBeforeAHeader", " \t[s]\n x [y]\n", " \t[s]\n\n"},
        KeptCase{"AKeyWithoutAName", "\t=v\n", "\t=v\n"},
        KeptCase{"TheMarkOfAHeader", "\xEF\xBB\xBF[s]\nk=v", "\xEF\xBB\xBF[s]\nk=v"},
        // The mark stays, so that a later line's mark never becomes the text's first.
        KeptCase{"TheMarkOfALineLeftOut", "\xEF\xBB\xBFjunk\n\xEF\xBB\xBF[s]\nk=v",
                 "\xEF\xBB\xBF\n\nk=v"},
        // The CR ends one chunk, the LF begins the next: one line end still.
        KeptCase{"CrLfAcrossChunks", std::string(chunk - 1, 'x') + "\r\n[s]\r\nk=v",
                 "\r\n[s]\r\nk=v"},
        KeptCase{"HeaderAcrossChunks",
                 std::string(chunk - 1, ' ') + "[s]\n" + "k=" + std::string(chunk, 'v'),
                 std::string(chunk - 1, ' ') + "[s]\n" + "k=" + std::string(chunk, 'v')},
        // Known to matter only past the bytes held: read again from the file.
        KeptCase{"KeyNamedByALongLine", std::string(3 * chunk, 'x') + "=5\n",
                 std::string(3 * chunk, 'x') + "=5\n"},
        KeptCase{"HeaderAfterLongBlanks", std::string(3 * chunk, '\t') + "[late]\r\nk=1",
                 std::string(3 * chunk, '\t') + "[late]\r\nk=1"},
        KeptCase{"LongLineLeftOut", "[s]\n" + std::string(3 * chunk + 7, 'x') + "\nk=1",
                 "[s]\n\nk=1"}),
    [](const ::testing::TestParamInfo<KeptCase>& c) { return std::string(c.param.name); });

// Random texts cut across chunk ends everywhere: each key and each section reads as in the
// whole file.
std::string random_text(std::mt19937& random) {
    static const std::vector<std::string> pieces = {
        "[a]",      "[b]",          " [A] ", "[c", "k=1", "K = 2 ", "k=",   "=x",       "x",
        "junk [a]", "\xEF\xBB\xBF", "\t",    " ",  "\r",  "\n",     "\r\n", "'q'=\"3\""};
    static const std::vector<std::string> breaks = {"\r", "\n", "\r\n"};
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<std::size_t> pick_break(0, breaks.size() - 1);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<std::size_t> length(1, 2 * chunk);
    std::string text;
    while (text.size() < 5 * chunk) {
        const int k = kind(random);
        if (k == 0) text.append(length(random), 'x');
        else if (k == 1) text.append(length(random), ' ');
        else if (k < 6) text += breaks[pick_break(random)];
        else text += pieces[pick(random)];
    }
    return text;
}

TEST(ProfileText, AnswersEveryKeyAsTheWholeFile) {
    std::mt19937 random(20261222);
    const std::vector<std::string> sections = {"a", "b", "c", "A"};
    const std::vector<std::string> keys = {"k", "K", "", "'q'", "x"};
    for (int round = 0; round < 12; ++round) {
        const std::string text = random_text(random);
        const std::string kept = kept_text(text);
        ASSERT_LT(kept.size(), text.size());
        for (const std::string& section : sections) {
            for (const std::string& key : keys) {
                EXPECT_EQ(profile_value_in_text(kept, section, key),
                          profile_value_in_text(text, section, key))
                    << "round " << round << ", [" << section << "] " << key;
            }
            const auto kept_keys = profile_keys_in_text(kept, section);
            const auto whole_keys = profile_keys_in_text(text, section);
            ASSERT_EQ(kept_keys.size(), whole_keys.size()) << "round " << round;
            for (std::size_t k = 0; k < kept_keys.size(); ++k) {
                EXPECT_EQ(kept_keys[k].name, whole_keys[k].name);
                EXPECT_EQ(kept_keys[k].value, whole_keys[k].value);
            }
        }
    }
}

TEST(ProfileText, ATenMegabyteLineTakesNoRoom) {
    const TemporaryDirectory folder;
    folder.write_file("tariffs.ini", std::string(10u << 20, 'x') + "\r\n[phones]\r\ni=1\r\n");
    const ProfileKeys keys(folder.path(), "tariffs.ini");
    EXPECT_EQ(keys.read("phones", "i", "0"), "1");
    EXPECT_EQ(read_profile_text(folder.file("tariffs.ini")).bytes, "\r\n[phones]\r\ni=1\r\n");
}

TEST(ProfileText, TellsMissingFromUnreadable) {
    const TemporaryDirectory folder;
    EXPECT_EQ(read_profile_text(folder.file("none.ini")).state, FileState::missing);
    ASSERT_EQ(::mkdir(folder.file("folder.ini").c_str(), 0700), 0);
    EXPECT_EQ(read_profile_text(folder.file("folder.ini")).state, FileState::unreadable);
    // Too large to be one of ours, as the whole-file read refuses it: sparse, so it is quick.
    folder.write_file("huge.ini", "[s]\nk=v\n");
    ASSERT_EQ(::truncate(folder.file("huge.ini").c_str(), max_file_size + 1), 0);
    EXPECT_EQ(read_profile_text(folder.file("huge.ini")).state, FileState::unreadable);
    EXPECT_EQ(read_whole_file(folder.file("huge.ini")).state, FileState::unreadable);
}

}  // namespace
}  // namespace movira::storage
