// The icon's menu, its tooltip and the window without a notification area.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "ui/about_window.h"
#include "ui/archive_window.h"
#include "ui/dates_tariffs_window.h"
#include "ui/export_window.h"
#include "ui/limit_window.h"
#include "ui/numbers_window.h"
#include "ui/settings_window.h"
#include "ui/tray_tip.h"
#include "ui/window_look.h"

namespace movira::ui {
namespace {

QStringList item_texts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* item : menu.actions()) texts << (item->isSeparator() ? "-" : item->text());
    return texts;
}

template <class Window>
bool is(QWidget* widget) {
    return qobject_cast<Window*>(widget) != nullptr;
}

class TrayMenuTest : public MainWindowTest {
protected:
    std::string autostart_entry() const {
        return folder_.file("autostart/io.github.movira.Movira.desktop");
    }
};

TEST_F(TrayMenuTest, IsNamedForAssistiveToolsWhenItOpens) {
    const auto window = make_window();
    TrayMenu& menu = window->tray_menu();
    menu.popup(QPoint(0, 0));
    EXPECT_EQ(menu.accessibleName(), "Меню Мовиры");
    menu.hide();
}

TEST_F(TrayMenuTest, HoldsTheWindowsTheDesktopItemAndTheWayOutInThatOrder) {
    const auto window = make_window();
    EXPECT_EQ(item_texts(window->tray_menu()),
              (QStringList{"Показать", "Настройка…", "Номера и праздники…",
                           "Даты и тарифы номеров…", "Архив…", "Предел счёта…", "Экспорт архива…",
                           "О программе", "-", "Запускать при входе в систему", "-", "Выход"}));
}

TEST_F(TrayMenuTest, ShowBringsTheHiddenWindowBack) {
    const auto window = make_window({"/minsize"});
    ASSERT_FALSE(window->isVisible());
    item_named(window->tray_menu(), "Показать")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));
}

struct WindowItemCase {
    const char* item;
    std::function<bool(QWidget*)> is_expected_window;
    // The window's object name, for the windows that have a form's name.
    const char* form = nullptr;
};

std::ostream& operator<<(std::ostream& out, const WindowItemCase& c) { return out << c.item; }

class WindowItemTest : public TrayMenuTest, public ::testing::WithParamInterface<WindowItemCase> {};

