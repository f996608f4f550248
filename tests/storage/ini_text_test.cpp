#include "storage/ini_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "storage/byte_search.h"
#include "storage/ini_view.h"
#include "storage/name_case.h"

namespace movira::storage {
namespace {

struct EditCase {
    std::string name;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class TextWithProfileValue : public ::testing::TestWithParam<EditCase> {};

TEST_P(TextWithProfileValue, ChangesOnlyWhatTheWriteNeeds) {
    const auto& c = GetParam();
    EXPECT_EQ(text_with_profile_value(c.before, c.section, c.key, c.value), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, TextWithProfileValue,
    ::testing::Values(
        EditCase{"NewKeyTakesLfEnds", "[a]\nx=1\n", "a", "y", "2", "[a]\nx=1\ny=2\n"},
        EditCase{"NewKeyTakesLoneCrEnds", "[a]\rx=1", "a", "y", "2", "[a]\rx=1\ry=2\r"},
        EditCase{"ReplaceKeepsMissingLastEnd", "[a]\r\nx=1", "a", "x", "5", "[a]\r\nx=5"},
        EditCase{"NewKeyAfterBareHeader", "[a]", "a", "x", "1", "[a]\r\nx=1\r\n"},
        EditCase{"NewKeyBeforeTrailingBlankLines", "[a]\nx=1\n\n[b]\n", "a", "y", "2",
                 "[a]\nx=1\ny=2\n\n[b]\n"},
        EditCase{"NewKeyInSectionWithoutKeys", "[a]\n; note\n[b]\n", "a", "y", "2",
                 "[a]\ny=2\n; note\n[b]\n"},
        EditCase{"NewSectionAfterKeysOfNone", "x=0\n", "a", "x", "1", "x=0\n[a]\nx=1\n"},
        EditCase{"NewSectionAfterOpenLastLine", "[b]\ny=0", "a", "x", "1", "[b]\ny=0\n[a]\nx=1\n"},
        EditCase{"NewFileTakesCrLf", "", "a", "x", "1", "[a]\r\nx=1\r\n"},
        EditCase{"MarkAloneStaysFirst", "\xEF\xBB\xBF", "a", "x", "1",
                 "\xEF\xBB\xBF[a]\r\nx=1\r\n"},
        EditCase{"ReplaceKeepsBlanksAround", "[a]\n  x  =  1  \n", "a", "x", "9",
                 "[a]\n  x  =  9  \n"},
        EditCase{"ReplaceDropsOldQuotes", "[a]\nx=\"1\"\n", "a", "x", "9", "[a]\nx=9\n"},
        EditCase{"ReplaceFillsEmptyValue", "[a]\nx=\ny=2\n", "a", "x", "9", "[a]\nx=9\ny=2\n"},
        EditCase{"ReplaceKeepsNameSpelling", "[A]\nX=1\n", " a ", " x ", "9", "[A]\nX=9\n"},
        EditCase{"ReplaceCyrillicNameOfOtherCase", "[Раздел]\nКЛЮЧ=1\n", "РАЗДЕЛ", "ключ", "2",
                 "[Раздел]\nКЛЮЧ=2\n"},
        EditCase{"FirstSectionOfANameTakesTheWrite", "[a]\nx=1\n[a]\nx=2\n", "a", "x", "3",
                 "[a]\nx=3\n[a]\nx=2\n"},
        EditCase{"FirstKeyOfANameTakesTheWrite", "[a]\nx=1\nx=2\n", "a", "x", "3",
                 "[a]\nx=3\nx=2\n"},
        EditCase{"NewKeyGoesIntoTheFirstSection", "[a]\nx=1\n[a]\nx=2\n", "a", "y", "9",
                 "[a]\nx=1\ny=9\n[a]\nx=2\n"},
        EditCase{"ValueWithLineBreakIsRefused", "[a]\nx=1\n", "a", "x", "1\n[b]", "[a]\nx=1\n"},
        EditCase{"KeyWithEqualsIsRefused", "[a]\nx=1\n", "a", "x=y", "1", "[a]\nx=1\n"},
        EditCase{"KeyOpeningWithBracketIsRefused", "[a]\nx=1\n", "a", "[x", "1", "[a]\nx=1\n"},
        EditCase{"SectionWithClosingBracketIsRefused", "[a]\nx=1\n", "a]b", "x", "1",
                 "[a]\nx=1\n"}),
    [](const auto& tested) { return tested.param.name; });

TEST(ProfileValueInText, MissingSectionOrKeyIsNoValue) {
    EXPECT_EQ(profile_value_in_text("[a]\nx=1\n", "b", "x"), std::nullopt);
    EXPECT_EQ(profile_value_in_text("[a]\nx=1\n", "a", "y"), std::nullopt);
    EXPECT_EQ(profile_value_in_text("", "a", "x"), std::nullopt);
}

TEST(ProfileValueInText, HeaderNeedsToOpenItsLine) {
    EXPECT_EQ(profile_value_in_text("k=[a]\nx=1\n", "a", "x"), std::nullopt);
    EXPECT_EQ(profile_value_in_text(" \t[a]\nx=1\n", "a", "x"), "1");
}

// The first header of the name is found past others that share its first byte or its
// length, in any spelling, after a long run of other headers.
TEST(ProfileValueInText, FindsTheFirstHeaderOfTheNameAmongMany) {
    std::string text;
    for (int s = 0; s < 300; ++s)
        text += "[section" + std::to_string(s) + "]\nx=" + std::to_string(s) + "\n";
    text += "[Sections]\nx=a\n[ Section ] junk\nx=b\n[section]\nx=c\n[]\nx=d\n";
    EXPECT_EQ(profile_value_in_text(text, "SECTION", "x"), "b");
    EXPECT_EQ(profile_value_in_text(text, "section299", "x"), "299");
    EXPECT_EQ(profile_value_in_text(text, "", "x"), "d");
    EXPECT_EQ(profile_value_in_text(text, "sectio", "x"), std::nullopt);
    EXPECT_EQ(profile_value_in_text("[Раздел]\nx=1\n", "рАЗДЕЛ", "x"), "1");
}

// A header of no name ends at its "]", at its line's end or at the text's end, whatever
// blanks stand between.
TEST(ProfileValueInText, FindsTheHeaderOfNoNameHoweverItEnds) {
    EXPECT_EQ(profile_value_in_text("[x]\nk=1\n[\t]\nk=2\n", "", "k"), "2");
    EXPECT_EQ(profile_value_in_text("[x]\nk=1\n[ \r\nk=3\n", "", "k"), "3");
    EXPECT_EQ(profile_value_in_text("[x]\nk=1\n[\nk=4\n", " ", "k"), "4");
    EXPECT_EQ(text_with_profile_value("a=1\n[", "", "k", "v"), "a=1\n[\nk=v\n");
    EXPECT_EQ(text_with_profile_value("a=1\n[ ", "", "k", "v"), "a=1\n[ \nk=v\n");
}

// The lines of a text as a look at each byte cuts them: each line's first byte that is no
// blank, its first "=" and its end.
using Line = std::tuple<std::size_t, std::size_t, std::size_t>;
std::vector<Line> lines_byte_by_byte(std::string_view text, std::size_t from) {
    std::vector<Line> lines;
    for (std::size_t at = from; at < text.size();) {
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        std::size_t first = at;
        while (first < end && (text[first] == ' ' || text[first] == '\t')) ++first;
        const std::size_t equals = std::min(text.substr(0, end).find('=', at), end);
        lines.emplace_back(first, equals, end);
        at = end + 1;
        if (at < text.size() && text[end] == '\r' && text[at] == '\n') ++at;
    }
    return lines;
}

std::vector<Line> lines_walked(std::string_view text, std::size_t from) {
    std::vector<Line> lines;
    LineWalk walk(text, from);
    for (TextLine line; walk.next(line);) lines.emplace_back(line.first, line.equals, line.end);
    return lines;
}

TEST(LineWalk, GivesEachLineWithItsFirstByteAndItsEquals) {
    struct Case {
        std::string_view text;
        std::vector<Line> lines;
    };
    const std::string long_line = std::string(70, 'k') + "=v=w\r\n x=1";
    for (const Case& c : {Case{"", {}}, Case{"a=b\nc", {{0, 1, 3}, {4, 5, 5}}},
                          Case{" \t[s]\r\n\r\n=\r", {{2, 5, 5}, {7, 7, 7}, {9, 9, 10}}},
                          Case{"\n\r", {{0, 0, 0}, {1, 1, 1}}}, Case{"  ", {{2, 2, 2}}},
                          Case{long_line, {{0, 70, 74}, {77, 78, 80}}}}) {
        EXPECT_EQ(lines_walked(c.text, 0), c.lines) << '"' << c.text << '"';
    }
}

// Lines of every length, breaks and CR LF at every place of a window of 64 bytes (its last
// byte and the next window's first among them), long runs without a break or "=": texts of up
// to 400 bytes give the lines a look at each byte gives.
TEST(LineWalk, AgreesWithALookAtEachByte) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 30000; ++trial) {
        // Dense texts are short lines; sparse ones lines longer than a window.
        const bool dense = trial % 2 == 0;
        std::string text(random() % 400, 'k');
        for (char& c : text) {
            if (random() % (dense ? 3 : 60) == 0) c = "=\r\n \t"[random() % 5];
        }
        const std::size_t from = text.empty() ? 0 : random() % (text.size() + 1);
        ASSERT_EQ(lines_walked(text, from), lines_byte_by_byte(text, from))
            << '"' << text << "\" from " << from;
    }
}

TEST(CutToValueLength, NeverSplitsAUtf8Character) {
    const std::string cyrillic = std::string(98, 'x') + "ЖЖ";
    EXPECT_EQ(cut_to_value_length(cyrillic), std::string(98, 'x') + "Ж");
    const std::string four_bytes = std::string(98, 'x') + "\xF0\x9F\x98\x80" + "y";
    EXPECT_EQ(cut_to_value_length(four_bytes), std::string(98, 'x') + "\xF0\x9F\x98\x80");
    // Stray continuation bytes count one each, so binary junk is cut too.
    EXPECT_EQ(cut_to_value_length(std::string(300, '\x80')).size(), 99u);
}

// Random texts of a few bytes that matter to the rules, the BOM and a Cyrillic capital among them.
std::string random_text(std::mt19937& random, std::size_t length) {
    static const std::string pieces[] = {"1", "2", "a",  "s",  " ",  "\t", "=",
                                         "[", "]", "\r", "\n", "\"", "x",  "\xEF\xBB\xBF",
                                         "Ж", "ж", "Р",  "р",  ";"};
    std::string text;
    while (text.size() < length) text += pieces[random() % std::size(pieces)];
    return text;
}

TEST(TextWithProfileValue, WhatIsWrittenReadsBack) {
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const std::string before = random_text(random, random() % 60);
        const std::string after = text_with_profile_value(before, "s", "1a", "v2");
        ASSERT_EQ(profile_value_in_text(after, "s", "1a"), "v2") << '"' << before << '"';
    }
}

// Names without letter case are found by a byte search, others line by line; both must
// give the same answers. Swapping "2" and "a" through the whole text turns one kind of
// name into the other without changing what the rules see.
std::string swapped(std::string text) {
    for (char& c : text) {
        if (c == '2') {
            c = 'a';
        } else if (c == 'a') {
            c = '2';
        }
    }
    return text;
}

TEST(ProfileValueInText, SearchAndLineByLineAgree) {
    ASSERT_TRUE(is_caseless("12"));
    ASSERT_FALSE(is_caseless("1a"));
    std::mt19937 random(11);
    for (int i = 0; i < 50000; ++i) {
        const std::string text = "[s]\n" + random_text(random, random() % 80);
        const auto by_search = profile_value_in_text(text, "s", "12");
        const auto by_lines = profile_value_in_text(swapped(text), "s", "1a");
        ASSERT_EQ(by_search.has_value(), by_lines.has_value()) << '"' << text << '"';
        if (by_search) {
            ASSERT_EQ(*by_search, swapped(*by_lines)) << '"' << text << '"';
        }
    }
}

// A group of writes in one pass gives the bytes of the same writes one after the other.
TEST(TextWithProfileValues, GivesTheBytesOfTheWritesOneByOne) {
    static const std::string_view sections[] = {"s", " S ", "a", "Ж", "ж", "new", "NEW", "x]"};
    static const std::string_view keys[] = {"1", "12", "1a", " A", "x", "", "Ж", "y=", "k"};
    static const std::string_view values[] = {"v", "", "12,5", " blank ", "\"q\"", "a\nb"};
    std::mt19937 random(17);
    for (int i = 0; i < 30000; ++i) {
        // Half the texts hold the names written, so that values are replaced too.
        const std::string text =
            (i % 2 ? "[s]\nk = 1 \n12=\n[a]\nx=2" : "") + random_text(random, random() % 100);
        std::vector<ProfileEntry> entries(1 + random() % 6);
        for (ProfileEntry& entry : entries)
            entry = {sections[random() % std::size(sections)], keys[random() % std::size(keys)],
                     values[random() % std::size(values)]};
        std::string one_by_one = text;
        for (const ProfileEntry& entry : entries)
            one_by_one = text_with_profile_value(one_by_one, entry.section, entry.key, entry.value);
        ASSERT_EQ(text_with_profile_values(text, entries), one_by_one) << '"' << text << '"';
    }
}

// The parsed view answers every name as the search of the text does.
TEST(IniView, AnswersAsTheSearchOfTheText) {
    static const std::string_view sections[] = {"s", " S ", "a", "Ж",  "ж",
                                                "р", "Р",   "",  "x]", "[s"};
    static const std::string_view keys[] = {"1", "12", "1a", " A",   "x",
                                            "",  "Ж",  "\"", "a\nb", "1=2"};
    std::mt19937 random(13);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = (i % 2 ? "[s]\n" : "") + random_text(random, random() % 120);
        const IniView view(text);
        for (const std::string_view section : sections) {
            for (const std::string_view key : keys)
                ASSERT_EQ(view.value(section, key), profile_value_in_text(text, section, key))
                    << '"' << text << "\" [" << section << "] " << key;
        }
    }
}

