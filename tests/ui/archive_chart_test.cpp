// The archive window's chart: what its bars and lines stand for, how the pointer and the
// keyboard choose and open a bar, and what it says of the bill.
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "case_name.h"
#include "core/meter_state.h"
#include "dialog_test_support.h"
#include "ui/archive_window.h"
#include "ui/bar_chart.h"

namespace movira::ui {
namespace {

using testing::FixedClock;
using testing::ProgramDirectory;

// March 2026: the 1st a Sunday, the 9th, a Monday, a holiday, today the 10th; the bill from the
// 1st.
class ArchiveChartTest : public ::testing::Test {
protected:
    void SetUp() override {
        state.files.folder = directory.path();
        state.calendar.holidays = {{9, 3}};
        state.bill.bill_day = 1;
        directory.write("archive.ini",
                        "[archive]\r\n2_3_2026=10\r\n8_3_2026=40\r\n10_3_2026=5\r\n"
                        "15_1_2026=7\r\n20_2_2026=30\r\n");
        directory.write("calls.csv",
                        "start,end,link,number,minutes,amount,seconds\n"
                        "2026-03-02T10:00:00,2026-03-02T10:12:00,ppp0,1,12,10.00,720\n");
    }
    ArchiveWindow& open() {
        window = std::make_unique<ArchiveWindow>(state, clock);
        return *window;
    }
    BarChart& chart() { return testing::control<BarChart>(*window, "Chart1"); }
    QComboBox& list(const char* name) { return testing::control<QComboBox>(*window, name); }
    QString label(const char* name) { return testing::control<QLabel>(*window, name).text(); }
    const ChartBar& bar(int index) { return chart().bars()[static_cast<std::size_t>(index)]; }

