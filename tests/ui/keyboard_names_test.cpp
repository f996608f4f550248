// The newer windows by keyboard and by screen reader: Tab reaches every control a user
// works, and each control Tab reaches says in Russian what it is.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/meter_files.h"
#include "core/tariff_calendar.h"
#include "dialog_test_support.h"
#include "ui/dates_tariffs_window.h"
#include "ui/export_window.h"
#include "ui/limit_window.h"
#include "ui/settings_window.h"

namespace movira::ui {
namespace {

struct Files {
    testing::ProgramDirectory directory;
    core::MeterState state;
};

struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(Files&)> make;
    QStringList tab_order;  // object names; the first ones, where the order matters
};

// A control a user types into, picks from or presses. The month and year buttons of a
// calendar are the mouse's way to what PageUp and PageDown do in its days (checked below).
bool is_interactive(const QWidget& widget) {
    for (const QWidget* above = widget.parentWidget(); above; above = above->parentWidget())
        if (qobject_cast<const QCalendarWidget*>(above)) return above->focusProxy() == &widget;
    return qobject_cast<const QAbstractButton*>(&widget) ||
           qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractItemView*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget);
}

class KeyboardAndNames : public ::testing::TestWithParam<WindowCase> {
protected:
    void SetUp() override {
        files.directory.write(
            "tariffs.ini", "[phones]\r\ni=1\r\n1=1234567\r\n[days_off]\r\ni=1\r\n1=8.3.2027\r\n");
        files.directory.write("archive.ini", "[archive]\r\n1.3.2026=2,5\r\n");
        files.state.files = {files.directory.path(), ','};
        core::load_tariffs(files.state);
        core::recompute_rates(files.state);
        window = GetParam().make(files);
    }

    Files files;
    std::unique_ptr<QWidget> window;
};

TEST_P(KeyboardAndNames, EveryControlIsReachedByTabAndNamed) {
    const QWidgetList chain = testing::tab_chain(*window);
    ASSERT_FALSE(chain.isEmpty());
    for (const QWidget* control : chain) {
        EXPECT_FALSE(control->accessibleName().trimmed().isEmpty())
            << control->objectName().toStdString() << " has no name";
    }
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!is_interactive(*widget) || !widget->isVisibleTo(window.get()) || !widget->isEnabled())
            continue;
        // A control whose focus goes to another is reached through that one.
        const QWidget* reached = widget->focusProxy() ? widget->focusProxy() : widget;
        EXPECT_TRUE(chain.contains(reached))
            << widget->objectName().toStdString() << " (" << widget->metaObject()->className()
            << ") is out of Tab's reach";
    }
    QStringList order;
    for (const QWidget* control : chain) order << control->objectName();
    EXPECT_EQ(order.mid(0, GetParam().tab_order.size()), GetParam().tab_order)
        << order.join(' ').toStdString();
}

// A dated day off chosen and listed by keys alone: a month on, a day on, Tab to
// "В выходные" and Space.
TEST(DatesByKeys, ADateIsChosenAndListedWithoutTheMouse) {
    Files files;
    files.state.files = {files.directory.path(), ','};
    DatesTariffsWindow window(files.state);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto& calendar = testing::control<QCalendarWidget>(window, "Calendar1");
    calendar.setSelectedDate(QDate(2027, 2, 10));
    QWidget* days = calendar.focusProxy();
    ASSERT_NE(days, nullptr);
    days->setFocus(Qt::TabFocusReason);
    QTest::keyClick(days, Qt::Key_PageDown);
    QTest::keyClick(days, Qt::Key_Right);
    EXPECT_EQ(calendar.selectedDate(), QDate(2027, 3, 11));
    QTest::keyClick(days, Qt::Key_Tab);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), "Command1");
    QTest::keyClick(focused, Qt::Key_Space);
    auto& list = testing::control<QListWidget>(window, "List1");
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), "11.3.2027, чт");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, KeyboardAndNames,
    ::testing::Values(
        WindowCase{"limit",
                   [](Files&) {
                       return std::make_unique<LimitWindow>(
                           1500.0f, 5, ',', [](float, int) { return true; }, "/tmp",
                           core::BillStatus{});
                   },
                   {"Text1", "Combo1", "Text2", "Command1", "Command2"}},
        WindowCase{"archive_export",
                   [](Files& files) {
                       return std::make_unique<ExportWindow>(
                           core::MeterFiles{files.directory.path()},
                           [](QWidget&, const QString&) { return QString(); });
                   },
                   {"Combo1", "Command1", "Command2"}},
        WindowCase{
            "dates_and_tariffs",
            [](Files& files) { return std::make_unique<DatesTariffsWindow>(files.state); },
            {"qt_calendar_calendarview", "Command1", "Command2", "List1", "Command3", "List2",
             "Command4", "List3", "Command5", "Command6", "Command9", "Command7", "Command8"}},
        WindowCase{"settings",
                   [](Files& files) { return std::make_unique<SettingsWindow>(files.state); },
                   {"Text4", "Text5", "Combo1", "Text1_0"}}),
    [](const ::testing::TestParamInfo<WindowCase>& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace movira::ui
