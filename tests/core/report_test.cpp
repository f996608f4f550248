#include "core/report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "case_name.h"
#include "fixture_file.h"
#include "temporary_directory.h"

namespace movira::core {
namespace {

using namespace std::chrono;

constexpr sys_days today = sys_days(2026y / December / 22);

// The report of the fixture archive and log, as `movira --report WORDS...` prints it.
std::string report(const std::vector<std::string>& words, const std::string& tariffs = "") {
    const testing::TemporaryDirectory directory;
    directory.write_file("archive.ini", testing::fixture_text("core/report_archive.ini"));
    directory.write_file("calls.csv", testing::fixture_text("core/report_calls.csv"));
    if (!tariffs.empty()) directory.write_file("tariffs.ini", tariffs);
    const auto request = parse_report_request(words, today);
    if (const auto* error = std::get_if<std::string>(&request)) return "error: " + *error;
    std::ostringstream out;
    write_report(out, std::get<ReportRequest>(request), directory.path(), today);
    return out.str();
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

struct BadWords {
    const char* name;
    std::vector<std::string> words;
};

class MalformedReport : public ::testing::TestWithParam<BadWords> {};

TEST_P(MalformedReport, IsRefusedWithOneLine) {
    const std::string text = report(GetParam().words);
    EXPECT_TRUE(text.starts_with("error: --report: ")) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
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
