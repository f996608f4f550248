// The tariff settings window: its copies of the rate tables, what "ОК" takes and stores,
// what closing without it leaves alone.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/meter_files.h"
#include "core/meter_state.h"
#include "core/tariff_calendar.h"
#include "dialog_test_support.h"
#include "platform/civil_date.h"
#include "storage/profile_file.h"
#include "ui/settings_window.h"

namespace movira::ui {
namespace {

using testing::ProgramDirectory;
using testing::type_into;

// Work-day rates 1 to 24 (hour + 1), day-off rates 101 to 124, as the user wrote them.
std::string hand_written_tariffs() {
    std::string text = "[localphone]\r\ntariff=0.5\r\n[percentes]\r\npercent=10\r\n";
    text += "[tariffs_work]\r\n";
    for (int h = 0; h < 24; ++h) text += std::to_string(h) + "=" + std::to_string(h + 1) + "\r\n";
    text += "[tariffs_holiday]\r\n";
    for (int h = 0; h < 24; ++h) text += std::to_string(h) + "=" + std::to_string(h + 101) + "\r\n";
    text += "[phones]\r\ni=1\r\n1=1234567\r\n";
    return text;
}

// 9:30 on Wednesday 2 March 2005, a work day, and Sunday 6 March at the same hour.
platform::LocalTime at_half_past_nine(int day) {
    return {2005, 3, day, 9, 30, 0, platform::weekday_of(2005, 3, day)};
}

class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override { load(hand_written_tariffs()); }

    void load(const std::string& tariffs) {
        directory.write("tariffs.ini", tariffs);
        state = {};
        state.files = {directory.path(), ','};
        core::load_tariffs(state);
        core::recompute_rates(state);
    }

    // The window is made from the state as it stands, as the main window makes it.
    SettingsWindow& open() {
        window = std::make_unique<SettingsWindow>(state);
        return *window;
    }

    QLineEdit& box(const QString& name) { return testing::control<QLineEdit>(*window, name); }
    QLineEdit& rate_box(int hour) { return box(QStringLiteral("Text1_%1").arg(hour)); }
    QComboBox& list() { return testing::control<QComboBox>(*window, "Combo1"); }
    QPushButton& button(const char* name) { return testing::control<QPushButton>(*window, name); }
    std::string stored(const char* section, const std::string& key) const {
        return storage::read_profile_string(directory.path(), "tariffs.ini", section, key, "none");
    }

