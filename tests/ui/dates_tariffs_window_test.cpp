// The window of dated days off, working days and the numbers' own tariffs: what it shows,
// what it refuses and why, what "ОК" takes and writes, and what "Отмена" leaves alone.
#include <QApplication>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "case_name.h"
#include "core/meter_files.h"
#include "core/tariff_calendar.h"
#include "dialog_test_support.h"
#include "platform/civil_date.h"
#include "storage/profile_file.h"
#include "ui/dates_tariffs_window.h"
#include "ui/settings_window.h"

namespace movira::ui {
namespace {

using testing::message_of;
using testing::type_into;

// Work-day rates of 2 at every hour, two billed numbers, a yearly holiday, a dated day
// off, one entry that is no date, a working Saturday; a comment and a section of the user's.
const std::string hand_written = [] {
    std::string text = "; my tariffs\r\n[localphone]\r\ntariff=0,5\r\n[tariffs_work]\r\n";
    for (int h = 0; h < 24; ++h) text += std::to_string(h) + "=2\r\n";
    text +=
        "[phones]\r\ni=2\r\n1=1234567\r\n2=7654321\r\n[holidays]\r\ni=1\r\n1=7.1\r\n"
        "[days_off]\r\ni=2\r\n1=next Friday\r\n2=8.3.2027\r\n"
        "[work_days]\r\ni=1\r\n1=20.2.2027\r\n[mine]\r\nkeep=this\r\n";
    return text;
}();

class DatesTariffs : public ::testing::Test {
protected:
    void SetUp() override { open_on(hand_written); }
    void open_on(const std::string& tariffs) {
        directory.write("tariffs.ini", tariffs);
        state.files = {directory.path(), ','};
        core::load_tariffs(state);
        core::recompute_rates(state);
        window = std::make_unique<DatesTariffsWindow>(state);
    }

    template <typename Control>
    Control& control(const char* name) {
        return testing::control<Control>(*window, QString::fromUtf8(name));
    }
    void press(const char* name) { control<QPushButton>(name).click(); }
    void choose(int year, int month, int day) {
        window->calendar().setSelectedDate(QDate(year, month, day));
    }
    QStringList shown(const char* list) {
        QStringList rows;
        const auto& widget = control<QListWidget>(list);
        for (int i = 0; i < widget.count(); ++i) rows << widget.item(i)->text();
        return rows;
    }
    std::string stored(const char* section, const char* key) const {
        return storage::read_profile_string(directory.path(), "tariffs.ini", section, key, "-");
    }

