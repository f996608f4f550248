#include "core/report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "case_name.h"
#include "core/call_log.h"
#include "fixture_file.h"
#include "temporary_directory.h"

namespace movira::core {
namespace {

using namespace std::chrono;

constexpr sys_days today = sys_days(2026y / December / 22);

// The report of the files in the folder, as `movira --report WORDS...` prints it; after
// "error: ", the word refused or the problem said on stderr instead.
std::string report_in(const testing::TemporaryDirectory& directory,
                      const std::vector<std::string>& words) {
    const auto request = parse_report_request(words, today);
    if (const auto* error = std::get_if<std::string>(&request)) return "error: " + *error;
    std::ostringstream out;
    const std::string problem =
        write_report(out, std::get<ReportRequest>(request), {directory.path()}, today);
    return problem.empty() ? out.str()
                           : "error: " + problem + (out.str().empty() ? "" : " after output");
}

// The report of the fixture archive and log.
std::string report(const std::vector<std::string>& words, const std::string& tariffs = "") {
    const testing::TemporaryDirectory directory;
    directory.write_file("archive.ini", testing::fixture_text("core/report_archive.ini"));
    directory.write_file("calls.csv", testing::fixture_text("core/report_calls.csv"));
    if (!tariffs.empty()) directory.write_file("tariffs.ini", tariffs);
    return report_in(directory, words);
}

// A log as its writer leaves it: names a spreadsheet would run as formulas, a name on two
// lines, two calls of the most minutes a line holds, and a name edited to hold a terminal's
// escape sequence.
std::string odd_log() {
    return testing::fixture_text("core/report_odd_calls.csv") +
           "2026-01-12T10:00:01,2026-01-12T10:01:00,\x1b]0;x\x07Provider,\x1b[2J,1,1.50\n";
}

std::string report_of_log(const std::vector<std::string>& words, const std::string& log) {
    const testing::TemporaryDirectory directory;
    directory.write_file("calls.csv", log);
    return report_in(directory, words);
}

TEST(Report, TheCurrentMonthByDefault) {
    EXPECT_EQ(report({}),
              "Архив за декабрь 2026\n"
              "Дата        День  Сумма, р.\n"
              "2026-12-01  вт        10.50\n"
              "2026-12-05  сб        20.00\n"
              "2026-12-22  вт         0.30\n"
              "Итого                 30.80\n"
              "Прогноз               43.40\n"
              "Период счёта: 2026-12-01 — 2026-12-31\n");
}

TEST(Report, AMonthGoneByHasItsTotalAsForecastAndTheLimitIsNamed) {
    EXPECT_EQ(report({"2026-11"}, "[limit]\r\nmonth=50\r\n"),
              "Архив за ноябрь 2026\n"
              "Дата        День  Сумма, р.\n"
              "2026-11-30  пн         7.00\n"
              "Итого                  7.00\n"
              "Прогноз                7.00\n"
              "Период счёта: 2026-11-01 — 2026-11-30, предел 50.00\n");
}

TEST(Report, TheForecastCountsFromTheBillsDay) {
    const std::string text = report({"--csv"}, "[limit]\r\nday=5\r\n");
    // 5 to 22 December: 20.3 over 18 days, carried over 31.
    EXPECT_EQ(text,
              "date,amount\n2026-12-01,10.50\n2026-12-05,20.00\n2026-12-22,0.30\n"
              "total,30.80\nforecast,34.96\n");
}

TEST(Report, AYearIsTwelveMonthTotals) {
    EXPECT_EQ(report({"2026"}),
              "Архив за 2026 год\n"
              "Месяц             Сумма, р.\n"
              "2026-01 январь         0.00\n"
              "2026-02 февраль        0.00\n"
              "2026-03 март         100.25\n"
              "2026-04 апрель         0.00\n"
              "2026-05 май            0.00\n"
              "2026-06 июнь           0.00\n"
              "2026-07 июль           0.00\n"
              "2026-08 август         0.00\n"
              "2026-09 сентябрь       0.00\n"
              "2026-10 октябрь        0.00\n"
              "2026-11 ноябрь         7.00\n"
              "2026-12 декабрь       30.80\n"
              "Итого                138.05\n");
    EXPECT_EQ(report({"--csv", "2025"}),
              "month,amount\n2025-01,0.00\n2025-02,0.00\n2025-03,0.00\n"
              "2025-04,0.00\n2025-05,0.00\n2025-06,0.00\n2025-07,0.00\n"
              "2025-08,0.00\n2025-09,0.00\n2025-10,0.00\n2025-11,0.00\n"
              "2025-12,1.00\ntotal,1.00\n");
}

TEST(Report, CallsBegunInTheMonth) {
    EXPECT_EQ(report({"--calls", "2026-12"}),
              "Звонки за декабрь 2026\n"
              "Начало               Конец                Связь       Номер    Минут  Сумма, р.\n"
              "2026-12-01 10:00:01  2026-12-01 10:09:40  Дом, модем  7654321     10      10.50\n"
              "2026-12-05 08:00:01  2026-12-05 08:20:00  Provider    1234567     20      20.00\n"
              "Итого                                                             30      30.50\n");
    EXPECT_EQ(report({"--calls", "--csv", "2026-11"}),
              "start,end,link,number,minutes,amount\n"
              "2026-11-30T23:58:01,2026-12-01T00:01:30,Provider,1234567,4,7.00\n");
}

TEST(Report, TrafficInTheArchiveAndTheLogAddsItsMegabytes) {
    const testing::TemporaryDirectory directory;
    directory.write_file("archive.ini", testing::fixture_text("core/report_archive.ini") +
                                            "[volume]\r\n1_12_2026=1536\r\n5_12_2026=512\r\n");
    directory.write_file(
        "calls.csv",
        std::string(calls_header) +
            "2026-12-01T10:00:01,2026-12-01T10:09:40,Provider,1,10,10.50,600,1000,536\n"
            "2026-12-05T08:00:01,2026-12-05T08:20:00,Provider,1,20,20.00,1200,,\n");
    EXPECT_EQ(report_in(directory, {}),
              "Архив за декабрь 2026\n"
              "Дата        День  Сумма, р.  Трафик, МБ\n"
              "2026-12-01  вт        10.50        1.50\n"
              "2026-12-05  сб        20.00        0.50\n"
              "2026-12-22  вт         0.30        0.00\n"
              "Итого                 30.80        2.00\n"
              "Прогноз               43.40\n"
              "Период счёта: 2026-12-01 — 2026-12-31\n");
    EXPECT_EQ(report_in(directory, {"2026"}).find("2026-12 декабрь       30.80        2.00\n") !=
                  std::string::npos,
              true);
    EXPECT_EQ(
        report_in(directory, {"--calls", "2026-12"}),
        "Звонки за декабрь 2026\n"
        "Начало               Конец                Связь     Номер  Минут  Сумма, р.    МБ\n"
        "2026-12-01 10:00:01  2026-12-01 10:09:40  Provider  1         10      10.50  1.50\n"
        "2026-12-05 08:00:01  2026-12-05 08:20:00  Provider  1         20      20.00  0.00\n"
        "Итого                                                         30      30.50  1.50\n");
}

TEST(Report, CallsAsCsvGiveTheLogBackAsItWasWritten) {
    EXPECT_EQ(report_of_log({"--calls", "--csv", "2026"}, odd_log()), odd_log());
}

TEST(Report, TheTableOfCallsShowsTheTextsAndNoControlCharacters) {
    // Two calls of 2147483647 minutes: a sum that wrapped in 32 bits gave 18 and less.
    EXPECT_EQ(
        report_of_log({"--calls", "2026-01"}, odd_log()),
        "Звонки за январь 2026\n"
        "Начало               Конец                Связь                       Номер         "
        "     Минут    Сумма, р.\n"
        "2026-01-05 10:00:01  2026-01-05 10:01:00  =cmd|' /C calc'!A0          +74951234567  "
        "         1         1.50\n"
        "2026-01-06 10:00:01  2026-01-06 10:01:00  @SUM(1+1)                   1234567       "
        "         1         1.50\n"
        "2026-01-07 10:00:01  2026-01-07 10:01:00  =HYPERLINK(\"http://x\",\"y\")  1234567       "
        "         1         1.50\n"
        "2026-01-08 10:00:01  2026-01-08 10:01:00  'tis                        1234567       "
        "         1         1.50\n"
        "2026-01-09 10:00:01  2026-01-09 10:01:00  two lines                   1234567       "
        "         1         1.50\n"
        "2026-01-10 10:00:01  2026-01-10 10:01:00  Provider                    1234567       "
        "2147483647  12345680.00\n"
        "2026-01-11 10:00:01  2026-01-11 10:01:00  Provider                    1234567       "
        "2147483647       101.80\n"
        "2026-01-12 10:00:01  2026-01-12 10:01:00   ]0;x Provider               [2J            "
        "       1         1.50\n"
        "Итого                                                                               "
        "4294967300  12345790.80\n");
}

// A file that is there but cannot be read is said, and nothing is printed: an empty report
// would pass for a month without calls.
struct BrokenFile {
    const char* name;
    const char* file;
    bool (*make)(const std::string& path);
    std::vector<std::string> words;
    std::string why;
};

bool make_folder(const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0; }
bool make_fifo(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }
// One byte over 64 MiB, as a sparse file of zero bytes.
bool make_huge(const std::string& path) {
    if (!std::ofstream(path)) return false;
    std::filesystem::resize_file(path, (64u << 20) + 1);
    return true;
}

class BrokenReport : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenReport, SaysTheFileWasNotReadAndPrintsNothing) {
    const BrokenFile& c = GetParam();
    const testing::TemporaryDirectory directory;
    ASSERT_TRUE(c.make(directory.file(c.file)));
    EXPECT_EQ(report_in(directory, c.words),
              "error: cannot read " + directory.file(c.file) + ": " + c.why);
}

const std::string archive_why = "not a regular file, not readable or larger than 64 MiB";

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenReport,
    ::testing::Values(
        BrokenFile{"LogIsAFolder", "calls.csv", make_folder, {"--calls"}, "Is a directory"},
        BrokenFile{
            "LogIsAFifo", "calls.csv", make_fifo, {"--calls", "--csv"}, "not a regular file"},
        BrokenFile{"ArchiveOver64MiB", "archive.ini", make_huge, {}, archive_why},
        BrokenFile{
            "ArchiveOver64MiBForAYear", "archive.ini", make_huge, {"--csv", "2026"}, archive_why},
        BrokenFile{"ArchiveIsAFolder", "archive.ini", make_folder, {"2026"}, archive_why}),
    testing::CaseName());