// A later section of a name is left out of the view with its keys; the keys of the first one
// stay answered, up to the next header of any name, with many sections (the table grows).
TEST(IniView, OnlyTheFirstSectionOfANameIsRead) {
    std::string text = "a=0\n[Ж]\nk=1\n[ s ]\nk=2\n";
    for (int s = 0; s < 300; ++s)
        text += "[s" + std::to_string(s) + "]\nk=" + std::to_string(s) + "\n";
    text += "[ж]\nk=3\nonly_later=4\n[S]\nk=5\nx=6\n[s7]\nx=7\n[Ж]\n[ s ]\ny=8\n";
    const IniView view(text);
    const struct {
        std::string_view section, key;
        std::optional<std::string> value;
    } cases[] = {
        {"ж", "k", "1"},
        {"Ж", "only_later", std::nullopt},
        {"S", "K", "2"},
        {"s", "x", std::nullopt},
        {"s", "y", std::nullopt},
        {"s7", "k", "7"},
        {"s7", "x", std::nullopt},
        {"s299", "k", "299"},
        {"s299", "only_later", std::nullopt},
        {"", "a", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(view.value(c.section, c.key), c.value) << c.section << ' ' << c.key;
        EXPECT_EQ(profile_value_in_text(text, c.section, c.key), c.value)
            << c.section << ' ' << c.key;
    }
}

TEST(IniView, ATextOfMoreLinesThanTheIndexTakesIsStillAnsweredWhole) {
    std::string text = "[s]\n";
    for (int k = 0; k < 1'200'000; ++k)
        text += "k" + std::to_string(k) + "=" + std::to_string(k) + "\n";
    text += "[t]\nlast=1\n";
    const IniView view(text);
    EXPECT_EQ(view.value("s", "k0"), "0");
    EXPECT_EQ(view.value("s", "K1199999"), "1199999");
    EXPECT_EQ(view.value("t", "last"), "1");
    EXPECT_EQ(view.value("t", "k0"), std::nullopt);
}

TEST(FindBytes, AgreesWithStringFind) {
    std::mt19937 random(3);
    for (int i = 0; i < 100000; ++i) {
        std::string text(random() % 70, 'a');
        for (char& c : text) c = "ab"[random() % 2];
        std::string needle(random() % 6, 'a');
        for (char& c : needle) c = "ab"[random() % 2];
        const std::size_t from = random() % (text.size() + 2);
        ASSERT_EQ(find_bytes(text, needle, from), std::string_view(text).find(needle, from))
            << text << " / " << needle << " from " << from;
    }
}

struct FoldCase {
    std::string name;
    std::string folded;
};
void PrintTo(const FoldCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class FoldName : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldName, LowersLatinAndCyrillicCapitals) {
    EXPECT_EQ(fold_name(GetParam().name), GetParam().folded);
    EXPECT_TRUE(same_name(GetParam().name, GetParam().folded));
    EXPECT_EQ(folded_hash(GetParam().name), folded_hash(GetParam().folded));
}

TEST(SameName, TellsNamesThatFoldApart) {
    EXPECT_FALSE(same_name("summa_2", "summa_3"));
    EXPECT_FALSE(same_name("summa", "summa_2"));
    EXPECT_FALSE(same_name("Ж", "Ш"));
    EXPECT_FALSE(same_name("\xD0\x96", "\xD0\xB6x"));
    EXPECT_TRUE(same_name("", ""));
}

// Names of bytes that folding treats apart: letters of either case, Cyrillic lead bytes
// and the bytes that follow them, other high bytes.
std::string random_name(std::mt19937& random, std::size_t length) {
    static const char bytes[] = {'a',    'A',    'z',    'Z',    '@',    '[',    '`',
                                 '{',    '1',    ' ',    '\xD0', '\xD1', '\x80', '\x8F',
                                 '\x90', '\xA0', '\xAF', '\xB0', '\xBF', '\xC0', '\xFF'};
    std::string name(length, ' ');
    for (char& c : name) c = bytes[random() % std::size(bytes)];
    return name;
}

// Eight bytes are folded and compared at a time where they can be: every place of a name in
// its words, and every mix of bytes, must give what folding one character at a time gives.
TEST(SameName, AgreesWithFoldNameWhereverTheBytesStand) {
    std::mt19937 random(5);
    for (int i = 0; i < 200000; ++i) {
        const std::string prefix(random() % 17, "aB1_"[random() % 4]);
        const std::string a = random_name(random, random() % 40);
        // b: a with some bytes turned into another spelling, or another name.
        std::string b = random() % 2 ? random_name(random, a.size()) : fold_name(a);
        const bool same = fold_name(a) == fold_name(b);
        ASSERT_EQ(same_name(prefix + a, prefix + b), same) << a << " / " << b;
        ASSERT_EQ(fold_name(prefix + a), fold_name(prefix) + fold_name(a)) << a;
        // Pieces cut where no character can be (not after a 0xD0) fold alike.
        std::string by_pieces;
        for (std::size_t from = 0; from < a.size();) {
            std::size_t to = std::min(a.size(), from + 1 + random() % 7);
            while (to < a.size() && a[to - 1] == '\xD0') ++to;
            by_pieces += fold_name(a.substr(from, to - from));
            from = to;
        }
        ASSERT_EQ(fold_name(a), by_pieces) << a;
        if (same) {
            ASSERT_EQ(folded_hash(prefix + a), folded_hash(prefix + b)) << a << " / " << b;
            // The bits a search leaves free cover every byte of another spelling.
            for (std::size_t k = 0; k < a.size(); ++k)
                ASSERT_EQ(a[k] | spelling_bits(b[k]), b[k] | spelling_bits(b[k]))
                    << a << " / " << b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Names, FoldName,
                         ::testing::Values(FoldCase{"Summa_2", "summa_2"},
                                           FoldCase{"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
                                                    "абвгдежзийклмнопрстуфхцчшщъыьэюя"},
                                           FoldCase{"ЁЂЃЄЅІЇЈЉЊЋЌЍЎЏЀ", "ёђѓєѕіїјљњћќѝўџѐ"},
                                           FoldCase{"ёж", "ёж"},
                                           FoldCase{"Праздники 2024", "праздники 2024"},
                                           FoldCase{"\xD0", "\xD0"},  // a lead byte alone stays
                                           FoldCase{"\xD0\xC0", "\xD0\xC0"}));

}  // namespace
}  // namespace movira::storage