TEST_P(WindowItemTest, OpensItsWindowModallyEvenWhileTheMainWindowIsHidden) {
    const auto window = make_window({"/minsize"});
    bool opened = false;
    QString name;
    EXPECT_TRUE(act_on_window_of(window->tray_menu(), QString::fromUtf8(GetParam().item),
                                 [&](QWidget& modal) {
                                     opened = GetParam().is_expected_window(&modal);
                                     name = modal.objectName();
                                     modal.close();
                                 }));
    EXPECT_TRUE(opened);
    if (GetParam().form) {
        EXPECT_EQ(name, GetParam().form);
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Without the mouse: the opened menu's Down key reaches the item, a screen reader hears its
// text, and Enter opens the window.
TEST_P(WindowItemTest, IsReachedByTheArrowKeysNamedAndOpenedByEnter) {
    const auto window = make_window({"/minsize"});
    QMenu& menu = window->tray_menu();
    QAction* item = item_named(menu, QString::fromUtf8(GetParam().item));
    ASSERT_NE(item, nullptr);
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    for (qsizetype i = 0; i < menu.actions().size() && menu.activeAction() != item; ++i)
        QTest::keyClick(&menu, Qt::Key_Down);
    ASSERT_EQ(menu.activeAction(), item);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&menu);
    ASSERT_NE(face, nullptr);
    const auto index = menu.actions().indexOf(item);
    ASSERT_NE(face->child(static_cast<int>(index)), nullptr);
    EXPECT_EQ(face->child(static_cast<int>(index))->text(QAccessible::Name), item->text());
    bool opened = false;
    EXPECT_TRUE(act_on_window_opened_by([&] { QTest::keyClick(&menu, Qt::Key_Return); },
                                        [&](QWidget& modal) {
                                            opened = GetParam().is_expected_window(&modal);
                                            modal.close();
                                        }));
    EXPECT_TRUE(opened);
}

// The press returns before the window opens: an assistive tool's call waits on no window.
TEST_P(WindowItemTest, ReturnsAtOnceAndItsWindowOpensOnceTheLoopRuns) {
    const auto window = make_window({"/minsize"});
    QAction* item = item_named(window->tray_menu(), QString::fromUtf8(GetParam().item));
    ASSERT_NE(item, nullptr);
    bool opened = false;
    bool returned_before_it_opened = false;
    EXPECT_TRUE(act_on_window_opened_by(
        [&] {
            item->trigger();
            returned_before_it_opened = !opened && !QApplication::activeModalWidget();
        },
        [&](QWidget& modal) {
            opened = GetParam().is_expected_window(&modal);
            modal.close();
        }));
    EXPECT_TRUE(returned_before_it_opened);
    EXPECT_TRUE(opened);
}

INSTANTIATE_TEST_SUITE_P(
    TrayMenu, WindowItemTest,
    ::testing::Values(WindowItemCase{"Настройка…", is<SettingsWindow>, "Form2"},
                      WindowItemCase{"Номера и праздники…", is<NumbersWindow>},
                      WindowItemCase{"Даты и тарифы номеров…", is<DatesTariffsWindow>},
                      WindowItemCase{"Архив…", is<ArchiveWindow>, "Form5"},
                      WindowItemCase{"Предел счёта…", is<LimitWindow>, "Form6"},
                      WindowItemCase{"Экспорт архива…", is<ExportWindow>, "Form7"},
                      WindowItemCase{"О программе", is<AboutWindow>, "Form3"}));

TEST_F(TrayMenuTest, TheNumbersWindowLeadsToTheDatedDaysAndOwnTariffs) {
    const auto window = make_window({"/minsize"});
    bool opened_over_numbers = false;
    EXPECT_TRUE(act_on_window_of(window->tray_menu(), "Номера и праздники…", [&](QWidget& numbers) {
        ASSERT_TRUE(is<NumbersWindow>(&numbers));
        QTimer::singleShot(0, [&] {
            QWidget* dates = QApplication::activeModalWidget();
            opened_over_numbers =
                is<DatesTariffsWindow>(dates) && dates->parentWidget() == &numbers;
            if (dates) dates->close();
            numbers.close();
        });
        numbers.findChild<QPushButton*>("Command10")->click();
    }));
    EXPECT_TRUE(opened_over_numbers);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TrayMenuTest, AnOpenWindowComesToTheFrontInsteadOfASecondModalLoop) {
    const auto window = make_window();
    bool settings_opened = false;
    bool second_returned = false;
    bool settings_still_in_front = false;
    EXPECT_TRUE(act_on_window_of(window->tray_menu(), "Настройка…", [&](QWidget& first) {
        settings_opened = is<SettingsWindow>(&first);
        item_named(window->tray_menu(), "Архив…")->trigger();
        // Would not return before its own window closed, were a second loop started.
        QCoreApplication::processEvents();
        second_returned = true;
        settings_still_in_front = QApplication::activeModalWidget() == &first;
        first.close();
    }));
    EXPECT_TRUE(settings_opened);
    EXPECT_TRUE(second_returned);
    EXPECT_TRUE(settings_still_in_front);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TrayMenuTest, TheSettingsWindowsLinkOpensTheNumbersWindowOverIt) {
    const auto window = make_window();
    bool numbers_over_settings = false;
    bool numbers_still_in_front = false;
    bool settings_again = false;
    EXPECT_TRUE(act_on_window_of(window->tray_menu(), "Настройка…", [&](QWidget& settings) {
        ASSERT_TRUE(is<SettingsWindow>(&settings));
        QTimer::singleShot(0, [&] {
            QWidget* numbers = QApplication::activeModalWidget();
            numbers_over_settings =
                is<NumbersWindow>(numbers) && numbers->parentWidget() == &settings;
            // The menu brings the topmost window to the front; it opens nothing more.
            item_named(window->tray_menu(), "Архив…")->trigger();
            QCoreApplication::processEvents();
            numbers_still_in_front = numbers && QApplication::activeModalWidget() == numbers;
            if (numbers) numbers->close();
        });
        QTest::mouseClick(settings.findChild<QWidget*>("Label22"), Qt::LeftButton);
        settings_again = QApplication::activeModalWidget() == &settings;
        settings.close();
    }));
    EXPECT_TRUE(numbers_over_settings);
    EXPECT_TRUE(numbers_still_in_front);
    EXPECT_TRUE(settings_again);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TrayMenuTest, ExitSavesTheCountersRemovesTheIconAndEnds) {
    folder_.write_file("config.ini", stored_counters);
    const auto window = make_window();
    std::filesystem::remove(folder_.file("config.ini"));
    item_named(window->tray_menu(), "Выход")->trigger();
    EXPECT_EQ(process_ends_, 1);
    EXPECT_FALSE(window->tray().shown());
    EXPECT_EQ(stored("config.ini", "summa", "summa_2"), "12.75");
}

// --- Autostart ----------------------------------------------------------------------------

TEST_F(TrayMenuTest, AutostartIsCheckedWhileTheEntryExistsAndTogglesIt) {
    const auto window = make_window();
    QAction* item = item_named(window->tray_menu(), "Запускать при входе в систему");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());

    item->trigger();
    EXPECT_TRUE(item->isChecked());
    const std::string text = folder_.read_file("autostart/io.github.movira.Movira.desktop");
    EXPECT_NE(text.find("\nExec=movira /minsize\n"), std::string::npos) << text;

    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(std::filesystem::exists(autostart_entry()));
}