    ProgramDirectory directory;
    core::MeterState state;
    std::unique_ptr<SettingsWindow> window;
};

TEST_F(SettingsWindowTest, OpensOnTheWorkDayRatesAndTheStoredPercentAndLocalRate) {
    open();
    EXPECT_EQ(list().currentText(), "Рабочие дни");
    EXPECT_EQ(rate_box(0).text(), "1");
    EXPECT_EQ(rate_box(23).text(), "24");
    EXPECT_EQ(box("Text2").text(), "10");
    EXPECT_EQ(box("Text3").text(), "0,5");
}

TEST_F(SettingsWindowTest, SwitchingTheListKeepsTheEditsOfBothTables) {
    open();
    type_into(rate_box(3), "7,5");
    list().setCurrentIndex(1);
    EXPECT_EQ(rate_box(3).text(), "104");
    type_into(rate_box(5), "2");
    list().setCurrentIndex(0);
    EXPECT_EQ(rate_box(3).text(), "7,5");
    EXPECT_EQ(rate_box(5).text(), "6");
    list().setCurrentIndex(1);
    EXPECT_EQ(rate_box(5).text(), "2");

    button("Command1").click();
    EXPECT_EQ(state.main_tariff.values.tariffs_work[3], 7.5f);
    EXPECT_EQ(state.main_tariff.values.tariffs_work[5], 6.0f);
    EXPECT_EQ(state.main_tariff.values.tariffs_holiday[3], 104.0f);
    EXPECT_EQ(state.main_tariff.values.tariffs_holiday[5], 2.0f);
    EXPECT_EQ(stored("tariffs_work", "3"), "7,5");
    EXPECT_EQ(stored("tariffs_holiday", "5"), "2");
}

TEST_F(SettingsWindowTest, OkWithoutEditsRewritesEveryKeyInTheStoredForm) {
    load(
        "[tariffs_work]\r\n9=12.50\r\n[localphone]\r\ntariff=0.50\r\n[percentes]\r\npercent="
        "010\r\n");
    open();
    button("Command1").click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(stored("tariffs_work", "9"), "12,5");
    EXPECT_EQ(stored("localphone", "tariff"), "0,5");
    EXPECT_EQ(stored("percentes", "percent"), "10");
    for (int h = 0; h < 24; ++h) {
        const std::string hour = std::to_string(h);
        EXPECT_EQ(stored("tariffs_work", hour), h == 9 ? "12,5" : "0") << h;
        EXPECT_EQ(stored("tariffs_holiday", hour), "0") << h;
    }
}

TEST_F(SettingsWindowTest, TheStepsShowTheirSchemeAndOkKeepsThemUntouched) {
    load(hand_written_tariffs() + "[per_call]\r\nfirst_step=30\r\nstep=6\r\n");
    open();
    auto& first = testing::control<QSpinBox>(*window, "Text6");
    auto& next = testing::control<QSpinBox>(*window, "Text7");
    auto& schemes = testing::control<QComboBox>(*window, "Combo2");
    EXPECT_EQ(first.value(), 30);
    EXPECT_EQ(next.value(), 6);
    EXPECT_EQ(schemes.currentText(), "30/6");
    // A pair of no scheme is the user's own; whole seconds 1 to 3600 only.
    next.setValue(7);
    EXPECT_EQ(schemes.currentText(), "свои значения");
    next.setValue(0);
    EXPECT_EQ(next.value(), 1);
    next.setValue(6);
    button("Command1").click();
    EXPECT_EQ(stored("per_call", "first_step"), "30");
    EXPECT_EQ(stored("per_call", "step"), "6");
}

TEST_F(SettingsWindowTest, ChoosingASchemeFillsBothStepsAndOkWritesThem) {
    open();
    auto& schemes = testing::control<QComboBox>(*window, "Combo2");
    EXPECT_EQ(schemes.currentText(), "поминутно 60/60");
    const int per_second = schemes.findText("посекундно 1/1");
    schemes.setCurrentIndex(per_second);
    emit schemes.activated(per_second);
    EXPECT_EQ(testing::control<QSpinBox>(*window, "Text6").value(), 1);
    EXPECT_EQ(testing::control<QSpinBox>(*window, "Text7").value(), 1);
    button("Command1").click();
    EXPECT_EQ(state.main_tariff.values.first_step, 1);
    EXPECT_EQ(state.main_tariff.values.step, 1);
    EXPECT_EQ(stored("per_call", "first_step"), "1");
    EXPECT_EQ(stored("per_call", "step"), "1");
}

TEST_F(SettingsWindowTest, FeeAndMinimumRoundTripAndEveryOtherLineStays) {
    const std::string before = "; written by hand\r\n" + hand_written_tariffs() +
                               "[holidays]\r\ni=1\r\n1=7.1\r\n"
                               "[per_call]\r\nfee=1.5\r\nminimum=3\r\n[mine]\r\nx=y\r\n";
    load(before);
    open();
    EXPECT_EQ(box("Text4").text(), "1,5");
    EXPECT_EQ(box("Text5").text(), "3");
    type_into(box("Text4"), "2");
    type_into(box("Text5"), "12,5");
    button("Command1").click();
    EXPECT_EQ(state.main_tariff.values.call_fee, 2);
    EXPECT_EQ(state.main_tariff.values.call_minimum, 12.5f);

    // Only the two values changed, where they stood; the older keys went back as they
    // are written ("0.5" becomes "0,5").
    std::string expected = before;
    const auto replace = [&](const std::string& from, const std::string& to) {
        const auto at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(at, from.size(), to);
    };
    replace("tariff=0.5", "tariff=0,5");
    replace("fee=1.5", "fee=2");
    replace("minimum=3", "minimum=12,5");
    EXPECT_EQ(directory.read("tariffs.ini"), expected);

    core::MeterState reloaded;
    reloaded.files.folder = directory.path();
    core::load_tariffs(reloaded);
    EXPECT_EQ(reloaded.main_tariff.values.call_fee, 2);
    EXPECT_EQ(reloaded.main_tariff.values.call_minimum, 12.5f);
    EXPECT_EQ(reloaded.main_tariff.values.tariffs_work, state.main_tariff.values.tariffs_work);
}

TEST_F(SettingsWindowTest, OkOnAFileWithoutFeeOrMinimumAddsNeither) {
    open();
    EXPECT_EQ(box("Text4").text(), "0");
    button("Command1").click();
    EXPECT_EQ(directory.read("tariffs.ini").find("per_call"), std::string::npos);
}

TEST_F(SettingsWindowTest, AFailedWriteIsToldAndChangesNothing) {
    const testing::UnwritableTariffs unwritable(directory);
    const core::Tariff before = state.main_tariff;
    open();
    type_into(rate_box(3), "7,5");
    const QString told = testing::message_of([&] { button("Command1").click(); });

    EXPECT_TRUE(told.startsWith("Не удалось записать")) << told.toStdString();
    // Still open on what was typed, so that nothing typed is lost.
    EXPECT_NE(window->result(), QDialog::Accepted);
    EXPECT_EQ(rate_box(3).text(), "7,5");
    EXPECT_EQ(state.main_tariff, before);
    EXPECT_EQ(directory.read("theirs.ini"), hand_written_tariffs());
}

// What the user types into a box key by key, what the box is left with, and the value that
// "ОК" takes from it: a key the rule holds back never reaches the box.
struct Typed {
    const char* box;
    const char* keys;
    const char* shown;
    float (*taken)(const core::MeterState&);
    float expected;
};

std::ostream& operator<<(std::ostream& out, const Typed& t) {
    return out << t.box << " \"" << t.keys << "\"";
}

float percent(const core::MeterState& s) { return s.main_tariff.values.percent; }
float local_rate(const core::MeterState& s) { return s.main_tariff.values.localphone_tariff; }
float work_rate_7(const core::MeterState& s) { return s.main_tariff.values.tariffs_work[7]; }
float call_fee(const core::MeterState& s) { return s.main_tariff.values.call_fee; }
float call_minimum(const core::MeterState& s) { return s.main_tariff.values.call_minimum; }

class TypedText : public SettingsWindowTest, public ::testing::WithParamInterface<Typed> {};

TEST_P(TypedText, KeepsOnlyWhatTheRuleTakes) {
    open();
    type_into(box(GetParam().box), GetParam().keys);
    EXPECT_EQ(box(GetParam().box).text().toStdString(), GetParam().shown);
    button("Command1").click();
    EXPECT_EQ(window->result(), QDialog::Accepted)
        << testing::control<QLabel>(*window, "Label23").text().toStdString();
    EXPECT_EQ(GetParam().taken(state), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TypedText,
    ::testing::Values(Typed{"Text2", "-5", "5", percent, 5},
                      Typed{"Text2", "1e2", "12", percent, 12},
                      Typed{"Text2", "12,5%", "12,5", percent, 12.5f},
                      Typed{"Text3", "0.5abc", "0.5", local_rate, 0.5f},
                      Typed{"Text4", "2,5 rub", "2,5 ", call_fee, 2.5f},
                      Typed{"Text5", "1e1", "11", call_minimum, 11},
                      Typed{"Text1_7", "1 000", "1 000", work_rate_7, 1000},
                      Typed{"Text1_7", "1,2,3", "1,23", work_rate_7, 1.23f},
                      Typed{"Text1_7", "99999999999", "9999999", work_rate_7, 9999999},
                      Typed{"Text1_7", "12,345678", "12,34567", work_rate_7, 12.34567f}));

TEST_F(SettingsWindowTest, AHeldBackKeyIsExplainedInTheWindowsLine) {
    open();
    QLabel& line = testing::control<QLabel>(*window, "Label23");
    EXPECT_TRUE(line.text().isEmpty());
    box("Text4").selectAll();
    QTest::keyClicks(&box("Text4"), "x");
    EXPECT_EQ(box("Text4").text(), "0");
    QApplication::processEvents();
    EXPECT_TRUE(line.text().startsWith("Плата: только цифры и одна запятая"))
        << line.text().toStdString();
    type_into(box("Text4"), "3");
    EXPECT_TRUE(line.text().isEmpty());
}

TEST_F(SettingsWindowTest, APasteTheRuleRefusesLeavesTheBoxAsItWas) {
    open();
    for (const char* pasted : {"1E-05", "abc", "-5"}) {
        QApplication::clipboard()->setText(pasted);
        rate_box(7).selectAll();
        rate_box(7).paste();
        EXPECT_EQ(rate_box(7).text(), "8") << pasted;
    }
    button("Command1").click();
    EXPECT_EQ(state.main_tariff.values.tariffs_work[7], 8.0f);
}

// A text the keys cannot give, left in a box as an assistive tool edits it in place, or an
// erased box: it is marked, named in the window's line, and "ОК" takes nothing.
struct Refused {
    const char* box;
    const char* text;
    const char* line;  // the start of the window's line
};

std::ostream& operator<<(std::ostream& out, const Refused& r) {
    return out << r.box << " \"" << r.text << "\"";
}

class RefusedText : public SettingsWindowTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedText, IsMarkedNamedAndKeepsTheWindowOpen) {
    open().show();
    const std::string file_before = directory.read("tariffs.ini");
    const core::MeterState before = state;
    QLineEdit& refused = box(GetParam().box);
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&refused);
    access->editableTextInterface()->replaceText(0, refused.text().size(),
                                                 QString::fromUtf8(GetParam().text));
    ASSERT_EQ(refused.text(), QString::fromUtf8(GetParam().text));
    button("Command1").click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    const QString line = testing::control<QLabel>(*window, "Label23").text();
    EXPECT_TRUE(line.startsWith(QString::fromUtf8(GetParam().line))) << line.toStdString();
    EXPECT_TRUE(refused.accessibleDescription().startsWith("Не принято: "));
    EXPECT_FALSE(refused.styleSheet().isEmpty());
    EXPECT_EQ(directory.read("tariffs.ini"), file_before);
    EXPECT_EQ(state.main_tariff.values.percent, before.main_tariff.values.percent);
    EXPECT_EQ(state.main_tariff.values.tariffs_work, before.main_tariff.values.tariffs_work);
    EXPECT_EQ(state.main_tariff.values.call_fee, before.main_tariff.values.call_fee);

