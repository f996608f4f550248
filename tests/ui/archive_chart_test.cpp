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
#include <string>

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

// March's money as the fixture's, with traffic: 1.5 MB on the 2nd and 3 MB today.
constexpr const char* march_with_traffic =
    "[archive]\r\n2_3_2026=10\r\n8_3_2026=40\r\n10_3_2026=5\r\n15_1_2026=7\r\n"
    "[volume]\r\n2_3_2026=1536\r\n10_3_2026=3072\r\n";

TEST_F(ArchiveChartTest, MegabytesAreTheDaysTrafficAndTheDaySaysThem) {
    directory.write("archive.ini", march_with_traffic);
    open();
    list("Combo3").setCurrentIndex(2);
    EXPECT_EQ(bar(1).value, 1.5);
    EXPECT_EQ(bar(9).value, 3);
    EXPECT_EQ(bar(7).value, 0);
    EXPECT_EQ(bar(1).said, "2 марта, пн: 10 р., 12 мин., 1,50 МБ");
    EXPECT_EQ(bar(7).said, "8 марта, вс, выходной: 40 р., 0 мин., 0,00 МБ");
    // Without a traffic limit there are no lines to keep to.
    EXPECT_FALSE(chart().text_alternative().contains("предел"));
    list("Combo4").setCurrentIndex(1);
    EXPECT_EQ(bar(2).value, 4.5);
    EXPECT_EQ(bar(0).value, 0);
}

struct OfferCase {
    const char* name;
    const char* volume;  // the lines of section [volume]
    float limit_mb;
    bool offered;
};

class FigureList : public ArchiveChartTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(FigureList, OffersMegabytesOnlyWhereThereIsTraffic) {
    directory.write("archive.ini",
                    std::string("[archive]\r\n2_3_2026=10\r\n[volume]\r\n") + GetParam().volume);
    state.bill.traffic_limit_mb = GetParam().limit_mb;
    open();
    QStringList items;
    for (int at = 0; at < list("Combo3").count(); ++at) items << list("Combo3").itemText(at);
    const QStringList money_and_minutes{"Деньги", "Минуты"};
    EXPECT_EQ(items, GetParam().offered ? money_and_minutes + QStringList{"Мегабайты"}
                                        : money_and_minutes);
    EXPECT_EQ(bar(1).said.contains("МБ"), GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(Traffic, FigureList,
                         ::testing::Values(OfferCase{"None", "", 0, false},
                                           OfferCase{"ADayOfTheYear", "31_12_2026=1\r\n", 0, true},
                                           OfferCase{"OnlyInAnotherYear",
                                                     "31_12_2025=2048\r\n1_1_2027=2048\r\n", 0,
                                                     false},
                                           OfferCase{"ATrafficLimit", "", 100, true}),
                         testing::CaseName());

// A year without traffic takes megabytes off the list and shows money; back in a year with
// traffic they are offered again, money still chosen.
TEST_F(ArchiveChartTest, AYearWithoutTrafficFallsBackToMoney) {
    directory.write("archive.ini", march_with_traffic);
    open();
    list("Combo3").setCurrentIndex(2);
    list("Combo2").setCurrentText("2025");
    EXPECT_EQ(list("Combo3").count(), 2);
    EXPECT_EQ(list("Combo3").currentIndex(), 0);
    EXPECT_TRUE(chart().accessibleName().startsWith("деньги по дням: март 2025"))
        << chart().accessibleName().toStdString();
    EXPECT_FALSE(chart().text_alternative().contains("МБ"));
    list("Combo2").setCurrentText("2026");
    EXPECT_EQ(list("Combo3").count(), 3);
    EXPECT_EQ(list("Combo3").currentIndex(), 0);
    EXPECT_EQ(bar(1).value, 10);
}

// 4.5 of 31 MB by the 10th: the share is 1 MB a day, and 26.5 MB over 22 days may be used; the
// money has no limit, so its bars have no lines.
TEST_F(ArchiveChartTest, TheTrafficLimitIsItsShareADayAndThePaceRunsFromToday) {
    directory.write("archive.ini", march_with_traffic);
    state.bill.traffic_limit_mb = 31;
    open();
    EXPECT_FALSE(chart().text_alternative().contains("предел"));
    list("Combo3").setCurrentIndex(2);
    const QString text = chart().text_alternative();
    EXPECT_TRUE(text.endsWith("предел в день: 1,00 МБ\nможно в день: 1,20 МБ"))
        << text.toStdString();
    // A month outside the period draws none.
    list("Combo1").setCurrentIndex(1);
    EXPECT_FALSE(chart().text_alternative().contains("предел"));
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
