// The window "Номера и праздники": its lists, its refusals, its write and what it shows of
// the links.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "core/meter_files.h"
#include "dialup/ppp_service.h"
#include "meter_rig.h"
#include "other_user.h"
#include "platform/file_group.h"
#include "program/dialup_connections.h"
#include "ui/hand_list_rules.h"
#include "ui/link_status_part.h"
#include "ui/link_status_text.h"
#include "ui/numbers_window.h"

namespace movira::ui {
namespace {

using testing::local_time;

// Fixture with one usable and one unusable entry in each list: "call me" has no digits and 31.2 is
// no day. The comment lines and [tariffs_work] are there because the window does not edit them, so
// a test comparing the whole file also shows that saving leaves them alone.
constexpr char hand_written[] =
    "; my tariffs\n"
    "[phones]\n"
    "i=2\n"
    "1=8-800-555-12-34\n"
    "2=call me\n"
    "[tariffs_work]\n"
    "9=2\n"
    "[holidays]\n"
    "i=2\n"
    "1=07.01\n"
    "2=31.2\n"
    "; the end\n";

// Default group lookup, for tests in which no unreadable file has to be explained by its group.
std::string no_group(const std::string&) { return {}; }

// Gives the rows as one value, so a single comparison checks texts, order and count together.
QStringList items_of(const QListWidget& list) {
    QStringList items;
    for (int row = 0; row < list.count(); ++row) items << list.item(row)->text();
    return items;
}

// Answers the next message box with its text kept; "" when none came.
class MessageCatcher {
public:
    // A message box runs its own event loop inside the click that opened it, and the zero timer
    // fires in that loop. So a catcher has to be made before the click, must live until the timer
    // has fired, and answers one box only: a second box needs a second catcher.
    MessageCatcher() {
        QTimer::singleShot(0, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                // Ends the box's loop, which lets the click under test return; without it the test
                // would hang there.
                box->accept();
            }
        });
    }
    QString text;
};

class NumbersWindowTest : public ::testing::Test {
protected:
    // Loads the files first, so the window starts from what the test has just written; a test has
    // to put its tariffs.ini in place before calling this. The window works on the rig's own state
    // and meter, so it must be gone before the rig is.
    std::unique_ptr<NumbersWindow> open(GroupLookup group_of = no_group) {
        rig_.load_files();
        return std::make_unique<NumbersWindow>(rig_.state, rig_.meter, std::move(group_of));
    }