    // Put right, the mark and the line go, and "ОК" takes the window's values.
    refused.setText("4");
    EXPECT_TRUE(refused.accessibleDescription().isEmpty());
    EXPECT_TRUE(testing::control<QLabel>(*window, "Label23").text().isEmpty());
    button("Command1").click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedText,
    ::testing::Values(Refused{"Text1_0", "abc", "Не принято: рабочие дни, 0:00 - 1:00 — не число"},
                      Refused{"Text2", "-5", "Не принято: процент — меньше нуля"},
                      Refused{"Text3", "", "Не принято: местная сеть — нет числа"},
                      Refused{"Text4", "99999999999", "Не принято: плата — больше 9 999 999"},
                      Refused{"Text5", "1,23456789", "Не принято: минимум — больше семи"},
                      Refused{"Text1_23", "1E+11", "Не принято: рабочие дни, 23:00 - 0:00"}));

TEST_F(SettingsWindowTest, ARefusedRateStaysNamedWhileTheOtherTableIsShown) {
    open();
    rate_box(7).setText("-5");
    list().setCurrentIndex(1);
    EXPECT_EQ(rate_box(7).text(), "108");
    EXPECT_TRUE(rate_box(7).accessibleDescription().isEmpty());
    const QString line = testing::control<QLabel>(*window, "Label23").text();
    EXPECT_EQ(line, "Не принято: рабочие дни, 7:00 - 8:00 — меньше нуля.");
    button("Command1").click();
    EXPECT_EQ(window->result(), QDialog::Rejected);
    list().setCurrentIndex(0);
    EXPECT_EQ(rate_box(7).text(), "-5");
    EXPECT_FALSE(rate_box(7).accessibleDescription().isEmpty());
    type_into(rate_box(7), "5");
    button("Command1").click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(state.main_tariff.values.tariffs_work[7], 5.0f);
    EXPECT_EQ(state.main_tariff.values.tariffs_holiday[7], 108.0f);
}