    ProgramDirectory directory;
    core::MeterState state;
    FixedClock clock{{2026, 3, 10, 12, 0, 0, 3}};
    std::unique_ptr<ArchiveWindow> window;
};

TEST_F(ArchiveChartTest, TheMonthIsABarADayWithDaysOffShadedAndTodayMarked) {
    open();
    ASSERT_EQ(chart().bars().size(), 31u);
    EXPECT_EQ(bar(1).value, 10);
    EXPECT_EQ(bar(7).value, 40);
    EXPECT_EQ(bar(9).value, 5);
    EXPECT_EQ(bar(2).value, 0);
    EXPECT_TRUE(bar(0).shaded);   // a Sunday
    EXPECT_TRUE(bar(6).shaded);   // a Saturday
    EXPECT_TRUE(bar(8).shaded);   // the holiday
    EXPECT_FALSE(bar(1).shaded);  // a Monday
    EXPECT_TRUE(bar(9).marked);
    EXPECT_EQ(std::count_if(chart().bars().begin(), chart().bars().end(),
                            [](const ChartBar& b) { return b.marked; }),
              1);
    EXPECT_EQ(bar(1).said, "2 марта, пн: 10 р., 12 мин.");
    EXPECT_EQ(bar(9).said, "10 марта, вт, сегодня: 5 р., 0 мин.");
}

TEST_F(ArchiveChartTest, MinutesAreTheChoiceBesideMoney) {
    open();
    list("Combo3").setCurrentIndex(1);
    EXPECT_EQ(bar(1).value, 12);
    EXPECT_EQ(bar(7).value, 0);
}

// 55 of 310 by the 10th: the limit's share is 10 a day, and 255 over 22 days may be spent.
TEST_F(ArchiveChartTest, TheLimitIsItsShareADayAndThePaceRunsFromToday) {
    state.bill.month_limit = 310;
    open();
    EXPECT_EQ(label("Label10"), "Прогноз счёта: 170 р.\nМожно тратить 12 р. в день до 31.03");
    const QString text = chart().text_alternative();
    EXPECT_TRUE(text.endsWith("предел в день: 10 р.\nможно в день: 12 р.")) << text.toStdString();
    // Minutes have no limit to keep to.
    list("Combo3").setCurrentIndex(1);
    EXPECT_FALSE(chart().text_alternative().contains("предел"));
}

struct BillCase {
    const char* name;
    float limit;
    const char* line;
    bool warns;
};

class BillLine : public ArchiveChartTest, public ::testing::WithParamInterface<BillCase> {};

TEST_P(BillLine, SaysTheForecastAndThePaceAndWarnsAheadOfIt) {
    state.bill.month_limit = GetParam().limit;
    open();
    EXPECT_EQ(label("Label10").toStdString(), GetParam().line);
    const QColor colour =
        testing::control<QLabel>(*window, "Label10").palette().color(QPalette::WindowText);
    EXPECT_EQ(colour == QColor(160, 0, 0), GetParam().warns);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, BillLine,
    ::testing::Values(BillCase{"NoLimit", 0, "Прогноз счёта: 170 р.", false},
                      BillCase{"Behind", 310,
                               "Прогноз счёта: 170 р.\nМожно тратить 12 р. в день до 31.03", false},
                      BillCase{"Ahead", 100,
                               "Прогноз счёта: 170 р.\nМожно тратить 2 р. в день до 31.03, "
                               "прогноз выше предела",
                               true},
                      BillCase{"Over", 50, "Прогноз счёта: 170 р.\nПредел 50 р. превышен", true}),
    testing::CaseName());

TEST_F(ArchiveChartTest, TheKeyboardChoosesADayAndTheLineAndTheChartSayIt) {
    open().show();
    chart().setFocus();
    QApplication::processEvents();
    // The keyboard starts on today.
    EXPECT_EQ(chart().current(), 9);
    QTest::keyClick(&chart(), Qt::Key_Left);
    QTest::keyClick(&chart(), Qt::Key_Left);
    EXPECT_EQ(label("Label9"), "8 марта, вс, выходной: 40 р., 0 мин.");
    QTest::keyClick(&chart(), Qt::Key_Right);
    EXPECT_EQ(label("Label9"), "9 марта, пн, праздник или выходной по дате: 0 р., 0 мин.");
    QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(&chart());
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->role(), QAccessible::Chart);
    EXPECT_TRUE(seen->text(QAccessible::Name).endsWith(label("Label9")));
    EXPECT_TRUE(seen->text(QAccessible::Description).startsWith("1 марта, вс, выходной: 0 р."));
    QTest::keyClick(&chart(), Qt::Key_End);
    EXPECT_EQ(chart().current(), 30);
    QTest::keyClick(&chart(), Qt::Key_Right);
    EXPECT_EQ(chart().current(), 30);
}

TEST_F(ArchiveChartTest, TheYearIsTwelveMonthsAndAClickOpensOne) {
    open().show();
    list("Combo4").setCurrentIndex(1);
    ASSERT_EQ(chart().bars().size(), 12u);
    EXPECT_EQ(bar(0).value, 7);
    EXPECT_EQ(bar(1).value, 30);
    EXPECT_EQ(bar(2).value, 55);
    EXPECT_TRUE(bar(2).marked);
    EXPECT_EQ(bar(1).said, "февраль 2026: 30 р., 0 мин.");

    const QRect place = chart().rect();
    // February's bar: the second of twelve columns across the chart.
    QTest::mouseMove(&chart(), {place.width() * 3 / 24, place.height() / 2});
    EXPECT_EQ(chart().current(), 1);
    QTest::mouseClick(&chart(), Qt::LeftButton, {}, {place.width() * 3 / 24, place.height() / 2});
    EXPECT_EQ(list("Combo4").currentIndex(), 0);
    EXPECT_EQ(list("Combo1").currentIndex(), 1);
    ASSERT_EQ(chart().bars().size(), 28u);
    EXPECT_EQ(bar(19).value, 30);
    EXPECT_EQ(label("Label4_20"), "30");
}

// An unreadable archive draws nothing, as the table shows nothing.
TEST_F(ArchiveChartTest, AnArchiveThatIsAFolderGivesEmptyBars) {
    const std::filesystem::path archive = directory.path() + "/archive.ini";
    std::filesystem::remove(archive);
    std::filesystem::create_directory(archive);
    open();
    ASSERT_EQ(chart().bars().size(), 31u);
    for (const ChartBar& b : chart().bars()) EXPECT_EQ(b.value, 0);
}

}  // namespace
}  // namespace movira::ui
