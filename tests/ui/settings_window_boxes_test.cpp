// The rate boxes of the settings window as a user meets them: a click into a box, a rate set
// by an assistive tool, the names a screen reader says, one rate copied to many hours.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "core/meter_files.h"
#include "core/tariff_calendar.h"
#include "dialog_test_support.h"
#include "storage/profile_file.h"
#include "ui/settings_window.h"

namespace movira::ui {
namespace {

using testing::ProgramDirectory;

class SettingsBoxes : public ::testing::Test {
protected:
    SettingsBoxes() {
        directory.write("tariffs.ini", "[tariffs_work]\r\n9=12,5\r\n");
        state.files = {directory.path(), ','};
        core::load_tariffs(state);
        core::recompute_rates(state);
        window = std::make_unique<SettingsWindow>(state);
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

TEST_F(SettingsBoxes, AClickIntoTheBoxThatHasTheFocusSelectsItsTextToo) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit& box = rate_box(0);
    box.setFocus();
    ASSERT_TRUE(box.hasFocus());
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 3, box.height() / 2));
    EXPECT_EQ(box.selectedText(), "0");
    QTest::keyClicks(&box, "7");
    EXPECT_EQ(box.text(), "7");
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
    EXPECT_FLOAT_EQ(state.main_tariff.values.tariffs_work[9], 7.5f);
}

TEST_F(SettingsBoxes, TheWindowsOwnFillingIsNotReadBack) {
    directory.write("tariffs.ini", "[tariffs_work]\r\n9=1E-05\r\n");
    state = {};
    state.files = {directory.path(), ','};
    core::load_tariffs(state);
    window = std::make_unique<SettingsWindow>(state);
    // Both tables shown in turn: the filling of each passes no rate through check.
    testing::control<QComboBox>(*window, "Combo1").setCurrentIndex(1);
    testing::control<QComboBox>(*window, "Combo1").setCurrentIndex(0);
    press_ok();
    EXPECT_FLOAT_EQ(state.main_tariff.values.tariffs_work[9], 1e-05f);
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
    for (int h = 0; h < 24; ++h)
        EXPECT_FLOAT_EQ(state.main_tariff.values.tariffs_holiday[h], 4) << h;
    EXPECT_FLOAT_EQ(state.main_tariff.values.tariffs_work[9], 12.5f);
    EXPECT_FLOAT_EQ(state.main_tariff.values.tariffs_work[3], 0);
}

}  // namespace
}  // namespace movira::ui