// A rate whose stored text has an exponent, in both tables.
struct ExponentRate {
    float rate;
    const char* text;
};

class ExponentRateText : public SettingsWindowTest,
                         public ::testing::WithParamInterface<ExponentRate> {};

TEST_P(ExponentRateText, SurvivesOpeningSwitchingAndOk) {
    state.main_tariff.values.tariffs_work[4] = GetParam().rate;
    state.main_tariff.values.tariffs_holiday[20] = GetParam().rate;
    open();
    EXPECT_EQ(rate_box(4).text().toStdString(), GetParam().text);
    list().setCurrentIndex(1);
    EXPECT_EQ(rate_box(20).text().toStdString(), GetParam().text);
    list().setCurrentIndex(0);
    button("Command1").click();
    EXPECT_EQ(state.main_tariff.values.tariffs_work[4], GetParam().rate);
    EXPECT_EQ(state.main_tariff.values.tariffs_holiday[20], GetParam().rate);
    EXPECT_EQ(stored("tariffs_work", "4"), GetParam().text);
    EXPECT_EQ(stored("tariffs_holiday", "20"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Rates, ExponentRateText,
                         ::testing::Values(ExponentRate{0.00001f, "1E-05"},
                                           ExponentRate{1e7f, "1E+07"},
                                           ExponentRate{12345678.0f, "1,234568E+07"}));

// The three ways of closing without "ОК".
enum class Closing { cancel_button, escape_key, close_box };

class ClosedWithoutOk : public SettingsWindowTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(ClosedWithoutOk, LeavesTheMeterAndTheFileAsTheyWere) {
    state.main_tariff.rates_work[0] = 999;  // recompute_rates would put 1.6 back
    const core::MeterState before = state;
    const std::string file_before = directory.read("tariffs.ini");
    open().show();
    type_into(rate_box(0), "50");
    list().setCurrentIndex(1);
    type_into(rate_box(0), "60");
    type_into(box("Text2"), "20");
    type_into(box("Text3"), "3");

    switch (GetParam()) {
        case Closing::cancel_button:
            button("Command2").click();
            break;
        case Closing::escape_key:
            QTest::keyClick(&box("Text3"), Qt::Key_Escape);
            break;
        case Closing::close_box:
            window->close();
            break;
    }
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(state.main_tariff.values.tariffs_work, before.main_tariff.values.tariffs_work);
    EXPECT_EQ(state.main_tariff.values.tariffs_holiday, before.main_tariff.values.tariffs_holiday);
    EXPECT_EQ(state.main_tariff.rates_work, before.main_tariff.rates_work);
    EXPECT_EQ(state.main_tariff.rates_holiday, before.main_tariff.rates_holiday);
    EXPECT_EQ(state.main_tariff.values.percent, before.main_tariff.values.percent);
    EXPECT_EQ(state.main_tariff.values.localphone_tariff,
              before.main_tariff.values.localphone_tariff);
    EXPECT_EQ(directory.read("tariffs.ini"), file_before);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosedWithoutOk,
                         ::testing::Values(Closing::cancel_button, Closing::escape_key,
                                           Closing::close_box));

TEST_F(SettingsWindowTest, EnterInABoxPressesOkAndOnAFocusedCancelCancels) {
    open().show();
    type_into(rate_box(0), "50");
    QTest::keyClick(&rate_box(0), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(stored("tariffs_work", "0"), "50");

    open().show();
    type_into(rate_box(0), "60");
    button("Command2").setFocus();
    QTest::keyClick(&button("Command2"), Qt::Key_Return);
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(stored("tariffs_work", "0"), "50");

    // A refused value keeps the window open on Enter as on a click.
    open().show();
    rate_box(0).setText("abc");
    QTest::keyClick(&rate_box(0), Qt::Key_Enter);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(stored("tariffs_work", "0"), "50");
}

TEST_F(SettingsWindowTest, PaintingPutsTheFocusOnTheFirstRateWithItsTextSelected) {
    open().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(window->focusWidget(), &rate_box(0));
    EXPECT_EQ(rate_box(0).selectedText(), "1");

    // Moving into another box keeps the focus there while only the boxes repaint.
    QTest::mouseClick(&box("Text3"), Qt::LeftButton);
    QTest::keyClicks(&box("Text3"), "25");
    QTest::qWait(50);
    EXPECT_EQ(window->focusWidget(), &box("Text3"));

    // Shown again: the surface is painted anew and the focus goes back.
    window->hide();
    window->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->focusWidget() == &rate_box(0); }));
}

