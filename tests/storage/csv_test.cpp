// CSV fields as a spreadsheet must open them, and records read back from real files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "case_name.h"
#include "storage/csv_field.h"
#include "storage/csv_reader.h"
#include "temporary_directory.h"

namespace movira::storage {
namespace {

using Records = std::vector<std::vector<std::string>>;

Records records_of(const std::string& path, std::uint64_t from = 0,
                   std::uint64_t to = CsvReader::file_end) {
    Records records;
    CsvReader reader(path, from, to);
    while (reader.next()) records.emplace_back(reader.fields().begin(), reader.fields().end());
    EXPECT_EQ(reader.state(), FileState::present);
    return records;
}

Records records_in(const std::string& text) {
    const testing::TemporaryDirectory directory;
    directory.write_file("log.csv", text);
    return records_of(directory.file("log.csv"));
}

struct FieldCase {
    const char* name;
    std::string text;
    std::string field;
};

class TextField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(TextField, IsWrittenAsTextAndReadBackAsItWas) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(csv_text_field(c.text), c.field);
    const Records read = records_in(csv_text_field(c.text) + ",2\n");
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read[0].size(), 2u);
    EXPECT_EQ(csv_text_value(read[0][0]), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextField,
    ::testing::Values(FieldCase{"Plain", "Provider", "Provider"}, FieldCase{"Empty", "", ""},
                      FieldCase{"Command", "=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
                      FieldCase{"At", "@SUM(1+1)", "'@SUM(1+1)"},
                      FieldCase{"Plus", "+7 495", "'+7 495"}, FieldCase{"Minus", "-1+2", "'-1+2"},
                      FieldCase{"Tab", "\t=1", "'\t=1"},
                      FieldCase{"CarriageReturn", "\r=1", "\"'\r=1\""},
                      FieldCase{"Hyperlink", "=HYPERLINK(\"http://x\",\"y\")",
                                "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
                      FieldCase{"OwnMark", "'tis", "''tis"},
                      FieldCase{"OwnMarkBeforeFormula", "'=1", "''=1"},
                      FieldCase{"LoneMark", "'", "''"}, FieldCase{"EqualsInside", "a=b", "a=b"},
                      FieldCase{"Comma", "Дом, модем", "\"Дом, модем\""},
                      FieldCase{"Quote", "say \"hi\"", "\"say \"\"hi\"\"\""},
                      FieldCase{"LineBreaks", "a\nb\r\nc", "\"a\nb\r\nc\""},
                      FieldCase{"BlankAtAnEnd", " x ", "\" x \""}),
    testing::CaseName());

TEST(CsvText, AMarkNotFollowedByAFormulaIsKeptWhenRead) {
    // Written by hand, not by the program: no mark of ours to take away.
    EXPECT_EQ(csv_text_value("'tis"), "'tis");
    EXPECT_EQ(csv_text_value("'"), "'");
}

TEST(CsvReader, QuotedFieldsLineEndsAndALastLineWithoutItsEnd) {
    EXPECT_EQ(records_in("a,b\r\n\"c,\"\"d\"\"\",\"\"\r\n\"e\nf\",g\nh,\"i\""),
              (Records{{"a", "b"}, {"c,\"d\"", ""}, {"e\nf", "g"}, {"h", "i"}}));
}

TEST(CsvReader, ABrokenRecordCostsOnlyItsFirstLine) {
    // A torn line with an open quote, then lines that would else be swallowed by it; a quote
    // inside an unquoted field; a long line of anything; an open quote that never closes.
    const std::string long_line(200u << 10, 'x');
    EXPECT_EQ(records_in("a,b\n"
                         "x,\"torn\n"
                         "c,d\n"
                         "e,\"f, g\"\n"
                         "p\"q,r\n" +
                         long_line + "\n" + "s,t\n\"" + long_line + "\nu,v\n"),
              (Records{{"a", "b"}, {"c", "d"}, {"e", "f, g"}, {"s", "t"}, {"u", "v"}}));
}

TEST(CsvReader, ARecordPassedOverIsLookedForAgainFromItsSecondLine) {
    const testing::TemporaryDirectory directory;
    directory.write_file("log.csv", "\"p\nq,r\ns,t\n\"\nu,v\n");
    CsvReader reader(directory.file("log.csv"));
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.fields().size(), 1u);  // "p\nq,r\ns,t\n" as one field
    reader.pass_over();
    Records rest;
    while (reader.next()) rest.emplace_back(reader.fields().begin(), reader.fields().end());
    EXPECT_EQ(rest, (Records{{"q", "r"}, {"s", "t"}, {"u", "v"}}));
}

// Every way a record can straddle two chunks of the read: a CR LF, a doubled quote, a
// closing quote and a line break in a quoted field split between them.
TEST(CsvReader, RecordsAcrossTheChunksOfTheReadAreWhole) {
    const std::string tail = "\"a\"\"b\",\"c\r\nd\"\r\ne,f\r\n";
    const Records expected = {{"a\"b", "c\r\nd"}, {"e", "f"}};
    for (std::size_t before = (64u << 10) - tail.size() - 2; before < (64u << 10) + 2; ++before) {
        SCOPED_TRACE(before);
        const std::string padding(before - 1, 'x');
        Records read = records_in(padding + "\n" + tail);
        ASSERT_EQ(read.size(), 3u);
        read.erase(read.begin());
        EXPECT_EQ(read, expected);
    }
}

TEST(CsvReader, APartOfTheFileGivesTheRecordsThatLieThere) {
    const testing::TemporaryDirectory directory;
    directory.write_file("log.csv", "a,1\n\"b\nb\",2\nc,3\n");
    std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
    CsvReader reader(directory.file("log.csv"));
    while (reader.next()) spans.emplace_back(reader.begin(), reader.end());
    EXPECT_EQ(spans,
              (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{0, 4}, {4, 12}, {12, 16}}));
    EXPECT_EQ(records_of(directory.file("log.csv"), 4, 12), (Records{{"b\nb", "2"}}));
    EXPECT_EQ(records_of(directory.file("log.csv"), 4), (Records{{"b\nb", "2"}, {"c", "3"}}));
}

TEST(CsvReader, WhatIsNoFileIsUnreadableAtOnceAndAMissingFileIsMissing) {
    const testing::TemporaryDirectory directory;
    ASSERT_EQ(::mkfifo(directory.file("fifo").c_str(), 0600), 0);
    const CsvReader fifo(directory.file("fifo"));  // would block here if it waited for a writer
    EXPECT_EQ(fifo.state(), FileState::unreadable);
    EXPECT_EQ(fifo.error(), EINVAL);
    const CsvReader folder(directory.path());
    EXPECT_EQ(folder.state(), FileState::unreadable);
    EXPECT_EQ(folder.error(), EISDIR);
    CsvReader missing(directory.file("missing"));
    EXPECT_EQ(missing.state(), FileState::missing);
    EXPECT_FALSE(missing.next());
}

}  // namespace
}  // namespace movira::storage
