// The About and exit confirmation windows: their layout, the exit choices, the Read Me link.
// The QApplication comes from dialog_application.cpp.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <sys/stat.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "temporary_directory.h"
#include "ui/about_window.h"
#include "ui/exit_question.h"
#include "ui/program_icon.h"
#include "ui/window_look.h"

namespace movira::ui {
namespace {

bool ignore_document(const QUrl&) { return true; }

std::unique_ptr<QDialog> make_window(const std::string& which) {
    if (which == "Form3") return std::make_unique<AboutWindow>("/opt/movira", ignore_document);
    return std::make_unique<ExitQuestion>();
}

enum class Colour { ButtonText, Navy };

struct ControlCase {
    const char* window;
    const char* name;
    const char* caption;
    int left, top, width, height;
    Colour colour;
};

std::ostream& operator<<(std::ostream& out, const ControlCase& c) {
    return out << c.window << "." << c.name;
}

class ControlLayout : public ::testing::TestWithParam<ControlCase> {};

TEST_P(ControlLayout, SitsInItsPlaceWithItsCaptionColourAndFont) {
    const ControlCase& c = GetParam();
    const auto window = make_window(c.window);
    const auto* control = window->findChild<QWidget*>(c.name);
    ASSERT_NE(control, nullptr);

    EXPECT_EQ(control->geometry(), twips_rect(c.left, c.top, c.width, c.height));
    EXPECT_EQ(control->font().family(), "Verdana");
    EXPECT_DOUBLE_EQ(control->font().pointSizeF(), 8.25);
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        EXPECT_EQ(label->text(), QString::fromUtf8(c.caption));
        if (!label->wordWrap()) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        }
        const QColor expected = c.colour == Colour::Navy
                                    ? QColor(0, 0, 128)
                                    : QApplication::palette().color(QPalette::ButtonText);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), expected);
    } else {
        const auto* button = qobject_cast<const QPushButton*>(control);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(c.caption));
    }
}

INSTANTIATE_TEST_SUITE_P(
    AboutAndExit, ControlLayout,
    ::testing::Values(
        ControlCase{"Form3", "Label1", "М о в и р а", 240, 240, 2535, 255, Colour::ButtonText},
        ControlCase{"Form3", "Label2", "Проект Мовира", 3360, 240, 1455, 255, Colour::Navy},
        ControlCase{"Form3", "Label5", "Полное описание программы:", 600, 960, 2655, 255,
                    Colour::ButtonText},
        ControlCase{"Form3", "Label6", "Read Me", 3720, 960, 735, 195, Colour::Navy},
        ControlCase{"Form3", "Label4", "Если вам понравилась программа Мовира,", 600, 1560, 3975,
                    255, Colour::ButtonText},
        ControlCase{"Form3", "Label8", "расскажите о ней знакомым, а замечания", 600, 1800, 3975,
                    255, Colour::ButtonText},
        ControlCase{"Form3", "Label11", "и пожелания оставляйте на сайте проекта:", 600, 2040, 3975,
                    255, Colour::ButtonText},
        ControlCase{"Form3", "Label9", "github.com/movira/movira", 240, 2400, 4575, 255,
                    Colour::Navy},
        ControlCase{"Form3", "Label3", "Версия", 240, 3120, 630, 195, Colour::Navy},
        ControlCase{"Form3", "Label10", MOVIRA_VERSION, 960, 3120, 615, 255, Colour::ButtonText},
        ControlCase{"Form3", "Command1", "OK", 3360, 3000, 1455, 375, Colour::ButtonText},
        ControlCase{"Form4", "Label1", "Вы действительно хотите выйти?", 240, 240, 5415, 255,
                    Colour::Navy},
        ControlCase{"Form4", "Label2",
                    "После выхода из программы подсчет затраченных средств прекратится. Это "
                    "может повлиять на точность результатов.",
                    240, 720, 5415, 495, Colour::ButtonText},
        ControlCase{"Form4", "Command1", "Выход", 240, 1560, 1575, 375, Colour::ButtonText},
        ControlCase{"Form4", "Command3", "Отмена", 2160, 1560, 1575, 375, Colour::ButtonText},
        ControlCase{"Form4", "Command2", "Свернуть", 4080, 1560, 1575, 375, Colour::ButtonText}));

struct WindowCase {
    const char* window;
    const char* title;
    int width, height;
};

std::ostream& operator<<(std::ostream& out, const WindowCase& c) { return out << c.window; }

class WindowFrame : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowFrame, IsAFixedCentredDialogWithOnlyACloseButton) {
    const WindowCase& c = GetParam();
    const auto window = make_window(c.window);

    EXPECT_EQ(window->objectName(), c.window);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title));
    const QSize size(twips_to_pixels(c.width), twips_to_pixels(c.height));
    EXPECT_EQ(window->minimumSize(), size);
    EXPECT_EQ(window->maximumSize(), size);
    EXPECT_EQ(window->font().family(), "Tahoma");

    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window->windowType(), Qt::Dialog);  // a dialog gets no taskbar entry

    window->show();
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // The client area is centred; a frame the desktop adds later may shift it by its margins.
    EXPECT_LE((window->geometry().center() - screen.center()).manhattanLength(), 1);
}