    // Looks a child up by object name and type; the window keeps ownership. A missing one is
    // recorded as a failure and null is still returned, since gtest's ASSERT macros cannot be used
    // in a function that returns a value.
    template <typename Control = QWidget>
    static Control* control(NumbersWindow& window, const char* name) {
        auto* found = window.findChild<Control*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Sends a real mouse press and release, so a disabled button stays deaf to it as it would to a
    // user.
    static void click(NumbersWindow& window, const char* button) {
        QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
    }

    // Clears first, so that the number replaces whatever an earlier step left in the box.
    static void type_number(NumbersWindow& window, const char* number) {
        auto* box = control<QLineEdit>(window, "Text1");
        box->clear();
        // As a paste would: key clicks cannot carry Cyrillic letters.
        box->insert(QString::fromUtf8(number));
    }

    // Reads the disk and not the state, so tests can tell what was saved from what is merely in
    // force.
    std::string file() const { return rig_.directory.read_file("tariffs.ini"); }

    // The clock starts at 9:00 on 5 March 2024. The years on the calendar buttons follow from it,
    // and 9 o'clock is the hour for which the tariff files here give 9=2, hence the sums of 2 in
    // the link tests.
    testing::MeterRig rig_{local_time(2024, 3, 5, 9)};
};

TEST_F(NumbersWindowTest, ShowsTheEntriesAsWrittenWithTheirDigitsAndTheIgnoredOnes) {
    rig_.directory.write_file("tariffs.ini", hand_written);
    const auto window = open();
    EXPECT_EQ(window->windowTitle(), "Номера и праздники");
    // Each row keeps the user's spelling and adds how the program reads it. An unusable entry is
    // shown with the reason instead of being dropped, so the user can find and mend it.
    EXPECT_EQ(items_of(*control<QListWidget>(*window, "List1")),
              (QStringList{"8-800-555-12-34 → 88005551234", "call me — нет цифр, не учитывается"}));
    // Dates are day first: 07.01 is 7 January.
    EXPECT_EQ(items_of(*control<QListWidget>(*window, "List2")),
              (QStringList{"07.01 — 7 января", "31.2 — нет такого дня, не учитывается"}));
}

// Edits stay in the window until Command8, which both writes the file and renews the state; the
// test checks the two separately.
TEST_F(NumbersWindowTest, OkWritesWhatTheUserLeftKeepsTheRestAndPutsItInForce) {
    rig_.directory.write_file("tariffs.ini", hand_written);
    const auto window = open();
    type_number(*window, "0-555-66-77");
    click(*window, "Command1");  // Добавить
    // Command2 changes the selected row, so the row is chosen just before it.
    control<QListWidget>(*window, "List1")->setCurrentRow(0);
    type_number(*window, "8 (800) 555-12-35");
    click(*window, "Command2");                                 // Изменить
    // Month before day, because a change of month refills Combo2. Both indexes count from zero.
    control<QComboBox>(*window, "Combo1")->setCurrentIndex(4);  // мая
    control<QComboBox>(*window, "Combo2")->setCurrentIndex(8);  // 9
    click(*window, "Command4");
    click(*window, "Command8");  // ОК

    EXPECT_EQ(window->result(), QDialog::Accepted);
    // Phones keep their places and a new one goes last, while holidays are put in date order with
    // impossible days at the end. So 9.5 takes number 2 and 31.2 moves from 2 to 3. Both i= counts
    // grow from 2 to 3, and entries not touched keep their spelling, as 07.01 does.
    EXPECT_EQ(file(),
              "; my tariffs\n"
              "[phones]\n"
              "i=3\n"
              "1=8 (800) 555-12-35\n"
              "2=call me\n"
              "3=0-555-66-77\n"
              "[tariffs_work]\n"
              "9=2\n"
              "[holidays]\n"
              "i=3\n"
              "1=07.01\n"
              "2=9.5\n"
              "3=31.2\n"
              "; the end\n");
    // The state holds one element for each line of the file, usable or not: "call me" becomes an
    // empty string and 31.2 becomes {0, 0}, so positions still match the file.
    EXPECT_EQ(rig_.state.phones, (std::vector<std::string>{"88005551235", "", "05556677"}));
    EXPECT_EQ(rig_.state.calendar.holidays,
              (std::vector<storage::DayMonth>{{7, 1}, {9, 5}, {0, 0}}));
}

TEST_F(NumbersWindowTest, RemovingTheIgnoredEntriesTakesThemOutOfTheFile) {
    rig_.directory.write_file("tariffs.ini", hand_written);
    const auto window = open();
    control<QListWidget>(*window, "List1")->setCurrentRow(1);
    click(*window, "Command3");
    control<QListWidget>(*window, "List2")->setCurrentRow(1);
    click(*window, "Command5");
    click(*window, "Command8");
    // Reads the lists back from the files, which shows that the entries left the file and not only
    // the window. What remains is still spelled as the user wrote it.
    const core::HandLists lists = core::read_hand_lists(rig_.state.files);
    EXPECT_EQ(lists.phones, (std::vector<std::string>{"8-800-555-12-34"}));
    EXPECT_EQ(lists.holidays, (std::vector<std::string>{"07.01"}));
}

// One number that must be refused. The name becomes part of the gtest test name, so it may hold
// only letters and digits; told is the whole message, compared exactly.
struct RefusalCase {
    const char* name;
    const char* typed;
    const char* told;
};

// Lets gtest print the case by name instead of as raw bytes. It has to stay in the namespace of
// RefusalCase to be found.
std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }

class RefusalTest : public NumbersWindowTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, RefusesWithAMessageThatSaysWhy) {
    rig_.directory.write_file("tariffs.ini", hand_written);
    const auto window = open();
    type_number(*window, GetParam().typed);
    // Must stand before the click: the click returns only after the box has been answered.
    const MessageCatcher message;
    click(*window, "Command1");
    EXPECT_EQ(message.text.toStdString(), GetParam().told);
    // Still the two entries of the fixture: a refused number leaves no row behind.
    EXPECT_EQ(control<QListWidget>(*window, "List1")->count(), 2);
}

