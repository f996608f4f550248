// The main window: its layout, its handlers, the start-up sequence and the ways out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "ui/about_window.h"
#include "ui/archive_window.h"
#include "ui/exit_question.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"
#include "ui/window_look.h"

namespace movira::ui {
namespace {

// --- Layout -------------------------------------------------------------------------------

enum class Colour { ButtonText, Navy, Grey };

struct ControlCase {
    const char* name;
    const char* caption;
    int left, top, width, height;  // twips, relative to the parent
    const char* parent;
    Colour colour;
    const char* family;
};

std::ostream& operator<<(std::ostream& out, const ControlCase& c) { return out << c.name; }

const ControlCase controls[] = {
    {"Label7", "М о в и р а", 120, 120, 1815, 255, "Form1", Colour::ButtonText, "Verdana"},
    {"Label11", "Проект Мовира", 3000, 120, 1455, 255, "Form1", Colour::Navy, "Verdana"},
    {"Label12", "[ ? ]", 4080, 360, 315, 195, "Form1", Colour::ButtonText, "Tahoma"},
    {"Label1", "Текущее соединение:", 240, 360, 2055, 255, "Frame1", Colour::Navy, "Verdana"},
    {"Label3", "-", 2640, 360, 1095, 255, "Frame1", Colour::Grey, "Verdana"},
    {"Label2", "р.", 3840, 360, 255, 255, "Frame1", Colour::Navy, "Verdana"},
    {"Label4", "Сегодня:", 240, 840, 2055, 255, "Frame1", Colour::Navy, "Verdana"},
    {"Label6", "-", 2640, 840, 1095, 255, "Frame1", Colour::Grey, "Verdana"},
    {"Label5", "р.", 3840, 840, 255, 255, "Frame1", Colour::Navy, "Verdana"},
    {"Label8", "Месяц:", 240, 1200, 2055, 255, "Frame1", Colour::Navy, "Verdana"},
    {"Label10", "-", 2640, 1200, 1095, 255, "Frame1", Colour::Grey, "Verdana"},
    {"Label9", "р.", 3840, 1200, 255, 255, "Frame1", Colour::Navy, "Verdana"},
    {"Label14", "[ Архив ]", 3285, 1560, 810, 195, "Frame1", Colour::ButtonText, "Verdana"},
};

QColor expected_colour(Colour colour, const QWidget& widget) {
    switch (colour) {
        case Colour::Navy:
            return {0, 0, 128};
        case Colour::Grey:
            return {128, 128, 128};
        case Colour::ButtonText:
            break;
    }
    return widget.palette().color(QPalette::ButtonText);
}

class ControlLayoutTest : public MainWindowTest,
                          public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlLayoutTest, SitsAtItsPlaceWithItsCaptionColourAndFont) {
    const ControlCase& c = GetParam();
    const auto window = make_window();
    const auto* label = window->findChild<QLabel*>(c.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parentWidget()->objectName(), QString(c.parent));
    EXPECT_EQ(label->geometry(), twips_rect(c.left, c.top, c.width, c.height));
    EXPECT_EQ(label->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), expected_colour(c.colour, *label));
    EXPECT_EQ(label->font().family(), QString(c.family));
    EXPECT_EQ(label->font().pointSizeF(), 8.25);
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
}

INSTANTIATE_TEST_SUITE_P(MainWindow, ControlLayoutTest, ::testing::ValuesIn(controls));

struct ButtonCase {
    const char* name;
    const char* caption;
    int left;
};

std::ostream& operator<<(std::ostream& out, const ButtonCase& c) { return out << c.name; }

class ButtonLayoutTest : public MainWindowTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonLayoutTest, SitsAtItsPlaceWithItsCaption) {
    const auto window = make_window();
    const auto* button = window->findChild<QPushButton*>(GetParam().name);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), twips_rect(GetParam().left, 2880, 1455, 375));
    EXPECT_EQ(button->text(), QString::fromUtf8(GetParam().caption));
    EXPECT_EQ(button->font().family(), QString("Verdana"));
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width());
}

INSTANTIATE_TEST_SUITE_P(MainWindow, ButtonLayoutTest,
                         ::testing::Values(ButtonCase{"Command2", "Настройка", 120},
                                           ButtonCase{"Command1", "Свернуть", 3000}));