    testing::ProgramDirectory directory;
    core::MeterState state;
    std::unique_ptr<DatesTariffsWindow> window;
};

TEST_F(DatesTariffs, ShowsTheDatedListsWithWeekdaysAndWhatIsNoDate) {
    EXPECT_EQ(shown("List1"), (QStringList{"next Friday — не дата", "8.3.2027, пн"}));
    EXPECT_EQ(shown("List2"), (QStringList{"20.2.2027, сб"}));
    EXPECT_EQ(shown("List3"), (QStringList{"1234567 — общий тариф", "7654321 — общий тариф"}));
}

TEST_F(DatesTariffs, AddsInDateOrderRemovesAndOkWritesOnlyTheTwoSections) {
    choose(2027, 11, 5);  // a Friday
    press("Command1");
    choose(2027, 1, 8);
    press("Command1");
    choose(2027, 11, 6);  // a Saturday
    press("Command2");
    control<QListWidget>("List2").setCurrentRow(0);
    press("Command4");
    EXPECT_EQ(shown("List1"), (QStringList{"next Friday — не дата", "8.1.2027, пт", "8.3.2027, пн",
                                           "5.11.2027, пт"}));
    EXPECT_EQ(shown("List2"), (QStringList{"6.11.2027, сб"}));
    press("Command7");

    const std::vector<storage::DatedDay> days_off = {{}, {8, 1, 2027}, {8, 3, 2027}, {5, 11, 2027}};
    EXPECT_EQ(state.calendar.days_off, days_off);
    EXPECT_EQ(state.calendar.work_days, (std::vector<storage::DatedDay>{{6, 11, 2027}}));
    EXPECT_FALSE(core::is_day_off(state.calendar, {2027, 11, 6, 10, 0, 0, 7}));

    // The file: the two sections rewritten in place, every other byte as it was.
    std::string expected = hand_written;
    const auto replace = [&](const std::string& from, const std::string& to) {
        const auto at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace("[days_off]\r\ni=2\r\n1=next Friday\r\n2=8.3.2027\r\n",
            "[days_off]\r\ni=4\r\n1=next Friday\r\n2=8.1.2027\r\n3=8.3.2027\r\n4=5.11.2027\r\n");
    replace("[work_days]\r\ni=1\r\n1=20.2.2027\r\n", "[work_days]\r\ni=1\r\n1=6.11.2027\r\n");
    EXPECT_EQ(directory.read("tariffs.ini"), expected);
}

struct Refusal {
    const char* name;
    QDate date;
    const char* button;
    const char* reason;
};

class Refused : public DatesTariffs, public ::testing::WithParamInterface<Refusal> {};

TEST_P(Refused, LeavesTheListsAndSaysWhy) {
    const QStringList days_off = shown("List1");
    const QStringList work_days = shown("List2");
    window->calendar().setSelectedDate(GetParam().date);
    press(GetParam().button);
    EXPECT_EQ(control<QLabel>("Label3").text(), QString::fromUtf8(GetParam().reason));
    EXPECT_EQ(shown("List1"), days_off);
    EXPECT_EQ(shown("List2"), work_days);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    ::testing::Values(Refusal{"DayOffListedTwice", QDate(2027, 3, 8), "Command1",
                              "8.3.2027 уже есть среди выходных."},
                      Refusal{"WorkingDayListedAsDayOff", QDate(2027, 3, 8), "Command2",
                              "8.3.2027 уже есть среди выходных."},
                      Refusal{"DayOffListedAsWorkingDay", QDate(2027, 2, 20), "Command1",
                              "20.2.2027 уже есть среди рабочих дней."},
                      Refusal{"SundayIsADayOffAnyway", QDate(2027, 11, 7), "Command1",
                              "7.11.2027 и так выходной: суббота, воскресенье или праздник."},
                      Refusal{"YearlyHolidayIsADayOffAnyway", QDate(2027, 1, 7), "Command1",
                              "7.1.2027 и так выходной: суббота, воскресенье или праздник."},
                      Refusal{"TuesdayIsAWorkingDayAnyway", QDate(2027, 11, 9), "Command2",
                              "9.11.2027 и так рабочий день."}),
    testing::CaseName());

TEST_F(DatesTariffs, CancelLeavesTheMeterAndTheFileAlone) {
    choose(2027, 11, 5);
    press("Command1");
    press("Command8");
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(state.calendar.days_off.size(), 2u);
    EXPECT_EQ(directory.read("tariffs.ini"), hand_written);
}

TEST_F(DatesTariffs, AFailedWriteIsToldAndKeepsTheFileAndTheOldDays) {
    const testing::UnwritableTariffs unwritable(directory);
    choose(2027, 11, 5);
    press("Command1");
    const QString told = message_of([&] { press("Command7"); });

    EXPECT_TRUE(told.startsWith("Не удалось записать")) << told.toStdString();
    EXPECT_NE(window->result(), QDialog::Accepted);
    EXPECT_EQ(directory.read("theirs.ini"), hand_written);
    EXPECT_EQ(state.calendar.days_off.size(), 2u);
}

// The hand-written file: 7 January a holiday, Monday 8 March 2027 a dated day off, Saturday
// 20 February 2027 worked.
TEST_F(DatesTariffs, TheCalendarMarksHolidaysAndDatedDaysOnThePageShown) {
    QCalendarWidget& calendar = window->calendar();
    const auto weight = [&](int year, int month, int day) {
        return calendar.dateTextFormat(QDate(year, month, day)).fontWeight();
    };
    const auto colour = [&](int year, int month, int day) {
        return calendar.dateTextFormat(QDate(year, month, day)).foreground().color();
    };
    calendar.setCurrentPage(2027, 3);
    EXPECT_EQ(weight(2027, 3, 8), QFont::Bold);
    EXPECT_EQ(colour(2027, 3, 8), QColor(Qt::red));
    EXPECT_EQ(weight(2027, 2, 20), QFont::Bold);
    EXPECT_NE(colour(2027, 2, 20), QColor(Qt::red));
    EXPECT_NE(weight(2027, 3, 9), QFont::Bold);

    calendar.setCurrentPage(2031, 1);
    EXPECT_EQ(weight(2031, 1, 7), QFont::Bold);  // a Tuesday
    EXPECT_EQ(colour(2031, 1, 7), QColor(Qt::red));

    // A day taken into the list is marked at once; one removed no more.
    calendar.setCurrentPage(2027, 3);
    choose(2027, 3, 10);
    press("Command1");
    EXPECT_EQ(colour(2027, 3, 10), QColor(Qt::red));
    control<QListWidget>("List1").setCurrentRow(1);
    press("Command3");
    EXPECT_NE(weight(2027, 3, 8), QFont::Bold);
}

TEST_F(DatesTariffs, ALoadedCalendarIsWrittenAtOnceShownAndKeptByOk) {
    directory.write("2025.xml",
                    "<calendar year=\"2025\"><days><day d=\"05.02\" t=\"1\"/>"
                    "<day d=\"11.01\" t=\"2\"/><day d=\"03.08\" t=\"1\"/></days></calendar>");
    const QString told = message_of([&] { window->load_calendar(directory.path() + "/2025.xml"); });
    EXPECT_EQ(told, "В tariffs.ini добавлено — 2025: 2 дня отдыха, 1 рабочий день.");
    EXPECT_EQ(shown("List1"), (QStringList{"next Friday — не дата", "8.3.2025, сб", "2.5.2025, пт",
                                           "8.3.2027, пн"}));
    EXPECT_EQ(shown("List2"), (QStringList{"1.11.2025, сб", "20.2.2027, сб"}));
    EXPECT_EQ(stored("days_off", "i"), "4");
    EXPECT_EQ(stored("work_days", "1"), "1.11.2025");
    EXPECT_TRUE(core::is_day_off(state.calendar, {2025, 5, 2, 10, 0, 0, 6}));

    // "ОК" writes the lists shown, which hold the calendar's days too.
    const std::string loaded = directory.read("tariffs.ini");
    press("Command7");
    EXPECT_EQ(directory.read("tariffs.ini"), loaded);
}

TEST_F(DatesTariffs, AFileThatIsNoCalendarIsRefusedWithItsLineAndChangesNothing) {
    directory.write("notes.xml", "<calendar year=\"2025\">\n<days>\n<day d=\"31.02\" t=\"1\"/>\n");
    const std::string path = directory.path() + "/notes.xml";
    const QString told = message_of([&] { window->load_calendar(path); });
    EXPECT_EQ(told.toStdString(), path +
                                      " — не календарь: строка 3: день d=«31.02» — не дата 2025 "
                                      "года (пишется месяц.день, например 05.02). Ничего не "
                                      "изменено.");
    EXPECT_EQ(directory.read("tariffs.ini"), hand_written);
    EXPECT_EQ(shown("List1").size(), 2);
}

// Opens the tariff of the selected number, lets edit() work in it, and presses its "ОК".
void in_own_tariff(DatesTariffsWindow& window, const std::function<void(SettingsWindow&)>& edit) {
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<SettingsWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        edit(*editor);
        testing::control<QPushButton>(*editor, "Command1").click();
    });
    testing::control<QPushButton>(window, "Command5").click();
}

TEST_F(DatesTariffs, OwnTariffStartsAsACopyOfTheMainOneAndPricesItsNumberAlone) {
    control<QListWidget>("List3").setCurrentRow(1);
    in_own_tariff(*window, [](SettingsWindow& editor) {
        EXPECT_EQ(editor.windowTitle(), "Тариф номера 7654321");
        auto& rate = testing::control<QLineEdit>(editor, "Text1_10");
        EXPECT_EQ(rate.text(), "2");  // the main tariff's
        EXPECT_EQ(testing::control<QLineEdit>(editor, "Text3").text(), "0,5");
        type_into(rate, "5");
        type_into(testing::control<QLineEdit>(editor, "Text4"), "1");
    });
    EXPECT_EQ(shown("List3"), (QStringList{"1234567 — общий тариф", "7654321 — свой тариф"}));
    EXPECT_TRUE(state.number_tariffs.empty());  // not before "ОК"
    press("Command7");

    // Wednesday 10 March 2027, 10:00: the own number at 5 + 0.5, the other at 2 + 0.5.
    const platform::LocalTime ten = {2027, 3, 10, 10, 0, 0, 4};
    const core::Tariff& own = core::call_tariff(state, "7654321");
    const core::Tariff& main = core::call_tariff(state, "1234567");
    EXPECT_EQ(core::rate_now(state, own, ten), 5.5f);
    EXPECT_EQ(own.values.call_fee, 1);
    EXPECT_EQ(core::rate_now(state, main, ten), 2.5f);
    EXPECT_EQ(main.values.call_fee, 0);
    EXPECT_EQ(stored("phone_tariffs", "1"), "7654321");
    EXPECT_EQ(stored("tariff_1_work", "10"), "5");
    EXPECT_EQ(stored("tariff_1", "localphone"), "0,5");

    // The next start reads the same.
    core::MeterState next;
    next.files.folder = directory.path();
    core::load_tariffs(next);
    ASSERT_EQ(next.number_tariffs.size(), 1u);
    EXPECT_EQ(next.number_tariffs[0].tariff.values.tariffs_work,
              state.number_tariffs[0].tariff.values.tariffs_work);
}

TEST_F(DatesTariffs, AnOwnTariffSaysSoAndTakesTheMainValuesAgainInOneStep) {
    control<QListWidget>("List3").setCurrentRow(1);
    in_own_tariff(*window, [](SettingsWindow& editor) {
        type_into(testing::control<QLineEdit>(editor, "Text1_10"), "5");
        type_into(testing::control<QLineEdit>(editor, "Text4"), "1");
    });
    press("Command7");
    ASSERT_EQ(state.number_tariffs.size(), 1u);
    // The main tariff changes afterwards; the own one keeps its tables.
    state.main_tariff.values.tariffs_work[10] = 3;
    state.main_tariff.values.localphone_tariff = 0.25f;

    in_own_tariff(*window, [](SettingsWindow& editor) {
        EXPECT_EQ(testing::control<QGroupBox>(editor, "Frame1").title(),
                  "Свой тариф номера 7654321, общий его не меняет:");
        auto& rate = testing::control<QLineEdit>(editor, "Text1_10");
        EXPECT_EQ(rate.text(), "5");
        auto& take_main = testing::control<QPushButton>(editor, "Command3");
        EXPECT_FALSE(take_main.accessibleName().isEmpty());
        take_main.click();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(rate.text(), "3");
        EXPECT_EQ(testing::control<QLineEdit>(editor, "Text4").text(), "0");
        EXPECT_EQ(testing::control<QLineEdit>(editor, "Text3").text(), "0,25");
    });
    press("Command7");
    EXPECT_EQ(state.number_tariffs[0].tariff.values.tariffs_work[10], 3);
    EXPECT_EQ(state.number_tariffs[0].tariff.values.call_fee, 0);
    EXPECT_EQ(state.number_tariffs[0].tariff.values.localphone_tariff, 0.25f);
    EXPECT_EQ(stored("tariff_1_work", "10"), "3");
}

std::string hours(const char* section) {
    std::string text = std::string("[") + section + "]\r\n";
    for (int hour = 0; hour < 24; ++hour) text += std::to_string(hour) + "=3\r\n";
    return text;
}

struct NoticeCase {
    const char* name;
    std::string own_tariffs;  // tariffs.ini beyond the hand-written part
    QStringList rows;
};

class RefusedOwnTariff : public DatesTariffs, public ::testing::WithParamInterface<NoticeCase> {
protected:
    void SetUp() override { open_on(hand_written + GetParam().own_tariffs); }
};

TEST_P(RefusedOwnTariff, ItsRowSaysWhy) { EXPECT_EQ(shown("List3"), GetParam().rows); }

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedOwnTariff,
    ::testing::Values(
        NoticeCase{"NothingOfItsOwn",
                   "[phone_tariffs]\r\ni=1\r\n1=1234567\r\n",
                   {"1234567 — общий тариф: свой тариф не принят, в tariffs.ini нет его "
                    "разделов [tariff_1], [tariff_1_work] и [tariff_1_holiday]",
                    "7654321 — общий тариф"}},
        NoticeCase{"NoHourTables",
                   "[phone_tariffs]\r\ni=1\r\n1=7654321\r\n[tariff_1]\r\nfee=1\r\n",
                   {"1234567 — общий тариф",
                    "7654321 — общий тариф: свой тариф не принят, нет его часовых тарифов "
                    "[tariff_1_work] и [tariff_1_holiday]"}},
        NoticeCase{"NoDayOffHoursOfANumberNotBilled",
                   "[phone_tariffs]\r\ni=1\r\n1=555-12-34\r\n" + hours("tariff_1_work"),
                   {"1234567 — общий тариф", "7654321 — общий тариф",
                    "5551234 — общий тариф (номер не платный): свой тариф не принят, нет его "
                    "часовых тарифов выходных [tariff_1_holiday]"}},
        NoticeCase{"NegativeFeeAndMinimum",
                   "[phone_tariffs]\r\ni=1\r\n1=7654321\r\n[tariff_1]\r\nfee=-1\r\nminimum=-2\r\n" +
                       hours("tariff_1_work") + hours("tariff_1_holiday"),
                   {"1234567 — общий тариф",
                    "7654321 — свой тариф: плата за соединение была меньше нуля, считается 0; "
                    "минимум за соединение был меньше нуля, считается 0"}},
        // The main tariff's are said on stderr; this window shows the numbers' own.
        NoticeCase{"MainTariffNegativeFee",
                   "[per_call]\r\nfee=-1\r\n",
                   {"1234567 — общий тариф", "7654321 — общий тариф"}}),
    testing::CaseName());