// The third case is compared by digits, not by spelling: "8 800 5551234" and "8-800-555-12-34"
// both come to 88005551234, and the message quotes the entry already in the list as it is written
// there.
INSTANTIATE_TEST_SUITE_P(
    NumbersWindow, RefusalTest,
    ::testing::Values(
        RefusalCase{"NoDigit", "провайдер",
                    "В номере «провайдер» нет ни одной цифры: он не совпал бы ни с одним "
                    "набранным номером."},
        RefusalCase{"Empty", "",
                    "В номере «(пусто)» нет ни одной цифры: он не совпал бы ни "
                    "с одним набранным номером."},
        RefusalCase{"SameDigitsOtherwiseWritten", "8 800 5551234",
                    "Цифры 88005551234 уже есть в списке: «8-800-555-12-34»."}),
    [](const ::testing::TestParamInfo<RefusalCase>& c) { return std::string(c.param.name); });

// The search for duplicates has to leave out the row being changed. Otherwise 88005551234 would
// collide with its own old spelling and an entry could never be rewritten.
TEST_F(NumbersWindowTest, AnEntryMayBeChangedIntoItselfWrittenOtherwise) {
    rig_.directory.write_file("tariffs.ini", hand_written);
    const auto window = open();
    control<QListWidget>(*window, "List1")->setCurrentRow(0);
    type_number(*window, "88005551234");
    click(*window, "Command2");
    EXPECT_EQ(control<QListWidget>(*window, "List1")->item(0)->text(), "88005551234 → 88005551234");
}

TEST_F(NumbersWindowTest, ADuplicateHolidayIsRefusedAndTheRussianOnesAddOnlyWhatIsMissing) {
    rig_.directory.write_file("tariffs.ini", hand_written);
    const auto window = open();
    // Indexes 0 and 6 give 7.1, which differs from "07.01" as text but is the same day, so the
    // comparison has to be made on dates.
    control<QComboBox>(*window, "Combo1")->setCurrentIndex(0);
    control<QComboBox>(*window, "Combo2")->setCurrentIndex(6);  // 7 января, as "07.01"
    const MessageCatcher message;
    click(*window, "Command4");
    EXPECT_EQ(message.text, "7.1 — 7 января уже есть в списке.");

    click(*window, "Command6");
    click(*window, "Command6");  // twice: nothing more the second time
    const auto& list = *control<QListWidget>(*window, "List2");
    // 07.01 and 31.2 stay; the thirteen others of the fourteen days are added once, in the
    // order of the year, and what is no day stays last.
    EXPECT_EQ(list.count(), 2 + 13);
    // Fifteen rows, 0 to 14. The days from 1 to 6 January fill rows 0 to 5, so the user's own
    // 07.01 lands in row 6 with its spelling kept; 8 January is row 7 and 23 February row 8.
    EXPECT_EQ(list.item(0)->text(), "1.1 — 1 января");
    EXPECT_EQ(list.item(6)->text(), "07.01 — 7 января");
    EXPECT_EQ(list.item(8)->text(), "23.2 — 23 февраля");
    EXPECT_EQ(list.item(13)->text(), "4.11 — 4 ноября");
    EXPECT_EQ(list.item(14)->text(), "31.2 — нет такого дня, не учитывается");
}

TEST_F(NumbersWindowTest, RussiasCalendarOfThisYearAndTheNextIsOneClickEach) {
    rig_.directory.write_file("tariffs.ini", hand_written);
    const auto window = open();  // on 5 March 2024
    EXPECT_EQ(control<QPushButton>(*window, "Command11")->text(), "Календарь 2024");
    EXPECT_EQ(control<QPushButton>(*window, "Command12")->text(), "Календарь 2025");
    {
        // The inner scope limits this catcher to one click; the second click below gets a fresh
        // one.
        const MessageCatcher message;
        click(*window, "Command12");
        EXPECT_EQ(message.text, "В tariffs.ini добавлено — 2025: 19 дней отдыха, 1 рабочий день.");
    }
    // No ОК has been pressed yet: unlike the two lists, a year's calendar goes into the file and
    // into force at the click itself.
    EXPECT_EQ(rig_.state.calendar.days_off.size(), 19u);
    EXPECT_EQ(rig_.state.calendar.work_days, (std::vector<storage::DatedDay>{{1, 11, 2025}}));
    const std::string written = file();
    EXPECT_NE(written.find("[days_off]\ni=19\n1=1.1.2025\n"), std::string::npos);
    {
        const MessageCatcher message;
        click(*window, "Command12");
        EXPECT_EQ(message.text, "2025: нового нет, все дни уже в списках.");
    }
    // A repeated click finds every day already there and must leave the file exactly as it was.
    EXPECT_EQ(file(), written);
    // The every-year holidays are the window's to write, on "ОК".
    EXPECT_EQ(items_of(*control<QListWidget>(*window, "List2")).size(), 2);
}

