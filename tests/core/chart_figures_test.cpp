#include "core/chart_figures.h"

#include <gtest/gtest.h>

#include "calendar_day.h"
#include "temporary_directory.h"

namespace movira::core {
namespace {

using testing::on;

class YearFiguresTest : public ::testing::Test {
protected:
    YearFigures read(int year) {
        const MeterFiles files{directory.path()};
        return year_figures(read_archive(files), read_archive(files, "volume"), files, year);
    }
    testing::TemporaryDirectory directory;
};

double money(const FigureValues& values) { return value_of(values, Figure::money); }
double minutes(const FigureValues& values) { return value_of(values, Figure::minutes); }
double megabytes(const FigureValues& values) { return value_of(values, Figure::megabytes); }

TEST_F(YearFiguresTest, AMonthIsItsDaysAndTheYearItsMonths) {
    // A leap year; days of the next and the last year stay out of it.
    directory.write_file("archive.ini",
                         "[archive]\r\n31_12_2027=99\r\n1_1_2028=1,5\r\n29_2_2028=2\r\n"
                         "1_3_2028=4\r\n31_12_2028=8\r\n1_1_2029=99\r\nnot_a_date=99\r\n");
    const YearFigures year = read(2028);
    ASSERT_EQ(year.month(2).size(), 29u);
    EXPECT_EQ(money(year.month(1)[0]), 1.5);
    EXPECT_EQ(money(year.month(2)[28]), 2);
    EXPECT_EQ(money(year.month(3)[0]), 4);
    EXPECT_EQ(money(year.month(12)[30]), 8);
    EXPECT_EQ(money(year.month_sum(1)), 1.5);
    EXPECT_EQ(money(year.month_sum(6)), 0);
    EXPECT_EQ(money(year.month_sum(12)), 8);
    EXPECT_TRUE(year.month(0).empty());
    EXPECT_TRUE(year.month(13).empty());
}

// A call's minutes count on the day it began, even when it ran past midnight; a torn line
// and a call of another year add none.
TEST_F(YearFiguresTest, MinutesComeFromTheCallLogByTheDayACallBegan) {
    directory.write_file("calls.csv",
                         "start,end,link,number,minutes,amount,seconds\n"
                         "2026-03-01T10:00:00,2026-03-01T10:05:00,ppp0,123,5,10.00,300\n"
                         "2026-03-01T23:50:00,2026-03-02T00:20:00,ppp0,123,30,60.00,1800\n"
                         "2026-03-02T08:00:00,2026-03-02T08\n"
                         "2025-12-31T23:00:00,2025-12-31T23:10:00,ppp0,123,10,20.00,600\n");
    directory.write_file("archive.ini", "[archive]\r\n1_3_2026=70\r\n");
    const YearFigures year = read(2026);
    EXPECT_EQ(minutes(year.month(3)[0]), 35);
    EXPECT_EQ(minutes(year.month(3)[1]), 0);
    EXPECT_EQ(money(year.month(3)[0]), 70);
    EXPECT_EQ(minutes(year.month_sum(3)), 35);
    EXPECT_EQ(minutes(year.month_sum(12)), 0);
}

// The day's KiB of "volume" as MB, beside its amount; a key of another year or not a date adds
// none, and a year without a day of traffic has none.
TEST_F(YearFiguresTest, MegabytesAreTheVolumeKibOfEachDay) {
    directory.write_file("archive.ini",
                         "[archive]\r\n1_3_2026=70\r\n"
                         "[volume]\r\n31_12_2025=99999\r\n1_3_2026=1536\r\n2_3_2026=512\r\n"
                         "31_12_2026=10240\r\n1_1_2027=99999\r\n03_3_2026=99999\r\n");
    const YearFigures year = read(2026);
    EXPECT_EQ(megabytes(year.month(3)[0]), 1.5);
    EXPECT_EQ(megabytes(year.month(3)[1]), 0.5);
    EXPECT_EQ(megabytes(year.month(3)[2]), 0);
    EXPECT_EQ(money(year.month(3)[0]), 70);
    EXPECT_EQ(megabytes(year.month_sum(3)), 2);
    EXPECT_EQ(megabytes(year.month_sum(12)), 10);
    EXPECT_EQ(megabytes(year.month_sum(1)), 0);
    EXPECT_TRUE(year.any(Figure::megabytes));
    EXPECT_FALSE(read(2024).any(Figure::megabytes));
}

TEST_F(YearFiguresTest, NoFilesGiveAYearOfNothing) {
    const YearFigures year = read(2026);
    EXPECT_EQ(year.month(12).size(), 31u);
    EXPECT_EQ(money(year.month_sum(12)), 0);
    EXPECT_EQ(minutes(year.month_sum(12)), 0);
    EXPECT_FALSE(year.any(Figure::megabytes));
}

// Two spans read from one file: a day in both counts once, and a day off them not at all.
TEST_F(YearFiguresTest, ArchiveDaysOfSpansAreTheirDaysOnce) {
    directory.write_file("archive.ini",
                         "[archive]\r\n30_12_2026=1\r\n2_1_2027=2\r\n9_1_2027=9\r\n");
    const ArchiveDays archive =
        read_archive_spans({directory.path()},
                           {{on(2026, 12, 30), on(2027, 1, 3)}, {on(2027, 1, 2), on(2027, 1, 5)}})
            .amounts;
    ASSERT_EQ(archive.days.size(), 7u);
    EXPECT_EQ(archive_sum(archive, on(2026, 1, 1), on(2027, 12, 31)), 3);
}

// The amounts and the traffic of the same spans come from one file, each from its section:
// a volume key outside the spans stays out, and the file's state is both's.
TEST_F(YearFiguresTest, ArchiveSpansReadBothSectionsOfTheSameDays) {
    directory.write_file("archive.ini",
                         "[archive]\r\n2_1_2027=2\r\n[volume]\r\n2_1_2027=2048\r\n"
                         "3_1_2027=1024\r\n9_1_2027=99999\r\n");
    const ArchiveSpans spans =
        read_archive_spans({directory.path()}, {{on(2027, 1, 1), on(2027, 1, 5)}});
    EXPECT_EQ(archive_sum(spans.amounts, on(2027, 1, 1), on(2027, 12, 31)), 2);
    EXPECT_EQ(archive_sum(spans.volume, on(2027, 1, 1), on(2027, 12, 31)), 3072);
    EXPECT_EQ(spans.volume.state, storage::FileState::present);
    const YearFigures year = year_figures(spans.amounts, spans.volume, {directory.path()}, 2027);
    EXPECT_EQ(megabytes(year.month_sum(1)), 3);
}

}  // namespace
}  // namespace movira::core