TEST_F(MainWindowTest, IsAFixedUtilityWindowWithTheWindowFontAndOnlyACloseButton) {
    const auto window = make_window();
    EXPECT_EQ(window->size(), twips_rect(0, 0, 4575, 3375).size());
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->windowType(), Qt::Tool);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window->windowTitle(), QString("Мовира"));
    EXPECT_FALSE(window->windowIcon().isNull());
    // Qt's X11 window decodes every size its icon lists and sends each to the X server.
    for (const QSize& size : window->windowIcon().availableSizes()) EXPECT_LE(size.width(), 48);
    EXPECT_EQ(window->font().family(), QString("Tahoma"));
    EXPECT_EQ(window->findChild<QFrame*>("Frame1")->geometry(), twips_rect(120, 720, 4335, 1935));
}

TEST_F(MainWindowTest, OpensInTheMiddleOfTheScreen) {
    const auto window = make_window();  // shown at the end of the load
    const QPoint centre = window->screen()->availableGeometry().center();
    EXPECT_LE((window->geometry().center() - centre).manhattanLength(), 1);
}

TEST_F(MainWindowTest, LinksShowAPointingHandAndTooltipsWithTheirBlanks) {
    const auto window = make_window();
    const auto* about = window->findChild<QLabel*>("Label12");
    const auto* archive = window->findChild<QLabel*>("Label14");
    EXPECT_EQ(about->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(archive->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(about->toolTip(), QString(" О программе "));
    EXPECT_EQ(archive->toolTip(), QString(" Суммы по дням "));
    EXPECT_EQ(about->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(archive->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(MainWindowTest, TheResetAreaIsAnOpaqueBlankJustLeftOfTheAboutLink) {
    const auto window = make_window();
    const auto* area = window->findChild<QLabel*>("Label13");
    EXPECT_EQ(area->geometry(), twips_rect(3720, 360, 255, 255));
    EXPECT_TRUE(area->text().isEmpty());
    EXPECT_TRUE(area->autoFillBackground());
    EXPECT_EQ(area->palette().color(area->backgroundRole()),
              window->palette().color(QPalette::Window));
}

TEST_F(MainWindowTest, TheWatchRunsEverySecondAndTheChargeTimerWaitsStopped) {
    const auto window = make_window();
    const auto* watch = window.host->findChild<QTimer*>("Timer1");
    const auto* charge = window.host->findChild<QTimer*>("Timer2");
    EXPECT_TRUE(watch->isActive());
    EXPECT_EQ(watch->interval(), 1000);
    EXPECT_FALSE(charge->isActive());
    EXPECT_EQ(charge->interval(), 60000);
}

// --- The amounts --------------------------------------------------------------------------

struct AmountCase {
    float amount;
    const char* shown;
};

std::ostream& operator<<(std::ostream& out, const AmountCase& c) { return out << c.amount; }

class AmountTest : public MainWindowTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(AmountTest, EachOfTheThreeLabelsShowsItsAmount) {
    const auto window = make_window();
    core::MeterState amounts;
    amounts.counters.sum_connection = GetParam().amount;
    amounts.counters.sum_today = GetParam().amount;
    amounts.counters.sum_month = GetParam().amount;
    window->show_amounts(amounts);
    for (const char* name : {"Label3", "Label6", "Label10"})
        EXPECT_EQ(text_of(*window, name), QString::fromUtf8(GetParam().shown)) << name;
}

INSTANTIATE_TEST_SUITE_P(MainWindow, AmountTest,
                         ::testing::Values(AmountCase{0.0f, "-"}, AmountCase{0.4f, ""},
                                           AmountCase{999.0f, "999"},
                                           AmountCase{1234567.6f, "1 234 568"},
                                           // 2^39, 2^40, -2^42 and 2^44: whole in a single
                                           AmountCase{549755813888.0f, "549 755 813 888"},
                                           AmountCase{1099511627776.0f, "1099 511 627 776"},
                                           AmountCase{-4398046511104.0f, "-4398 046 511 104"},
                                           AmountCase{17592186044416.0f, "17592 186 044 416"}));

TEST_F(MainWindowTest, TheCurrentAmountTurnsToButtonTextWhileBilledAndGreyAfter) {
    const auto window = make_window();
    auto* amount = window->findChild<QLabel*>("Label3");
    window->show_connection_active(true);
    EXPECT_EQ(amount->palette().color(QPalette::WindowText),
              amount->palette().color(QPalette::ButtonText));
    window->show_connection_active(false);
    EXPECT_EQ(amount->palette().color(QPalette::WindowText), QColor(128, 128, 128));
}

// --- Start-up -----------------------------------------------------------------------------

TEST_F(MainWindowTest, LoadsTheStoredAmountsAndShowsThemWithoutRollingOver) {
    clock_.advance_seconds(3 * 24 * 3600);  // a later day than the stored one
    folder_.write_file("config.ini", stored_counters);
    folder_.write_file("tariffs.ini", billed_tariffs);
    const auto window = make_window();
    EXPECT_EQ(state_.files.folder, folder_.path());
    EXPECT_TRUE(state_.was_offline);
    EXPECT_EQ(text_of(*window, "Label3"), "-");
    EXPECT_EQ(text_of(*window, "Label6"), "13");
    EXPECT_EQ(text_of(*window, "Label10"), "40");
    EXPECT_EQ(state_.counters.saved_day, 5);
    EXPECT_EQ(state_.phones, std::vector<std::string>{"5551234"});
    EXPECT_EQ(state_.main_tariff.rates_work[9], 3.25f);
    EXPECT_TRUE(window->tray().shown());
}

TEST_F(MainWindowTest, ASecondCopyEndsAtOnceWithoutIconOrFile) {
    instance_.another_runs = true;
    const auto window = make_window();
    EXPECT_EQ(process_ends_, 1);
    EXPECT_FALSE(window->tray().shown());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(state_.files.folder.empty());
    EXPECT_EQ(folder_.read_file("config.ini"), "");
}

struct ArgumentsCase {
    std::vector<std::string> arguments;
    bool shown;
};

std::ostream& operator<<(std::ostream& out, const ArgumentsCase& c) {
    out << "[";
    for (const std::string& argument : c.arguments) out << " '" << argument << "'";
    return out << " ]";
}

class ArgumentsTest : public MainWindowTest, public ::testing::WithParamInterface<ArgumentsCase> {};

TEST_P(ArgumentsTest, OnlyTheExactSoleMinsizeStartsHidden) {
    const auto window = make_window(GetParam().arguments);
    EXPECT_EQ(window->isVisible(), GetParam().shown);
    EXPECT_TRUE(window->tray().shown());
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, ArgumentsTest,
    ::testing::Values(ArgumentsCase{{"/minsize"}, false}, ArgumentsCase{{"/MINSIZE"}, true},
                      ArgumentsCase{{"/minsize", "x"}, true}, ArgumentsCase{{}, true},
                      ArgumentsCase{{"/minsize "}, true}, ArgumentsCase{{"minsize"}, true}));

// --- Handlers -----------------------------------------------------------------------------

TEST_F(MainWindowTest, MinimizeHidesTheWindowAndMeteringGoesOn) {
    folder_.write_file("tariffs.ini", billed_tariffs);
    const auto window = make_fast_window();
    QTest::mouseClick(window->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->tray().shown());

    connect_billed_number();
    EXPECT_TRUE(QTest::qWaitFor([&] { return text_of(*window, "Label3") == "3"; }));
    EXPECT_EQ(stored("config.ini", "summa", "summa_2"), "3.25");
}

struct ModalCase {
    const char* control;
    std::function<bool(QWidget*)> is_expected_window;
    const char* window;
};

std::ostream& operator<<(std::ostream& out, const ModalCase& c) { return out << c.window; }

template <class Window>
bool is(QWidget* widget) {
    return qobject_cast<Window*>(widget) != nullptr;
}

class ModalWindowTest : public MainWindowTest, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(ModalWindowTest, OpensItsWindowModallyAndTheTimersGoOnMeanwhile) {
    folder_.write_file("tariffs.ini", billed_tariffs);
    const auto window = make_fast_window();
    bool opened = false;
    bool charged_meanwhile = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        opened = GetParam().is_expected_window(modal);
        connect_billed_number();
        charged_meanwhile = QTest::qWaitFor([&] { return text_of(*window, "Label3") == "3"; });
        if (modal) modal->close();
    });
    QTest::mouseClick(window->findChild<QWidget*>(GetParam().control), Qt::LeftButton);
    // The click returns only once the window has closed.
    EXPECT_TRUE(opened);
    EXPECT_TRUE(charged_meanwhile);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, ModalWindowTest,
    ::testing::Values(ModalCase{"Command2", is<SettingsWindow>, "SettingsWindow"},
                      ModalCase{"Label12", is<AboutWindow>, "AboutWindow"},
                      ModalCase{"Label14", is<ArchiveWindow>, "ArchiveWindow"}),
    [](const ::testing::TestParamInfo<ModalCase>& c) { return std::string(c.param.window); });

// The question after a double click left of the about link: the click has returned already.
QMessageBox* ask_reset_by_double_click(MainWindow& window) {
    QTest::mouseDClick(window.findChild<QWidget*>("Label13"), Qt::LeftButton);
    return window.findChild<QMessageBox*>("ResetQuestion");
}

QAbstractButton* button_of(QMessageBox& question, const QString& text) {
    for (QAbstractButton* button : question.buttons())
        if (button->text() == text) return button;
    return nullptr;
}

TEST_F(MainWindowTest, ADoubleClickLeftOfTheAboutLinkAsksAndResetsTheDayAndMonthOnlyWhenAsked) {
    folder_.write_file("config.ini", stored_counters);
    const auto window = make_window();
    QTest::mouseClick(window->findChild<QWidget*>("Label13"), Qt::LeftButton);
    EXPECT_EQ(window->findChild<QMessageBox*>(), nullptr);

    QMessageBox* question = ask_reset_by_double_click(*window);
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(question->windowModality(), Qt::WindowModal);
    EXPECT_EQ(question->text(), "Обнулить суммы за сегодня и за месяц?");
    EXPECT_EQ(text_of(*window, "Label6"), "13");

    QTest::mouseClick(button_of(*question, "Обнулить"), Qt::LeftButton);
    EXPECT_EQ(text_of(*window, "Label6"), "-");
    EXPECT_EQ(text_of(*window, "Label10"), "-");
    EXPECT_EQ(stored("config.ini", "summa", "summa_2"), "0");
    EXPECT_EQ(stored("config.ini", "summa", "summa_3"), "0");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->findChild<QMessageBox*>(); }));
}