TEST_F(SettingsWindowTest, TheFocusedBoxHasItsWholeTextSelected) {
    open().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const char* name : {"Text1_12", "Text2", "Text3", "Text4", "Text5"}) {
        box(name).setFocus();
        EXPECT_EQ(box(name).selectedText(), box(name).text()) << name;
    }
}

// Minutes are charged while the window is open, at the rates in force before "ОК"; the
// next one after it at the new rate (base 7, 10 percent, local 0.5: 8.2).
TEST_F(SettingsWindowTest, TheNextMinuteAfterOkIsChargedAtTheNewRate) {
    const platform::LocalTime work_day = at_half_past_nine(2);
    std::vector<float> charged;
    QTimer meter;
    meter.setInterval(1);
    QObject::connect(&meter, &QTimer::timeout, [&] {
        charged.push_back(core::rate_now(state, work_day));
        if (charged.size() == 3) {
            type_into(rate_box(9), "7");
            button("Command1").click();
        }
    });
    meter.start();
    EXPECT_EQ(open().exec(), QDialog::Accepted);
    charged.push_back(core::rate_now(state, work_day));

    const float before = 10 + 1.0f + 0.5f;  // base 10 at 9:00, 10 percent, local 0.5
    ASSERT_EQ(charged.size(), 4u);
    EXPECT_FLOAT_EQ(charged[0], before);
    EXPECT_FLOAT_EQ(charged[2], before);
    EXPECT_FLOAT_EQ(charged[3], 8.2f);
    EXPECT_FLOAT_EQ(core::rate_now(state, at_half_past_nine(6)), 110 + 11.0f + 0.5f);
}

}  // namespace
}  // namespace movira::ui