TEST_F(TrayMenuTest, AutostartShowsAnEntryMadeOrRemovedWhileTheProgramRuns) {
    const auto window = make_window();
    QAction* item = item_named(window->tray_menu(), "Запускать при входе в систему");
    std::filesystem::create_directory(folder_.file("autostart"));
    folder_.write_file("autostart/io.github.movira.Movira.desktop", "[Desktop Entry]\n");
    emit window->tray_menu().aboutToShow();
    EXPECT_TRUE(item->isChecked());
    std::filesystem::remove(autostart_entry());
    emit window->tray_menu().aboutToShow();
    EXPECT_FALSE(item->isChecked());
}

TEST_F(TrayMenuTest, AnAutostartEntryThatCannotBeWrittenIsToldAndStaysUnchecked) {
    // A file where the autostart folder should be: the folder cannot be made.
    folder_.write_file("autostart", "not a folder");
    const auto window = make_window();
    QAction* item = item_named(window->tray_menu(), "Запускать при входе в систему");
    QString told;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text();
            box->accept();
        }
    });
    item->trigger();
    EXPECT_TRUE(told.startsWith("Не удалось записать файл автозапуска")) << told.toStdString();
    EXPECT_FALSE(item->isChecked());
}

// --- Tooltip ------------------------------------------------------------------------------

struct TipCase {
    const char* name;
    std::vector<std::string> phones;
    float connection, today, month;
    bool billed_link_up;
    const char* tip;
};

std::ostream& operator<<(std::ostream& out, const TipCase& c) { return out << c.name; }

class TipTextTest : public ::testing::TestWithParam<TipCase> {};

TEST_P(TipTextTest, SaysWhatIsCharged) {
    core::MeterState state;
    state.phones = GetParam().phones;
    state.counters.sum_connection = GetParam().connection;
    state.counters.sum_today = GetParam().today;
    state.counters.sum_month = GetParam().month;
    EXPECT_EQ(tray_tip_text(state, GetParam().billed_link_up).toStdString(), GetParam().tip);
}

