// What a user trips over in the settings and main windows: a click into a rate box, a rate
// set by an assistive tool, the names a screen reader says, the links without a mouse, one
// rate for many hours, and Qt's own texts in Russian.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

#include "core/meter_files.h"
#include "core/tariff_calendar.h"
#include "dialog_test_support.h"
#include "main_window_fixture.h"
#include "platform/decimal_separator.h"
#include "storage/profile_file.h"
#include "ui/about_window.h"
#include "ui/archive_window.h"
#include "ui/qt_translations.h"
#include "ui/settings_window.h"

namespace movira::ui {
namespace {

using testing::ProgramDirectory;

class SettingsBoxes : public ::testing::Test {
protected:
    SettingsBoxes() {
        directory.write("tariffs.ini", "[tariffs_work]\r\n9=12,5\r\n");
        state.app_dir = directory.path();
        core::load_tariffs(state);
        core::recompute_rates(state);
        window = std::make_unique<SettingsWindow>(state, comma);
    }

    QLineEdit& rate_box(int hour) {
        return testing::control<QLineEdit>(*window, QStringLiteral("Text1_%1").arg(hour));
    }
    void press_ok() {
        QTest::mouseClick(&testing::control<QPushButton>(*window, "Command1"), Qt::LeftButton);
    }
    std::string stored_work_rate(int hour) const {
        return storage::read_profile_string(directory.path(), "tariffs.ini", "tariffs_work",
                                            std::to_string(hour), "none");
    }

    ProgramDirectory directory;
    core::MeterState state;
    platform::FixedDecimalSeparator comma{','};
    std::unique_ptr<SettingsWindow> window;
};

TEST_F(SettingsBoxes, AClickIntoARateBoxSelectsItsTextSoTypingReplacesIt) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit& box = rate_box(5);
    ASSERT_EQ(box.text(), "0");
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(2, box.height() / 2));
    ASSERT_TRUE(box.hasFocus());
    EXPECT_EQ(box.selectedText(), "0");
    QTest::keyClicks(&box, "20");
    press_ok();
    EXPECT_EQ(stored_work_rate(5), "20");
}

TEST_F(SettingsBoxes, ARateSetThroughTheAccessibilityInterfaceIsWhatOkSaves) {
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&rate_box(9));
    ASSERT_NE(box, nullptr);
    // As a screen reader or voice control sets the value of the box.
    box->setText(QAccessible::Value, QStringLiteral("7,5"));
    EXPECT_EQ(rate_box(9).text(), "7,5");
    // And as one edits its text in place.
    QAccessibleEditableTextInterface* text = box->editableTextInterface();
    ASSERT_NE(text, nullptr);
    QAccessibleInterface* other = QAccessible::queryAccessibleInterface(&rate_box(10));
    other->editableTextInterface()->replaceText(0, 1, QStringLiteral("3"));
    press_ok();
    EXPECT_EQ(stored_work_rate(9), "7,5");
    EXPECT_EQ(stored_work_rate(10), "3");
    EXPECT_FLOAT_EQ(state.tariffs_work[9], 7.5f);
}

TEST_F(SettingsBoxes, TheWindowsOwnFillingIsNotReadBack) {
    directory.write("tariffs.ini", "[tariffs_work]\r\n9=1E-05\r\n");
    state = {};
    state.app_dir = directory.path();
    core::load_tariffs(state);
    window = std::make_unique<SettingsWindow>(state, comma);
    // Both tables shown in turn: the filling of each passes no rate through check.
    testing::control<QComboBox>(*window, "Combo1").setCurrentIndex(1);
    testing::control<QComboBox>(*window, "Combo1").setCurrentIndex(0);
    press_ok();
    EXPECT_FLOAT_EQ(state.tariffs_work[9], 1e-05f);
}

TEST_F(SettingsBoxes, EachRateBoxIsNamedAfterItsTableAndItsHour) {
    EXPECT_EQ(rate_box(9).accessibleName(), "Рабочие дни, 9:00 - 10:00, рублей в минуту");
    EXPECT_EQ(rate_box(23).accessibleName(), "Рабочие дни, 23:00 - 0:00, рублей в минуту");
    testing::control<QComboBox>(*window, "Combo1").setCurrentIndex(1);
    EXPECT_EQ(rate_box(9).accessibleName(), "Выходные дни, 9:00 - 10:00, рублей в минуту");
    for (const char* name : {"Combo1", "Text2", "Text3", "Text4", "Text5"})
        EXPECT_FALSE(testing::control<QWidget>(*window, name).accessibleName().isEmpty()) << name;
}

// The rate box's context menu, with the two actions after the standard ones.
QAction* context_action(QLineEdit& box, const QString& text) {
    QAction* found = nullptr;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions())
            if (action->text() == text) found = action;
        if (found) found->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                            box.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&box, &event);
    return found;
}