struct KeepCase {
    const char* name;
    std::function<void(QMessageBox&)> answer;
};

std::ostream& operator<<(std::ostream& out, const KeepCase& c) { return out << c.name; }

class ResetKeptTest : public MainWindowTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(ResetKeptTest, EveryOtherAnswerLeavesTheAmountsAndTheFileAsTheyWere) {
    folder_.write_file("config.ini", stored_counters);
    const auto window = make_window();
    const std::string counters = folder_.read_file("config.ini");
    QMessageBox* question = ask_reset_by_double_click(*window);
    ASSERT_NE(question, nullptr);
    GetParam().answer(*question);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->findChild<QMessageBox*>(); }));
    EXPECT_EQ(text_of(*window, "Label6"), "13");
    EXPECT_EQ(text_of(*window, "Label10"), "40");
    EXPECT_EQ(folder_.read_file("config.ini"), counters);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, ResetKeptTest,
    ::testing::Values(
        KeepCase{"Cancel",
                 [](QMessageBox& q) { QTest::mouseClick(button_of(q, "Отмена"), Qt::LeftButton); }},
        KeepCase{"Escape", [](QMessageBox& q) { QTest::keyClick(&q, Qt::Key_Escape); }},
        // The focus starts on "Отмена", so that Enter, as well as Space, keeps the amounts.
        KeepCase{"Enter", [](QMessageBox& q) { QTest::keyClick(q.focusWidget(), Qt::Key_Return); }},
        KeepCase{"Space", [](QMessageBox& q) { QTest::keyClick(q.focusWidget(), Qt::Key_Space); }},
        KeepCase{"CloseBox", [](QMessageBox& q) { q.close(); }}),
    [](const ::testing::TestParamInfo<KeepCase>& c) { return std::string(c.param.name); });