INSTANTIATE_TEST_SUITE_P(AboutAndExit, WindowFrame,
                         ::testing::Values(WindowCase{"Form3", "О программе", 5055, 3495},
                                           WindowCase{"Form4", "Подтверждение", 5895, 2115}));

TEST(AboutWindow, DrawsTheTwoDottedRulesFromTopToBottomOfTheText) {
    const AboutWindow window("/opt/movira", ignore_document);
    for (const auto& [name, x] : {std::pair{"Line1", 240}, std::pair{"Line2", 4800}}) {
        const auto* line = window.findChild<QWidget*>(name);
        ASSERT_NE(line, nullptr) << name;
        const QRect span = twips_rect(x, 720, 0, 2760 - 720);
        EXPECT_EQ(line->geometry(), QRect(span.left(), span.top(), 1, span.height())) << name;
    }
}

TEST(AboutWindow, ReadMeIsAnUnderlinedLinkUnderAPointingHand) {
    const AboutWindow window("/opt/movira", ignore_document);
    const auto* link = window.findChild<QLabel*>("Label6");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
}

struct ReadMeCase {
    const char* app_dir;
    const char* opened_file;
};

class ReadMeLink : public ::testing::TestWithParam<ReadMeCase> {};

TEST_P(ReadMeLink, OneClickHandsTheReadMeFileUrlToTheDesktop) {
    std::vector<QUrl> opened;
    AboutWindow window(GetParam().app_dir, [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    window.show();

    QTest::mouseClick(window.findChild<QLabel*>("Label6"), Qt::LeftButton);

    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].toLocalFile(), QString::fromUtf8(GetParam().opened_file));
}

INSTANTIATE_TEST_SUITE_P(
    Directories, ReadMeLink,
    ::testing::Values(
        ReadMeCase{"/home/ann/.local/lib/movira", "/home/ann/.local/lib/movira/readme.htm"},
        ReadMeCase{"/home/ann/My Programs/Мовира 2", "/home/ann/My Programs/Мовира 2/readme.htm"},
        ReadMeCase{"/tmp/it's \"here\" & $(there)", "/tmp/it's \"here\" & $(there)/readme.htm"},
        ReadMeCase{"/tmp/100%20sure#1", "/tmp/100%20sure#1/readme.htm"},
        ReadMeCase{"", "/readme.htm"}));

// The read-me of a program installed under a prefix, and of one beside its read-me.
TEST(ReadMeUrl, APrefixsBinFolderFindsTheReadMeInTheDocumentsOnlyWhenNoneIsBeside) {
    const testing::TemporaryDirectory prefix;
    ASSERT_EQ(mkdir(prefix.file("bin").c_str(), 0700), 0);
    for (const char* folder : {"share", "share/doc", "share/doc/movira"})
        ASSERT_EQ(mkdir(prefix.file(folder).c_str(), 0700), 0);
    prefix.write_file("share/doc/movira/readme.htm", "<html></html>");

    EXPECT_EQ(readme_url(prefix.file("bin")).toLocalFile().toStdString(),
              prefix.file("share/doc/movira/readme.htm"));

    prefix.write_file("bin/readme.htm", "<html></html>");
    EXPECT_EQ(readme_url(prefix.file("bin")).toLocalFile().toStdString(),
              prefix.file("bin/readme.htm"));
}

TEST(AboutWindow, AnotherMouseButtonOpensNothing) {
    int opened = 0;
    AboutWindow window("/opt/movira", [&](const QUrl&) { return ++opened > 0; });
    window.show();
    QTest::mouseClick(window.findChild<QLabel*>("Label6"), Qt::RightButton);
    EXPECT_EQ(opened, 0);
}

bool no_launcher(const QUrl&) { return false; }

// Where no program of the desktop takes the read-me, the program shows it itself.
TEST(AboutWindow, WithoutALauncherShowsTheReadMesTextInAWindowOfItsOwn) {
    const testing::TemporaryDirectory folder;
    folder.write_file("readme.htm",
                      "<html><body><h1>Мовира</h1><p>Считает <b>минуты</b>.</p></body></html>");
    AboutWindow window(folder.path(), no_launcher);
    window.show();
    QTest::mouseClick(window.findChild<QLabel*>("Label6"), Qt::LeftButton);
    auto* shown = window.findChild<QDialog*>("ReadmeWindow");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowModality(), Qt::WindowModal);  // About stays as it was behind it
    auto* text = shown->findChild<QTextBrowser*>("ReadmeText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(), "Мовира\nСчитает минуты.");
    shown->close();
}