// Needs a rig of its own, because the fixture's clock stands in 2024. At the end of 2026 this
// year's button still works, while next year's is disabled and says why in its tooltip.
TEST(NumbersWindowYears, AYearWhoseCalendarIsNotCarriedCannotBeChosen) {
    testing::MeterRig rig(local_time(2026, 12, 30, 9));
    rig.load_files();
    NumbersWindow window(rig.state, rig.meter, no_group);
    auto* next = window.findChild<QPushButton*>("Command12");
    // Stops the test here, since the pointer is used on the lines below.
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->text(), "Календарь 2027");
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(next->toolTip(), "Календаря России на 2027 год в программе нет.");
    EXPECT_TRUE(window.findChild<QPushButton*>("Command11")->isEnabled());
}

TEST_F(NumbersWindowTest, TheDayListHoldsOnlyTheDaysOfTheChosenMonth) {
    const auto window = open();
    auto* months = control<QComboBox>(*window, "Combo1");
    auto* days = control<QComboBox>(*window, "Combo2");
    EXPECT_EQ(months->count(), 12);
    // Pairs of a zero-based month index and the number of days offered: {1, 29} is February. The
    // failure text adds one to show the calendar month.
    const std::pair<int, int> lengths[] = {{0, 31}, {1, 29}, {3, 30}, {11, 31}};
    for (const auto& [month, length] : lengths) {
        months->setCurrentIndex(month);
        EXPECT_EQ(days->count(), length) << month + 1;
    }
    // A chosen 31st becomes the last day of a shorter month.
    months->setCurrentIndex(0);
    // Index 30 is the 31st; with February chosen next, the selection must fall back to 29 instead
    // of being lost.
    days->setCurrentIndex(30);
    months->setCurrentIndex(1);
    EXPECT_EQ(days->currentText(), "29");
}

TEST_F(NumbersWindowTest, CancelAndTheCloseBoxWriteNothing) {
    rig_.directory.write_file("tariffs.ini", hand_written);
    // Each way starts from a newly opened window with a number added but not saved. A new QDialog
    // already has Rejected as its result, so it is the unchanged file and phone list that prove
    // the edit was thrown away.
    for (const char* way : {"Command9", "close"}) {
        const auto window = open();
        type_number(*window, "5551234");
        click(*window, "Command1");
        if (std::string(way) == "close") window->close();
        else click(*window, way);
        EXPECT_EQ(window->result(), QDialog::Rejected) << way;
        EXPECT_EQ(file(), hand_written) << way;
        EXPECT_EQ(rig_.state.phones, (std::vector<std::string>{"88005551234", ""})) << way;
    }
}

