// The export of the archive: the years offered, the file written, what the window says.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "dialog_test_support.h"
#include "ui/export_window.h"

namespace movira::ui {
namespace {

TEST(ExportWindow, WritesTheChosenYearAndSaysWhatItSkipped) {
    const testing::ProgramDirectory folder;
    folder.write("archive.ini", "[archive]\n5_3_2024=1,5\n31_4_2024=2\n7_1_2023=3\n");
    QString offered;
    ExportWindow dialog(core::MeterFiles{folder.path()}, [&](QWidget&, const QString& suggested) {
        offered = suggested;
        return QString::fromStdString(folder.path() + "/out.csv");
    });
    auto& years = testing::control<QComboBox>(dialog, "Combo1");
    ASSERT_EQ(years.count(), 3);  // the whole archive, 2024, 2023
    years.setCurrentIndex(1);
    QString said;
    QTimer::singleShot(0, [&] {
        auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(message, nullptr);
        said = message->text();
        message->accept();
    });
    testing::control<QPushButton>(dialog, "Command1").click();
    EXPECT_EQ(offered, "movira-archive-2024.csv");
    EXPECT_EQ(folder.read("out.csv"), "date,amount\n2024-03-05,1.50\n");
    EXPECT_EQ(said, "Записано дней: 1.\nПропущено записей, в которых нет настоящей даты: 1.");
}

}  // namespace
}  // namespace movira::ui