TEST(Report, ALogOfAnySizeIsReadToItsEnd) {
    const testing::TemporaryDirectory directory;
    ASSERT_TRUE(make_huge(directory.file("calls.csv")));  // one line, passed over
    std::ofstream(directory.file("calls.csv"), std::ios::app)
        << "\n2026-12-01T10:00:01,2026-12-01T10:09:40,Provider,1234567,10,10.50\n";
    EXPECT_EQ(report_in(directory, {"--calls", "--csv"}),
              "start,end,link,number,minutes,amount\n"
              "2026-12-01T10:00:01,2026-12-01T10:09:40,Provider,1234567,10,10.50\n");
}

struct BadWords {
    const char* name;
    std::vector<std::string> words;
};

class MalformedReport : public ::testing::TestWithParam<BadWords> {};

TEST_P(MalformedReport, IsRefusedNamingTheWord) {
    const std::string text = report(GetParam().words);
    ASSERT_TRUE(text.starts_with("error: ")) << text;
    const std::vector<std::string>& words = GetParam().words;
    EXPECT_NE(std::find(words.begin(), words.end(), text.substr(7)), words.end()) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedReport,
    ::testing::Values(BadWords{"MonthThirteen", {"2026-13"}}, BadWords{"MonthZero", {"2026-0"}},
                      BadWords{"TwoDigitYear", {"26"}}, BadWords{"DayGiven", {"2026-12-01"}},
                      BadWords{"TrailingDash", {"2026-"}}, BadWords{"TwoPeriods", {"2026", "2025"}},
                      BadWords{"UnknownOption", {"--pdf"}}, BadWords{"Letters", {"2026-ab"}}),
    testing::CaseName());

}  // namespace
}  // namespace movira::core