INSTANTIATE_TEST_SUITE_P(
    TrayTip, TipTextTest,
    ::testing::Values(
        TipCase{"NoNumber", {}, 0, 12, 40, false, "Мовира: платные номера не заданы"},
        // An entry without a digit matches nothing: it is no billed number.
        TipCase{"OnlyDigitless", {"", ""}, 0, 0, 0, false, "Мовира: платные номера не заданы"},
        TipCase{"Idle",
                {"5551234"},
                3,
                12.75f,
                1234.4f,
                false,
                "Мовира\nСегодня: 13 р.\nМесяц: 1 234 р."},
        TipCase{"Nothing yet", {"5551234"}, 0, 0, 0, false, "Мовира\nСегодня: 0 р.\nМесяц: 0 р."},
        TipCase{"Billed link up",
                {"", "5551234"},
                3,
                15,
                43,
                true,
                "Мовира\nСоединение: 3 р.\nСегодня: 15 р.\nМесяц: 43 р."}),
    [](const ::testing::TestParamInfo<TipCase>& c) {
        std::string name = c.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(TrayMenuTest, TheTooltipFollowsTheNumbersTheLinkAndTheAmounts) {
    auto without = make_window();
    EXPECT_EQ(without->tray().tip(), "Мовира: платные номера не заданы");
    without.host.reset();

    folder_.write_file("tariffs.ini", billed_tariffs);
    const auto window = make_fast_window();
    EXPECT_EQ(window->tray().tip(), "Мовира\nСегодня: 0 р.\nМесяц: 0 р.");
    connect_billed_number();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->tray().tip().contains("Соединение"); }));
    // 3.25 on the 5th of a 31-day month foresees 20.15.
    EXPECT_EQ(window->tray().tip(),
              "Мовира\nСоединение: 3 р.\nСегодня: 3 р.\nМесяц: 3 р.\nПрогноз счёта: 20 р.");
    connections_.drop("provider");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->tray().tip().contains("Соединение"); }));
    EXPECT_EQ(window->tray().tip(), "Мовира\nСегодня: 3 р.\nМесяц: 3 р.\nПрогноз счёта: 20 р.");
}

TEST_F(TrayMenuTest, TheTooltipKnowsOfTheFirstNumberOnceTheNumbersWindowPutsItInForce) {
    const auto window = make_window();
    EXPECT_TRUE(act_on_window_of(window->tray_menu(), "Номера и праздники…", [](QWidget& modal) {
        modal.findChild<QLineEdit*>("Text1")->setText("5551234");
        QTest::mouseClick(modal.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QTest::mouseClick(modal.findChild<QPushButton*>("Command8"), Qt::LeftButton);
    }));
    EXPECT_EQ(window->tray().tip(), "Мовира\nСегодня: 0 р.\nМесяц: 0 р.");
    EXPECT_EQ(stored("tariffs.ini", "phones", "1"), "5551234");
}

// --- Without a notification area ----------------------------------------------------------

TEST_F(TrayMenuTest, WithoutATrayTheWindowIsOnTheTaskbarAndMinimizeMinimizes) {
    tray_available_ = false;
    const auto window = make_window();
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(window->isVisible());
    ASSERT_FALSE(window->isMinimized());
    QTest::mouseClick(window->findChild<QWidget*>("Command1"), Qt::LeftButton);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMinimized());
}

struct TraylessStartCase {
    std::vector<std::string> arguments;
    bool minimized;
};

std::ostream& operator<<(std::ostream& out, const TraylessStartCase& c) {
    return out << (c.arguments.empty() ? "no arguments" : c.arguments.front());
}

class TraylessStartTest : public TrayMenuTest,
                          public ::testing::WithParamInterface<TraylessStartCase> {};

// A hidden window could not be found again: every start shows it, and only "/minsize"
// puts it onto the taskbar minimised.
TEST_P(TraylessStartTest, OnlyMinsizeStartsMinimized) {
    tray_available_ = false;
    const auto window = make_window(GetParam().arguments);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->isMinimized(), GetParam().minimized);
    EXPECT_EQ(window->windowState() == Qt::WindowNoState, !GetParam().minimized);
}

INSTANTIATE_TEST_SUITE_P(TrayMenu, TraylessStartTest,
                         ::testing::Values(TraylessStartCase{{"/minsize"}, true},
                                           TraylessStartCase{{}, false},
                                           TraylessStartCase{{"/MINSIZE"}, false}));

TEST_F(TrayMenuTest, ATrayThatGoesAwayBringsTheHiddenWindowOntoTheTaskbarAndBack) {
    const auto window = make_window();
    QTest::mouseClick(window->findChild<QWidget*>("Command1"), Qt::LeftButton);
    ASSERT_FALSE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));

    tray_available_ = false;
    window->follow_tray();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));
    EXPECT_TRUE(window->isMinimized());
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::Tool));

    // Back in the notification area, a minimized window would be one nobody can reach.
    tray_available_ = true;
    window->follow_tray();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
}

// --- The menu reached from the window ------------------------------------------------------

constexpr char missing_tray_line[] =
    "Область уведомлений не найдена: меню программы открывается правой кнопкой мыши на окне или "
    "кнопкой «Меню».";

