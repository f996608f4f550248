// The main window without a mouse and with a screen reader: its name, the amounts said with
// their captions, the links by keyboard and by their action, the order of Tab.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialog_test_support.h"
#include "main_window_fixture.h"
#include "ui/about_window.h"
#include "ui/archive_window.h"

namespace movira::ui {
namespace {

TEST_F(MainWindowTest, IsNamedForAssistiveToolsByItsTitle) {
    const auto window = make_window();
    EXPECT_EQ(window->objectName(), "Form1");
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

TEST_P(LinkKeysTest, TheLinkTakesTheFocusByTabAndOpensByEnterAndAfterItsAction) {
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
    // The action returns before the window opens, which comes at the event loop's next turn.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(opened_by([] { QCoreApplication::processEvents(); }, GetParam().opens));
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

}  // namespace
}  // namespace movira::ui