TEST_F(SettingsBoxes, ARateCopiedToTheFollowingHoursReachesTheLastHourOnly) {
    window->show();
    ASSERT_NE(context_action(rate_box(9), "Скопировать на следующие часы до 23:00"), nullptr);
    press_ok();
    for (int h = 0; h < 9; ++h) EXPECT_EQ(stored_work_rate(h), "0") << h;
    for (int h = 9; h < 24; ++h) EXPECT_EQ(stored_work_rate(h), "12,5") << h;
}

TEST_F(SettingsBoxes, ARateCopiedToAllHoursFillsTheShownTableOnly) {
    window->show();
    testing::control<QComboBox>(*window, "Combo1").setCurrentIndex(1);
    testing::type_into(rate_box(3), "4");
    ASSERT_NE(context_action(rate_box(3), "Скопировать на все часы"), nullptr);
    press_ok();
    for (int h = 0; h < 24; ++h) EXPECT_FLOAT_EQ(state.tariffs_holiday[h], 4) << h;
    EXPECT_FLOAT_EQ(state.tariffs_work[9], 12.5f);
    EXPECT_FLOAT_EQ(state.tariffs_work[3], 0);
}

// --- The main window ----------------------------------------------------------------------

TEST_F(MainWindowTest, IsNamedForAssistiveToolsWhileItsTitleStaysBlank) {
    const auto window = make_window();
    EXPECT_EQ(window->windowTitle(), " ");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window.get());
    EXPECT_EQ(face->text(QAccessible::Name), "Мовира");
    folder_.write_file("config.ini", stored_counters);
}

TEST_F(MainWindowTest, TheAmountsAreSaidWithTheirCaptions) {
    folder_.write_file("config.ini", stored_counters);
    const auto window = make_window();
    EXPECT_EQ(window->findChild<QLabel*>("Label6")->accessibleName(), "Сегодня 13 р.");
    EXPECT_EQ(window->findChild<QLabel*>("Label3")->accessibleName(), "Текущее соединение 0 р.");
}

struct LinkCase {
    const char* link;
    std::function<bool(QWidget*)> opens;
};

std::ostream& operator<<(std::ostream& out, const LinkCase& c) { return out << c.link; }

template <class Window>
bool is(QWidget* widget) {
    return qobject_cast<Window*>(widget) != nullptr;
}

class LinkKeysTest : public MainWindowTest, public ::testing::WithParamInterface<LinkCase> {};

// Opens what the link opens and tells whether it did: the window is closed at once.
bool opened_by(const std::function<void()>& act, const std::function<bool(QWidget*)>& opens) {
    bool opened = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        opened = opens(modal);
        if (modal) modal->close();
    });
    act();
    return opened;
}

TEST_P(LinkKeysTest, TheLinkTakesTheFocusByTabAndOpensByEnterAndByItsAction) {
    const auto window = make_window();
    window->activateWindow();
    auto* link = window->findChild<QLabel*>(GetParam().link);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->focusPolicy() & Qt::TabFocus);
    link->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(opened_by([&] { QTest::keyClick(link, Qt::Key_Return); }, GetParam().opens));
    EXPECT_TRUE(opened_by([&] { QTest::keyClick(link, Qt::Key_Space); }, GetParam().opens));

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(link);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Link);
    QAccessibleActionInterface* actions = face->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    EXPECT_TRUE(opened_by([&] { actions->doAction(QAccessibleActionInterface::pressAction()); },
                          GetParam().opens));
}

INSTANTIATE_TEST_SUITE_P(MainWindow, LinkKeysTest,
                         ::testing::Values(LinkCase{"Label12", is<AboutWindow>},
                                           LinkCase{"Label14", is<ArchiveWindow>}),
                         [](const ::testing::TestParamInfo<LinkCase>& c) {
                             return std::string(c.param.link);
                         });

// QLabel gives a label that takes the focus a text document, whose layout at the window's
// build loads both fonts before the window is mapped.
TEST_F(MainWindowTest, LinksDrawTheirCaptionsWithoutATextDocumentShownOrFocused) {
    const auto window = make_window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const char* name : {"Label12", "Label14"}) {
        auto* link = window->findChild<QLabel*>(name);
        ASSERT_NE(link, nullptr);
        link->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(link->hasFocus()) << name;
        link->repaint();
    }
    EXPECT_TRUE(window->findChildren<QTextDocument*>().isEmpty());
}

TEST_F(MainWindowTest, TabGoesThroughTheLinksAndTheButtons) {
    const auto window = make_window();
    QStringList order;
    for (const QWidget* control : testing::tab_chain(*window)) order << control->objectName();
    EXPECT_EQ(order, (QStringList{"Label12", "Label14", "Command2", "Command1"}));
}

// --- Qt's own texts -----------------------------------------------------------------------

TEST(QtTranslations, QtsOwnTextsAreRussianUnderARussianLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    load_qt_translations(*QCoreApplication::instance());
    const QString copy = QCoreApplication::translate("QLineEdit", "&Copy");
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QLocale::setDefault(before);
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    EXPECT_EQ(copy, "&Копировать");
    EXPECT_EQ(cancel, "Отмена");
}

}  // namespace
}  // namespace movira::ui
