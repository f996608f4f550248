// The start: the drawn icon at once, then the icon theme's copy and the first-start
// notification once the start is done.
#include <gtest/gtest.h>

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QStringList>

#include <filesystem>

#include "main_window_fixture.h"
#include "ui/program_icon.h"

namespace movira::ui {
namespace {

constexpr QImage::Format premultiplied = QImage::Format_ARGB32_Premultiplied;

QImage picture(const QIcon& icon) {
    return icon.pixmap(22).toImage().convertToFormat(premultiplied);
}

// Intervals under which the start is done at the event loop's first turn.
constexpr TimerIntervals settling_at_once{1000, 60000, 0};

class StartTest : public MainWindowTest {
protected:
    ~StartTest() override {
        QIcon::setThemeName(QString());
        QIcon::setThemeSearchPaths(search_paths_);
    }

    // An icon theme with a 22-pixel copy of the program's icon in a colour of its own.
    QImage install_theme_icon() {
        const std::string apps = folder_.file("icons/movira-test/22x22/apps");
        std::filesystem::create_directories(apps);
        folder_.write_file("icons/movira-test/index.theme",
                           "[Icon Theme]\nName=movira-test\nDirectories=22x22/apps\n\n"
                           "[22x22/apps]\nSize=22\nContext=Applications\nType=Fixed\n");
        QImage image(22, 22, premultiplied);
        image.fill(QColor(0, 160, 80));
        EXPECT_TRUE(image.save(QString::fromStdString(apps + "/io.github.movira.Movira.png")));
        QIcon::setThemeSearchPaths({QString::fromStdString(folder_.file("icons"))});
        QIcon::setThemeName(QStringLiteral("movira-test"));
        return image;
    }

    RunningWindow start(std::vector<std::string> arguments = {"/minsize"}) {
        auto window = make_window(std::move(arguments), settling_at_once);
        finished_ = std::make_unique<QSignalSpy>(window.get(), &MainWindow::start_finished);
        return window;
    }

    void wait_for_the_start() { ASSERT_TRUE(finished_->count() > 0 || finished_->wait()); }

    const QStringList search_paths_ = QIcon::themeSearchPaths();
    std::unique_ptr<QSignalSpy> finished_;
};

TEST_F(StartTest, ShowsTheDrawnIconAtOnceAndTheThemesOnceTheStartIsDone) {
    const QImage themed = install_theme_icon();
    folder_.write_file("tariffs.ini", billed_tariffs);
    const auto window = start();
    EXPECT_TRUE(window->tray().shown());
    EXPECT_EQ(picture(window->tray().icon()), picture(drawn_program_icon()));
    wait_for_the_start();
    EXPECT_EQ(picture(window->tray().icon()), themed);
    window->show();  // built after the start: the window takes the same icon
    EXPECT_EQ(picture(window->windowIcon()), themed);
}

TEST_F(StartTest, AWindowShownAtTheStartTakesTheThemesIconWithTheTray) {
    const QImage themed = install_theme_icon();
    folder_.write_file("tariffs.ini", billed_tariffs);
    const auto window = start({});
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(picture(window->windowIcon()), picture(drawn_program_icon()));
    wait_for_the_start();
    EXPECT_EQ(picture(window->windowIcon()), themed);
    EXPECT_EQ(picture(window->tray().icon()), themed);
}

TEST_F(StartTest, KeepsTheDrawnIconWhereTheThemeHasNone) {
    folder_.write_file("tariffs.ini", billed_tariffs);
    const auto window = start();
    wait_for_the_start();
    EXPECT_EQ(picture(window->tray().icon()), picture(drawn_program_icon()));
}

TEST_F(StartTest, MarksTheThemesIconWhileTheBillIsOverItsLimit) {
    install_theme_icon();
    folder_.write_file("tariffs.ini", std::string(billed_tariffs) + "[limit]\nmonth=10\n");
    folder_.write_file("archive.ini", "[archive]\n1_3_2024=12\n");
    folder_.write_file("config.ini", "[limit]\nperiod=1_3_2024\nwarned=100\n");
    const auto window = start();
    EXPECT_EQ(picture(window->tray().icon()),
              picture(marked_icon(drawn_program_icon(), LimitMark::over)));
    wait_for_the_start();
    const QIcon themed = themed_program_icon();
    ASSERT_FALSE(themed.isNull());
    EXPECT_EQ(picture(window->tray().icon()), picture(marked_icon(themed, LimitMark::over)));
}

TEST_F(StartTest, ABillBackUnderItsLimitBeforeTheWindowWasEverShownShowsThePlainIcon) {
    folder_.write_file("tariffs.ini", std::string(billed_tariffs) + "[limit]\nmonth=10\n");
    folder_.write_file("archive.ini", "[archive]\n1_3_2024=12\n");
    folder_.write_file("config.ini", "[limit]\nperiod=1_3_2024\nwarned=100\n");
    const auto window = start();
    window->show_bill(core::BillStatus{}, core::LimitWarning::none);
    EXPECT_EQ(picture(window->tray().icon()), picture(drawn_program_icon()));
}

TEST_F(StartTest, WithoutABilledNumberSaysSoOnceTheStartIsDoneWithOrWithoutATray) {
    for (const bool tray : {true, false}) {
        SCOPED_TRACE(tray ? "with a tray" : "without one");
        tray_available_ = tray;
        const auto window = start();
        EXPECT_TRUE(shown_notices().empty());  // its text would start fontconfig before the icon
        wait_for_the_start();
        const auto notices = shown_notices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0]->windowTitle(), "Мовира: Мовира ничего не считает");
        EXPECT_EQ(notices[0]->accessibleDescription(),
                  "Пока не задан ни один платный номер, соединения не оплачиваются. Нажмите "
                  "здесь, чтобы задать номера.");
    }
}

TEST_F(StartTest, WithABilledNumberSaysNothing) {
    folder_.write_file("tariffs.ini", billed_tariffs);
    const auto window = start();
    wait_for_the_start();
    EXPECT_TRUE(shown_notices().empty());
}

}  // namespace
}  // namespace movira::ui