TEST_F(MainWindowTest, StartingTheRunningChargeTimerLeavesItsCountdownAlone) {
    const auto window = make_window();
    MeterHost& host = *window.host;
    const auto* charge = host.findChild<QTimer*>("Timer2");
    host.start();
    QTest::qWait(50);
    host.start();
    EXPECT_LT(charge->remainingTime(), 60000 - 40);

    host.stop();
    EXPECT_FALSE(charge->isActive());
    host.start();
    EXPECT_GT(charge->remainingTime(), 60000 - 40);
}

// --- Tray icon ----------------------------------------------------------------------------

TEST_F(MainWindowTest, AddsTheIconWithTheRecordOfTheShell) {
    const auto window = make_window();
    const NotifyIconData& record = window->tray().record();
    EXPECT_EQ(record.cbSize, 88u);
    EXPECT_EQ(record.hWnd, static_cast<std::uintptr_t>(window->winId()));
    EXPECT_EQ(record.uID, record.hWnd);
    EXPECT_EQ(record.uFlags, 7u);
    EXPECT_EQ(record.uCallbackMessage, 516u);
    EXPECT_FALSE(record.hIcon.isNull());
    EXPECT_STREQ(record.szTip.data(), "Мовира");
}

struct IconEventsCase {
    const char* name;
    std::vector<QSystemTrayIcon::ActivationReason> events;
    bool shows_window;
};