TEST_F(NumbersWindowTest, EnterInTheNumberBoxAddsItAndEnterElsewhereIsOk) {
    rig_.directory.write_file("tariffs.ini", hand_written);
    const auto window = open();
    // Shown, because the test goes on to check that Enter in the number box leaves the window
    // open, and because focus needs a visible window.
    window->show();
    type_number(*window, "5551234");
    QTest::keyClick(control<QLineEdit>(*window, "Text1"), Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
    // The first Enter only adds to the list in the window; nothing is saved yet.
    EXPECT_EQ(file(), hand_written);
    QListWidget* list = control<QListWidget>(*window, "List2");
    list->setFocus();
    // Enter in a list ends the dialog as ОК does. The saved phones include 5551234, which also
    // proves that the first Enter had added it.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(rig_.state.phones, (std::vector<std::string>{"88005551234", "", "5551234"}));
}

// The failure is arranged in two ways, because permission bits on a directory do not hold root
// back.
TEST_F(NumbersWindowTest, AFailedWriteIsToldAndKeepsTheFileAndTheOldLists) {
    rig_.directory.write_file("tariffs.ini", hand_written);
    if (::geteuid() == 0) {
        // Root writes anywhere, but never through a link into another user's file.
        rig_.directory.write_file("theirs.ini", hand_written);
        ASSERT_EQ(::chown(rig_.directory.file("theirs.ini").c_str(), 65534, 65534), 0);
        // The old file has to go first: a symlink cannot be created over an existing name. Loading
        // and the later file() both follow the link, so they see the same text as in the other
        // branch.
        std::filesystem::remove(rig_.directory.file("tariffs.ini"));
        std::filesystem::create_symlink(rig_.directory.file("theirs.ini"),
                                        rig_.directory.file("tariffs.ini"));
    } else {
        // Without write permission on the directory no file can be created or renamed in it.
        ASSERT_EQ(::chmod(rig_.directory.path().c_str(), 0555), 0);
    }
    const auto window = open();
    type_number(*window, "5551234");
    click(*window, "Command1");
    const MessageCatcher message;
    // The directory gets its permissions back right after this click, ahead of the checks, so that
    // its contents can be removed again whatever they find.
    click(*window, "Command8");
    ::chmod(rig_.directory.path().c_str(), 0700);

    EXPECT_TRUE(message.text.startsWith("Не удалось записать")) << message.text.toStdString();
    // The dialog must not end as accepted when the write failed, or the user would take the edit
    // for saved.
    EXPECT_TRUE(window->isVisible() || window->result() != QDialog::Accepted);
    EXPECT_EQ(file(), hand_written);
    EXPECT_EQ(rig_.state.phones, (std::vector<std::string>{"88005551234", ""}));
}

// --- What the program sees ----------------------------------------------------------------

TEST_F(NumbersWindowTest, WithoutAnyLinkSinceTheStartItSaysSo) {
    const auto window = open();
    EXPECT_EQ(control<QLabel>(*window, "Label1")->text(),
              "С начала работы программы номер не набирался.");
    // Command7 offers a number or link to bill, and before the first link there is none.
    EXPECT_FALSE(control<QPushButton>(*window, "Command7")->isEnabled());
    EXPECT_EQ(control<QLabel>(*window, "Label3")->text(), "Ни одно соединение не установлено.");
}

// Four links cover the four outcomes: a listed number is billed, an unlisted one is free, an
// unreadable file is named with its group, and a link with no number in its settings says so.
TEST_F(NumbersWindowTest, ShowsEachLinkUpBilledOrNotOrWhyItsNumberIsUnknown) {
    rig_.directory.write_file("tariffs.ini", "[phones]\ni=1\n1=5551234\n[tariffs_work]\n9=2\n");
    // The phone list has to be loaded before the clock moves, since the meter judges the links by
    // it.
    rig_.load_files();
    rig_.connections.add_entry("work", "5551234");
    rig_.connections.add_entry("home", "0987");
    rig_.connections.add_unreadable_entry("secret", {"/etc/chatscripts/secret", EACCES});
    rig_.connections.add_unreadable_entry("empty", {});
    for (const char* link : {"work", "home", "secret", "empty"}) rig_.connections.connect(link);
    // One step of the clock lets the meter notice the links before the window is built.
    rig_.advance_seconds(1);
    // The lookup answers "dip" for whatever it is asked, so the expected text does not depend on
    // the groups of the machine.
    const auto window = std::make_unique<NumbersWindow>(rig_.state, rig_.meter,
                                                        [](const std::string&) { return "dip"; });
    EXPECT_EQ(control<QLabel>(*window, "Label3")->text(),
              "«work»: 5551234 — платный\n"
              "«home»: 0987 — бесплатный\n"
              "«secret»: номер не прочитан — нет прав на чтение файла /etc/chatscripts/secret. "
              "Его может читать программа пользователя из группы «dip»: добавьте себя в эту "
              "группу и войдите в систему заново.\n"
              "«empty»: номер не прочитан — в настройках соединения не найден номер.");
    // A link up without a number comes first: only here can it be billed, by its name. One
    // whose number could not be read is not offered: its file is what wants mending.
    EXPECT_EQ(control<QLabel>(*window, "Label1")->text(), "Соединение без номера: «empty»");
    EXPECT_EQ(control<QLabel>(*window, "Label2")->text(), "Оно бесплатное.");
    EXPECT_TRUE(control<QPushButton>(*window, "Command7")->isEnabled());
    rig_.connections.drop("empty");
    rig_.advance_seconds(1);
    // The labels and the button are brought up to date by hand here, without waiting for the
    // window to do it.
    window->findChild<LinkStatusPart*>()->refresh();
    EXPECT_EQ(control<QLabel>(*window, "Label1")->text(),
              "Последний набранный номер: 0987 («home»)");
    EXPECT_EQ(control<QLabel>(*window, "Label2")->text(), "Сейчас оплачиваемого соединения нет.");

    // The free number joins the list with one button, and is charged once ОК puts it in force.
    ASSERT_TRUE(control<QPushButton>(*window, "Command7")->isEnabled());
    click(*window, "Command7");
    EXPECT_EQ(control<QListWidget>(*window, "List1")->item(1)->text(), "0987 → 0987");
    // Listed now, it cannot be added again; taken out of the list, it can.
    EXPECT_FALSE(control<QPushButton>(*window, "Command7")->isEnabled());
    // Row 0 is 5551234 from the file; row 1 is the 0987 just added.
    control<QListWidget>(*window, "List1")->setCurrentRow(1);
    click(*window, "Command3");
    window->findChild<LinkStatusPart*>()->refresh();
    EXPECT_TRUE(control<QPushButton>(*window, "Command7")->isEnabled());
    click(*window, "Command7");
    click(*window, "Command8");
    rig_.connections.drop("work");
    rig_.advance_seconds(1);  // the call on "work" ends
    rig_.advance_seconds(1);  // and "home" is a new billed call
    // One charge at 2, for the call on "home" alone: the sum starts afresh with the new call and
    // does not go on from that of "work".
    EXPECT_FLOAT_EQ(rig_.state.counters.sum_connection, 2);
}

TEST_F(NumbersWindowTest, ALinkIsShownByItsTextAndAnApnOnlyLinkIsFreeAndNotCharged) {
    rig_.directory.write_file("tariffs.ini", "[phones]\ni=1\n1=84951234567\n[tariffs_work]\n9=2\n");
    rig_.load_files();
    rig_.connections.add_entry("МТС", "", "internet.mts.ru");
    // The second value is the number compared with the phone list, the third the text shown to the
    // user. So this link is found by 84951234567 but displayed with its brackets and dashes.
    rig_.connections.add_entry("Офис", "84951234567", "8 (495) 123-45-67");
    for (const char* link : {"МТС", "Офис"}) rig_.connections.connect(link);
    rig_.advance_seconds(1);
    const auto window = std::make_unique<NumbersWindow>(rig_.state, rig_.meter, no_group);
    EXPECT_EQ(control<QLabel>(*window, "Label3")->text(),
              "«МТС»: internet.mts.ru — бесплатный\n"
              "«Офис»: 8 (495) 123-45-67 — платный");
    EXPECT_EQ(control<QLabel>(*window, "Label1")->text(),
              "Соединение без номера: «МТС» (internet.mts.ru)");
    // With both links up, the 2 comes from the listed number only.
    EXPECT_FLOAT_EQ(rig_.state.counters.sum_connection, 2);

    // The APN-only link left alone is not charged.
    rig_.connections.drop("Офис");
    rig_.advance_seconds(1);
    window->findChild<LinkStatusPart*>()->refresh();
    EXPECT_EQ(control<QLabel>(*window, "Label3")->text(), "«МТС»: internet.mts.ru — бесплатный");
    // With only a free link left the meter behaves as if offline: the charge timer stands still
    // and the state says so.
    EXPECT_FALSE(rig_.charge_timer.running());
    EXPECT_TRUE(rig_.state.was_offline);
}

// NetworkManager lets a connection's name begin with a blank, which the file would not give back.
TEST_F(NumbersWindowTest, ALinkNameTheFileCannotKeepIsToldAndStaysFree) {
    rig_.directory.write_file("tariffs.ini", hand_written);
    rig_.load_files();
    rig_.connections.add_entry(" МТС", "", "internet.mts.ru");
    rig_.connections.connect(" МТС");
    rig_.advance_seconds(1);
    const auto window = open();
    const MessageCatcher message;
    click(*window, "Command7");
    EXPECT_TRUE(message.text.startsWith("Не удалось записать имя соединения « МТС»"))
        << message.text.toStdString();
    EXPECT_EQ(file(), hand_written);
    EXPECT_TRUE(rig_.state.billed_links.empty());
    EXPECT_EQ(control<QLabel>(*window, "Label2")->text(), "Оно бесплатное.");
}

TEST_F(NumbersWindowTest, TheChargedNumberIsSaidToBeCharged) {
    // No tariff is given here: being in the phone list is enough for the number to be called
    // charged.
    rig_.directory.write_file("tariffs.ini", "[phones]\ni=1\n1=5551234\n");
    rig_.load_files();
    rig_.connections.add_entry("work", "5551234");
    rig_.connections.connect("work");
    rig_.advance_seconds(1);
    const auto window = std::make_unique<NumbersWindow>(rig_.state, rig_.meter, no_group);
    EXPECT_EQ(control<QLabel>(*window, "Label2")->text(), "Сейчас он оплачивается.");
}

// Debian's ppp keeps the chat scripts in a folder of the group dip, mode 2750, each script
// 0640: a user outside the group, whose pppd link is up, is told which file and which group.
// The real dial-up service reads a copy of such a tree as that user.
TEST(LinkStatusAsAnotherUser, AChatScriptTheUserMayNotReadNamesTheFileAndItsGroup) {
    const auto account = testing::unprivileged_account();
    if (!account) GTEST_SKIP() << "no user outside the group can be had here";
    const group* dip = ::getgrnam("dip");
    // The group is created where the machine has none, so the test does not depend on ppp being
    // installed.
    if (!dip) {
        ASSERT_EQ(std::system("groupadd --system dip"), 0);
        dip = ::getgrnam("dip");
    }
    ASSERT_NE(dip, nullptr);
    // Copied out at once, because getgrnam returns storage that a later group lookup may
    // overwrite.
    const gid_t dip_group = dip->gr_gid;

    const testing::TemporaryDirectory root;
    // Works on a copy, so the owners and modes below never touch the fixture itself.
    std::filesystem::copy(MOVIRA_FIXTURES "/e2e/dialup", root.path(),
                          std::filesystem::copy_options::recursive);
    const std::string scripts = root.file("etc/chatscripts");
    const std::string script = scripts + "/provider";
    // The other user has to be able to enter the root; otherwise reading would fail before it got
    // to the chat scripts, and for another reason.
    ASSERT_EQ(::chmod(root.path().c_str(), 0755), 0);
    ASSERT_EQ(::chown(scripts.c_str(), 0, dip_group), 0);
    // Others get no rights on the folder, so the user can neither list it nor reach the script
    // inside.
    ASSERT_EQ(::chmod(scripts.c_str(), 02750), 0);
    ASSERT_EQ(::chown(script.c_str(), 0, dip_group), 0);
    ASSERT_EQ(::chmod(script.c_str(), 0640), 0);

    // Everything that opens files is created inside the lambda, so that it is done with the other
    // user's rights. Only text comes back, and the checks are made outside.
    const auto lines = testing::text_as(*account, [&] {
        dialup::PppService service(root.path(), dialup::Watching::every_listing);
        DialupConnections connections(service);
        std::string said;
        for (const std::string& entry : connections.list_active_connections()) {
            const core::SeenLink link{entry,
                                      connections.entry_phone_number(entry),
                                      connections.number_problem(entry),
                                      connections.entry_number_text(entry),
                                      {}};
            // The real group lookup, not a stub as in the tests above, and it also runs as the
            // other user. He may not look at the script behind its closed folder, so "dip" has to
            // be found without that.
            said += link_status_line(link, false, &platform::owning_group).toStdString() + "\n";
        }
        return said;
    });
    ASSERT_TRUE(lines.has_value());
    // The message gives the full path inside the temporary copy, the one the service was really
    // refused.
    EXPECT_EQ(*lines, "«provider»: номер не прочитан — нет прав на чтение файла " + script +
                          ". Его может читать программа пользователя из группы «dip»: добавьте "
                          "себя в эту группу и войдите в систему заново.\n");
}

}  // namespace
}  // namespace movira::ui