TEST(AboutWindow, AReadMeThatCannotBeReadIsSaidInItsWindow) {
    const testing::TemporaryDirectory folder;
    ASSERT_EQ(mkfifo(folder.file("readme.htm").c_str(), 0600), 0);  // never waited on
    AboutWindow window(folder.path(), no_launcher);
    window.show();
    QTest::mouseClick(window.findChild<QLabel*>("Label6"), Qt::LeftButton);
    auto* text = window.findChild<QTextBrowser*>("ReadmeText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(),
              QString::fromStdString("Не удалось прочитать " + folder.file("readme.htm") +
                                     ": not a regular file."));
}

TEST(AboutWindow, OkClosesTheWindow) {
    AboutWindow window("/opt/movira", ignore_document);
    QTimer::singleShot(0, &window, [&] { window.findChild<QPushButton*>("Command1")->click(); });
    EXPECT_EQ(window.exec(), QDialog::Accepted);
}

// Runs the dialog modally; `act` runs once it is up and active, as the user would act.
int answer_of(ExitQuestion& dialog, const std::function<void()>& act) {
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        act();
    });
    return dialog.exec();
}

QWidget* focused() { return QApplication::focusWidget(); }

struct ButtonCase {
    const char* button;
    int answer;
};

class ExitQuestionButton : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ExitQuestionButton, AnswersItsChoice) {
    ExitQuestion dialog;
    const int answer =
        answer_of(dialog, [&] { dialog.findChild<QPushButton*>(GetParam().button)->click(); });
    EXPECT_EQ(answer, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Choices, ExitQuestionButton,
                         ::testing::Values(ButtonCase{"Command1", ExitQuestion::Exit},
                                           ButtonCase{"Command2", ExitQuestion::Minimize},
                                           ButtonCase{"Command3", ExitQuestion::Cancel}));

TEST(ExitQuestion, EnterRightAfterOpeningHidesTheWindowInsteadOfLeaving) {
    ExitQuestion dialog;
    const int answer = answer_of(dialog, [] {
        ASSERT_NE(focused(), nullptr);
        EXPECT_EQ(focused()->objectName(), "Command2");
        QTest::keyClick(focused(), Qt::Key_Return);
    });
    EXPECT_EQ(answer, ExitQuestion::Minimize);
}

TEST(ExitQuestion, EscapeActsAsCancel) {
    ExitQuestion dialog;
    EXPECT_EQ(answer_of(dialog, [] { QTest::keyClick(focused(), Qt::Key_Escape); }),
              ExitQuestion::Cancel);
}

TEST(ExitQuestion, TheCloseBoxActsAsCancel) {
    ExitQuestion dialog;
    EXPECT_EQ(answer_of(dialog, [&] { dialog.close(); }), ExitQuestion::Cancel);
}

TEST(ExitQuestion, TakesTheFocusBackToMinimizeEachTimeItBecomesActive) {
    ExitQuestion dialog;
    QWidget elsewhere;
    const int answer = answer_of(dialog, [&] {
        dialog.findChild<QPushButton*>("Command1")->setFocus();
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(focused()->objectName(), "Command2");
        dialog.reject();
    });
    EXPECT_EQ(answer, ExitQuestion::Cancel);
}

TEST(ProgramIcon, HoldsADrawnImageForEachTraySize) {
    const QIcon icon = drawn_program_icon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
        // The drawn image itself, not a scaled neighbour.
        const QImage drawn(QStringLiteral(":/icons/movira-%1.png").arg(size), "PNG");
        constexpr QImage::Format premultiplied = QImage::Format_ARGB32_Premultiplied;
        EXPECT_EQ(icon.pixmap(size).toImage().convertToFormat(premultiplied),
                  drawn.convertToFormat(premultiplied))
            << size;
    }
}

TEST(ProgramIcon, AWindowsIconListsTheSizesWindowsAreDrawnAtWithTheSamePictures) {
    const QIcon drawn = drawn_program_icon();
    const QIcon icon = window_icon(drawn);
    EXPECT_EQ(icon.availableSizes(),
              (QList<QSize>{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}}));
    constexpr QImage::Format premultiplied = QImage::Format_ARGB32_Premultiplied;
    for (const int size : {16, 20, 22, 48, 64}) {
        EXPECT_EQ(icon.pixmap(size).toImage().convertToFormat(premultiplied),
                  drawn.pixmap(size).toImage().convertToFormat(premultiplied))
            << size;
    }
    EXPECT_TRUE(window_icon(QIcon()).isNull());
}

TEST(ProgramIcon, ASizeBetweenTheDrawnOnesIsTheNextLargerScaledDown) {
    const QIcon icon = drawn_program_icon();
    EXPECT_EQ(icon.actualSize(QSize(20, 20)), QSize(20, 20));
    EXPECT_EQ(icon.pixmap(20).size(), QSize(20, 20));
    EXPECT_EQ(icon.pixmap(256).size(), QSize(128, 128));
    EXPECT_EQ(icon.actualSize(QSize(256, 256)), QSize(128, 128));
}

}  // namespace
}  // namespace movira::ui