std::ostream& operator<<(std::ostream& out, const IconEventsCase& c) { return out << c.name; }

class IconEventsTest : public MainWindowTest,
                       public ::testing::WithParamInterface<IconEventsCase> {};

TEST_P(IconEventsTest, OnlyADoubleClickOfTheLeftButtonShowsTheWindow) {
    const auto window = make_window({"/minsize"});
    for (const auto event : GetParam().events) window->tray().icon_event(event);
    EXPECT_EQ(window->isVisible(), GetParam().shows_window);
}

using Reason = QSystemTrayIcon::ActivationReason;
INSTANTIATE_TEST_SUITE_P(
    MainWindow, IconEventsTest,
    ::testing::Values(
        IconEventsCase{"DoubleClick", {Reason::DoubleClick}, true},
        IconEventsCase{"ClickThenDoubleClick", {Reason::Trigger, Reason::DoubleClick}, true},
        // A desktop that reports each click alone.
        IconEventsCase{"TwoQuickClicks", {Reason::Trigger, Reason::Trigger}, true},
        IconEventsCase{"OneClick", {Reason::Trigger}, false},
        IconEventsCase{"RightClick", {Reason::Context, Reason::Context}, false},
        IconEventsCase{"MiddleClick", {Reason::MiddleClick, Reason::MiddleClick}, false},
        IconEventsCase{"Unknown", {Reason::Unknown}, false}),
    [](const ::testing::TestParamInfo<IconEventsCase>& c) { return std::string(c.param.name); });

TEST_F(MainWindowTest, ADoubleClickOnTheIconOfAShownWindowKeepsItShown) {
    const auto window = make_window();
    window->tray().icon_event(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(window->isVisible());
}

// --- Ways out -----------------------------------------------------------------------------

struct CloseCase {
    const char* button;
    bool shown_after;
    int process_ends;
};

std::ostream& operator<<(std::ostream& out, const CloseCase& c) { return out << c.button; }

class CloseBoxTest : public MainWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseBoxTest, AsksAndKeepsTheWindowWhateverTheAnswer) {
    const auto window = make_window();
    bool asked = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        asked = is<ExitQuestion>(modal);
        if (asked) QTest::mouseClick(modal->findChild<QWidget*>(GetParam().button), Qt::LeftButton);
    });
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(asked);
    EXPECT_EQ(window->isVisible(), GetParam().shown_after);
    EXPECT_EQ(process_ends_, GetParam().process_ends);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, CloseBoxTest,
                         ::testing::Values(CloseCase{"Command3", true, 0},   // Отмена
                                           CloseCase{"Command2", false, 0},  // Свернуть
                                           CloseCase{"Command1", true, 1}),  // Выход
                         [](const ::testing::TestParamInfo<CloseCase>& c) {
                             return std::string(c.param.button);
                         });

TEST_F(MainWindowTest, ExitLeavesTheAmountsOnDiskAndTheIconRemoved) {
    folder_.write_file("config.ini", stored_counters);
    const auto window = make_window();
    // Gone, so that only the save on the way out can bring it back.
    std::filesystem::remove(folder_.path() + "/config.ini");
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal) QTest::mouseClick(modal->findChild<QWidget*>("Command1"), Qt::LeftButton);
    });
    window->close();
    EXPECT_EQ(process_ends_, 1);
    EXPECT_FALSE(window->tray().shown());
    EXPECT_EQ(stored("config.ini", "summa", "summa_2"), "12.75");
    EXPECT_EQ(stored("config.ini", "summa", "summa_3"), "40");
    EXPECT_EQ(stored("config.ini", "calendar", "day"), "5");
    EXPECT_EQ(stored("config.ini", "calendar", "month"), "3");
}

}  // namespace
}  // namespace movira::ui
