// The archive window: which month it opens on, which rows a month shows, what the rows
// and the total say.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "core/meter_state.h"
#include "dialog_test_support.h"
#include "ui/archive_window.h"
#include "ui/format_amount.h"

namespace movira::ui {
namespace {

using testing::FixedClock;
using testing::ProgramDirectory;

class ArchiveWindowTest : public ::testing::Test {
protected:
    ArchiveWindow& open(int year, int month, int day = 15) {
        state.files.folder = directory.path();
        clock = std::make_unique<FixedClock>(platform::LocalTime{year, month, day, 12, 0, 0, 1});
        window = std::make_unique<ArchiveWindow>(state, *clock);
        return *window;
    }

    QComboBox& months() { return testing::control<QComboBox>(*window, "Combo1"); }
    QComboBox& years() { return testing::control<QComboBox>(*window, "Combo2"); }
    void select(int year, int month) {
        years().setCurrentText(QString::number(year));
        months().setCurrentIndex(month - 1);
    }
    QLabel& label(const char* array, int index) {
        return testing::control<QLabel>(*window, QStringLiteral("%1_%2").arg(array).arg(index));
    }
    // The four labels of a day's row, by the indices of their arrays: days 17 and 18 trade
    // their day numbers' indices.
    static int right_column_index(int day) { return day == 17 ? 30 : day == 18 ? 31 : 48 - day; }
    QLabel& number(int day) {
        return label("Label2", day <= 16 ? day - 1 : right_column_index(day));
    }
    QLabel& weekday(int day) { return label("Label3", day); }
    QLabel& amount(int day) { return label("Label4", day); }
    QLabel& unit(int day) { return label("Label5", day <= 16 ? day - 1 : 48 - day); }
    QString total() { return testing::control<QLabel>(*window, "Label7").text(); }
    bool shown(const QLabel& l) const { return l.isVisibleTo(window.get()); }