// What pops up when `act` is done; the popup is closed again.
QWidget* popup_after(const std::function<void()>& act) {
    act();
    QWidget* popup = QApplication::activePopupWidget();
    if (popup) popup->hide();
    return popup;
}

void right_click(QWidget& widget) {
    // Sent as the window system's right click ends: QTest's own clicks bring no context menu.
    const QPoint at = widget.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &event);
}

// The ways to the menu from the window: a right click on the window, one on a caption (which
// passes it to the window), and the "Меню" button.
std::vector<QWidget*> popups_from(MainWindow& window) {
    std::vector<QWidget*> popups;
    popups.push_back(popup_after([&] { right_click(window); }));
    popups.push_back(popup_after([&] { right_click(*window.findChild<QWidget*>("Label4")); }));
    if (auto* button = window.findChild<QPushButton*>("MenuButton"); button && button->isVisible())
        popups.push_back(popup_after([&] { QTest::mouseClick(button, Qt::LeftButton); }));
    return popups;
}

bool shows_the_missing_tray(MainWindow& window) {
    const auto* line = window.findChild<QLabel*>("NoTrayLine");
    const auto* button = window.findChild<QPushButton*>("MenuButton");
    return line && line->isVisible() && button && button->isVisible();
}

TEST_F(TrayMenuTest, WithoutATrayTheWindowSaysSoAndOffersTheIconsMenu) {
    tray_available_ = false;
    const auto window = make_window();
    ASSERT_TRUE(shows_the_missing_tray(*window));
    for (QWidget* popup : popups_from(*window)) EXPECT_EQ(popup, &window->tray_menu());
    EXPECT_EQ(popups_from(*window).size(), 3u);
    const QStringList items = item_texts(window->tray_menu());
    for (const char* item : {"Предел счёта…", "Экспорт архива…", "Запускать при входе в систему"})
        EXPECT_TRUE(items.contains(item)) << item;
    // Its item works from there as from the icon.
    item_named(window->tray_menu(), "Запускать при входе в систему")->trigger();
    EXPECT_TRUE(std::filesystem::exists(autostart_entry()));
}

TEST_F(TrayMenuTest, WithoutATrayTheLineAndTheButtonFitBelowTheOtherButtons) {
    tray_available_ = false;
    const auto window = make_window();
    const auto* line = window->findChild<QLabel*>("NoTrayLine");
    const auto* button = window->findChild<QPushButton*>("MenuButton");
    EXPECT_EQ(line->text(), QString(missing_tray_line));
    EXPECT_EQ(window->size(), twips_rect(0, 0, 4575, 4155).size());
    EXPECT_GT(line->y(), window->findChild<QWidget*>("Command1")->geometry().bottom());
    EXPECT_LE(line->geometry().bottom(), window->height());
    // Wrapped, the whole text within the line; the caption within its button.
    EXPECT_LE(line->heightForWidth(line->width()), line->height());
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width());
    for (const char* other : {"Command2", "Command1"})
        EXPECT_FALSE(button->geometry().intersects(window->findChild<QWidget*>(other)->geometry()));
}

TEST_F(TrayMenuTest, WithATrayTheWindowHasNeitherTheLineNorItsMenu) {
    const auto window = make_window();
    EXPECT_FALSE(shows_the_missing_tray(*window));
    for (QWidget* popup : popups_from(*window)) EXPECT_EQ(popup, nullptr);
}

TEST_F(TrayMenuTest, TheLineAndTheMenuButtonFollowTheTrayComingAndGoing) {
    tray_available_ = false;
    const auto window = make_window();
    tray_available_ = true;
    window->follow_tray();
    EXPECT_FALSE(shows_the_missing_tray(*window));
    EXPECT_EQ(window->size(), twips_rect(0, 0, 4575, 3375).size());
    for (QWidget* popup : popups_from(*window)) EXPECT_EQ(popup, nullptr);

    tray_available_ = false;
    window->follow_tray();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isVisible(); }));
    EXPECT_TRUE(shows_the_missing_tray(*window));
    EXPECT_EQ(window->size(), twips_rect(0, 0, 4575, 4155).size());
    for (QWidget* popup : popups_from(*window)) EXPECT_EQ(popup, &window->tray_menu());
}

}  // namespace
}  // namespace movira::ui