TEST_F(DatesTariffs, ARefusedTariffGivenAnewIsWrittenWhole) {
    open_on(hand_written + "[phone_tariffs]\r\ni=1\r\n1=1234567\r\n");
    control<QListWidget>("List3").setCurrentRow(0);
    in_own_tariff(*window, [](SettingsWindow& editor) {
        type_into(testing::control<QLineEdit>(editor, "Text1_10"), "5");
    });
    EXPECT_EQ(shown("List3"), (QStringList{"1234567 — свой тариф", "7654321 — общий тариф"}));
    press("Command7");
    EXPECT_TRUE(state.tariff_notices.empty());

    core::MeterState next;
    next.files.folder = directory.path();
    core::load_tariffs(next);
    EXPECT_TRUE(next.tariff_notices.empty());
    ASSERT_EQ(next.number_tariffs.size(), 1u);
    EXPECT_EQ(next.number_tariffs[0].tariff.values.tariffs_work[10], 5);
    EXPECT_EQ(next.number_tariffs[0].tariff.values.tariffs_work[9], 2);  // the main one's copy
}

TEST_F(DatesTariffs, MainTariffAgainDropsTheOwnOne) {
    control<QListWidget>("List3").setCurrentRow(0);
    in_own_tariff(*window, [](SettingsWindow&) {});
    press("Command6");
    EXPECT_EQ(shown("List3"), (QStringList{"1234567 — общий тариф", "7654321 — общий тариф"}));
    press("Command7");
    EXPECT_TRUE(state.number_tariffs.empty());
    // Never stored, so nothing is written of it.
    EXPECT_EQ(directory.read("tariffs.ini").find("phone_tariffs"), std::string::npos);
}

}  // namespace
}  // namespace movira::ui