    ProgramDirectory directory;
    core::MeterState state;
    std::unique_ptr<FixedClock> clock;
    std::unique_ptr<ArchiveWindow> window;
};

struct Opening {
    int clock_year;
    int clock_month;
    int last_listed_year;
    const char* selected_year;
};

std::ostream& operator<<(std::ostream& out, const Opening& o) {
    return out << o.clock_month << "/" << o.clock_year;
}

class OpensOn : public ArchiveWindowTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(OpensOn, TheCurrentMonthOfTheCurrentYear) {
    const Opening& o = GetParam();
    open(o.clock_year, o.clock_month);
    EXPECT_EQ(months().count(), 12);
    EXPECT_EQ(months().itemText(0), "Январь");
    EXPECT_EQ(months().itemText(11), "Декабрь");
    EXPECT_EQ(months().currentIndex(), o.clock_month - 1);
    EXPECT_EQ(years().itemText(0), "2004");
    EXPECT_EQ(years().itemText(years().count() - 1), QString::number(o.last_listed_year));
    EXPECT_EQ(years().count(), o.last_listed_year - 2004 + 1);
    EXPECT_EQ(years().currentText().toStdString(), o.selected_year);
}

INSTANTIATE_TEST_SUITE_P(Clocks, OpensOn,
                         ::testing::Values(Opening{2026, 3, 2026, "2026"},
                                           Opening{2007, 12, 2010, "2007"},
                                           Opening{2004, 1, 2010, "2004"},
                                           // A clock set before the first listed year.
                                           Opening{1999, 6, 2010, "2004"}));

struct MonthRows {
    int year;
    int month;
    int length;
};

std::ostream& operator<<(std::ostream& out, const MonthRows& m) {
    return out << m.month << "/" << m.year;
}

class MonthLength : public ArchiveWindowTest, public ::testing::WithParamInterface<MonthRows> {};

// The window opens on January, whose last three days hold amounts, and goes to the month.
TEST_P(MonthLength, ShowsTheRowsOfItsDaysOnly) {
    const MonthRows& m = GetParam();
    const std::string year = std::to_string(m.year);
    directory.write("archive.ini", "[archive]\r\n29_1_" + year + "=5\r\n30_1_" + year +
                                       "=5\r\n31_1_" + year + "=5\r\n");
    open(m.year, 1);
    EXPECT_EQ(amount(31).text(), "5");
    months().setCurrentIndex(m.month - 1);

    for (int day = 1; day <= 31; ++day) {
        const bool in_month = day <= m.length;
        EXPECT_EQ(shown(number(day)), in_month) << "day " << day;
        EXPECT_EQ(shown(unit(day)), in_month) << "day " << day;
        EXPECT_EQ(weekday(day).text().isEmpty(), !in_month) << "day " << day;
        if (!in_month) {
            EXPECT_EQ(amount(day).text(), "") << "day " << day;
        }
        EXPECT_TRUE(shown(weekday(day)) && shown(amount(day))) << "day " << day;
    }
}

INSTANTIATE_TEST_SUITE_P(Months, MonthLength,
                         ::testing::Values(MonthRows{2005, 2, 28}, MonthRows{2004, 2, 29},
                                           MonthRows{2008, 2, 29}, MonthRows{2024, 2, 29},
                                           MonthRows{2025, 2, 28}, MonthRows{2100, 2, 28},
                                           MonthRows{2005, 4, 30}, MonthRows{2005, 1, 31},
                                           MonthRows{2005, 12, 31}));

TEST_F(ArchiveWindowTest, AFullMonthAfterAShortOneShowsAllItsRowsAgain) {
    open(2005, 2);
    months().setCurrentIndex(2);
    for (int day : {29, 30, 31}) {
        EXPECT_TRUE(shown(number(day)) && shown(unit(day))) << day;
        EXPECT_EQ(number(day).text(), QString::number(day));
    }
}

TEST_F(ArchiveWindowTest, ShowsEachDaysAmountWholeAndTheTotalOfTheMonth) {
    const std::string archive =
        "[archive]\r\n3_5_2005=10,6\r\n4_5_2005=10.6\r\n5_5_2005=0\r\n6_5_2005=abc\r\n"
        "17_5_2005=1234567\r\n3_6_2005=99\r\n03_5_2005=50\r\n";
    directory.write("archive.ini", archive);
    open(2005, 5);
    EXPECT_EQ(amount(3).text(), "11");
    EXPECT_EQ(amount(4).text(), "11");
    EXPECT_EQ(amount(5).text(), "");
    EXPECT_EQ(amount(6).text(), "");
    EXPECT_EQ(amount(17).text(), "1 234 567");
    EXPECT_EQ(amount(1).text(), "");
    EXPECT_EQ(total(), "1 234 588");

    months().setCurrentIndex(6);  // July: nothing stored
    EXPECT_EQ(total(), "");
    EXPECT_EQ(amount(3).text(), "");

    // The window only reads.
    EXPECT_EQ(directory.read("archive.ini"), archive);
    EXPECT_EQ(directory.files(), QStringList{"archive.ini"});
}

TEST_F(ArchiveWindowTest, TwoDaysOfTenAndAHalfShowElevenEachAndTwentyOneInAll) {
    directory.write("archive.ini", "[archive]\r\n1_3_2005=10,6\r\n2_3_2005=10.6\r\n");
    open(2005, 3);
    EXPECT_EQ(amount(1).text(), "11");
    EXPECT_EQ(amount(2).text(), "11");
    EXPECT_EQ(total(), "21");
}

TEST_F(ArchiveWindowTest, TheTotalIsKeptInSinglePrecision) {
    // 16777216 + 1 is 16777216 in single precision.
    directory.write("archive.ini", "[archive]\r\n1_3_2005=16777216\r\n2_3_2005=1\r\n");
    open(2005, 3);
    EXPECT_EQ(total(), "16 777 216");
}

TEST_F(ArchiveWindowTest, ATotalBeyondTheLargestSingleStaysAtIt) {
    directory.write("archive.ini", "[archive]\r\n1_3_2005=3E+38\r\n2_3_2005=3E+38\r\n");
    open(2005, 3);
    EXPECT_EQ(total().toStdString(), format_amount(std::numeric_limits<float>::max()));
}

TEST_F(ArchiveWindowTest, NamesTheWeekdayOfEachDay) {
    open(2004, 2);
    EXPECT_EQ(weekday(29).text(), "вс");
    EXPECT_EQ(weekday(1).text(), "вс");
    EXPECT_EQ(weekday(2).text(), "пн");
    EXPECT_EQ(weekday(7).text(), "сб");
    select(2004, 3);
    EXPECT_EQ(weekday(1).text(), "пн");
    EXPECT_EQ(weekday(2).text(), "вт");
    EXPECT_EQ(weekday(3).text(), "ср");
    EXPECT_EQ(weekday(4).text(), "чт");
    EXPECT_EQ(weekday(5).text(), "пт");
}

// March 2024: Friday 8 March a holiday, Monday 11 a dated day off, Saturday 2 worked.
TEST_F(ArchiveWindowTest, MarksTheDaysPricedAsDaysOff) {
    state.calendar.holidays = {{8, 3}};
    state.calendar.days_off = {{11, 3, 2024}};
    state.calendar.work_days = {{2, 3, 2024}};
    open(2024, 3);
    const QColor red(192, 0, 0);
    const auto colour = [](const QLabel& l) { return l.palette().color(l.foregroundRole()); };
    for (const int day : {3, 8, 9, 11}) {
        EXPECT_EQ(colour(weekday(day)), red) << day;
        EXPECT_EQ(colour(number(day)), red) << day;
    }
    for (const int day : {2, 4, 7, 12}) EXPECT_NE(colour(weekday(day)), red) << day;
    EXPECT_EQ(weekday(8).accessibleDescription(), "праздник или выходной по дате");
    EXPECT_EQ(weekday(2).accessibleDescription(), "рабочий день по дате");
    EXPECT_TRUE(weekday(3).accessibleDescription().isEmpty());
    // Another month: the holiday's place is a plain day again.
    select(2024, 4);
    EXPECT_NE(colour(weekday(8)), red);
    EXPECT_EQ(colour(number(8)), QColor(0, 0, 192));
    EXPECT_TRUE(weekday(8).accessibleDescription().isEmpty());
}

TEST_F(ArchiveWindowTest, TheYearListFollowsTheSelection) {
    directory.write("archive.ini", "[archive]\r\n9_3_2026=42\r\n9_3_2010=7\r\n");
    open(2026, 3);
    EXPECT_EQ(amount(9).text(), "42");
    years().setCurrentText("2010");
    EXPECT_EQ(amount(9).text(), "7");
}

TEST_F(ArchiveWindowTest, OkAndEscapeClose) {
    open(2005, 3).show();
    testing::control<QPushButton>(*window, "Command1").click();
    EXPECT_FALSE(window->isVisible());
    window->show();
    QTest::keyClick(&months(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace movira::ui
