// Where the controls of the settings and archive windows stand, what they say, how they look.
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include "core/meter_state.h"
#include "dialog_test_support.h"
#include "ui/archive_window.h"
#include "ui/settings_window.h"
#include "ui/window_look.h"

namespace movira::ui {
namespace {

using testing::FixedClock;
using testing::ProgramDirectory;

enum class Window { settings, archive };

// Colours the layouts give by value; anything else shows the button-text colour.
const QColor button_text;
const QColor navy(0, 0, 128);
const QColor blue(0, 0, 192);

struct Placed {
    Window window;
    const char* name;
    const char* parent;  // "Frame1", or the window itself: "Form2", "Form5"
    int left, top, width, height;
    const char* caption = nullptr;  // nullptr: not checked
    Qt::Alignment alignment = {};   // none: not checked
    QColor colour = button_text;
};

std::ostream& operator<<(std::ostream& out, const Placed& placed) { return out << placed.name; }

class TwoWindows : public ::testing::Test {
protected:
    ProgramDirectory directory;
    core::MeterState state = [this] {
        core::MeterState s;
        s.files = {directory.path(), ','};
        return s;
    }();
    // August 2005 starts on a Monday: none of the rows checked below is a weekend's, which
    // the archive marks in its own colour.
    FixedClock clock{{2005, 8, 1, 12, 0, 0, 2}};
    SettingsWindow settings{state};
    ArchiveWindow archive{state, clock};

    const QWidget& window(Window which) const {
        return which == Window::settings ? static_cast<const QWidget&>(settings) : archive;
    }
};

class ControlPlace : public TwoWindows, public ::testing::WithParamInterface<Placed> {};

QString caption_of(const QWidget& control) {
    if (auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
    return qobject_cast<const QLineEdit*>(&control)->text();
}

Qt::Alignment alignment_of(const QWidget& control) {
    if (auto* label = qobject_cast<const QLabel*>(&control)) return label->alignment();
    return qobject_cast<const QLineEdit*>(&control)->alignment();
}

TEST_P(ControlPlace, StandsWhereTheLayoutPutsIt) {
    const Placed& p = GetParam();
    const QWidget& control = testing::control(window(p.window), QString::fromLatin1(p.name));
    EXPECT_EQ(control.geometry(), twips_rect(p.left, p.top, p.width, p.height));
    const QWidget* parent = control.parentWidget();
    EXPECT_EQ(parent->objectName(), QString::fromLatin1(p.parent));
    if (p.caption) {
        EXPECT_EQ(caption_of(control).toStdString(), p.caption);
    }
    if (p.alignment) {
        EXPECT_EQ(alignment_of(control) & Qt::AlignHorizontal_Mask, p.alignment);
    }
    if (auto* label = qobject_cast<const QLabel*>(&control)) {
        const QColor expected =
            p.colour.isValid() ? p.colour : window(p.window).palette().color(QPalette::ButtonText);
        EXPECT_EQ(label->palette().color(label->foregroundRole()), expected);
    }
    EXPECT_EQ(control.font().family(), "Verdana");
}

constexpr auto S = Window::settings;
constexpr auto A = Window::archive;
constexpr Qt::Alignment left = Qt::AlignLeft;
constexpr Qt::Alignment right = Qt::AlignRight;

INSTANTIATE_TEST_SUITE_P(
    SettingsWindow, ControlPlace,
    ::testing::Values(Placed{S, "Frame1", "Form2", 120, 120, 6855, 6255},
                      Placed{S, "Combo1", "Frame1", 3720, 375, 2775, 315},
                      // Hour 0: left column, first row, the narrower range caption.
                      Placed{S, "Label1_0", "Frame1", 240, 840, 1095, 255, "0:00 - 1:00", left},
                      Placed{S, "Label18_0", "Frame1", 240, 840, 1215, 255, "0:00", left, navy},
                      Placed{S, "Text1_0", "Frame1", 1560, 840, 855, 285, nullptr, right},
                      Placed{S, "Label13_0", "Frame1", 2520, 840, 735, 255, "р/мин", left},
                      // Hour 9: the range reaches a two-digit hour.
                      Placed{S, "Label10_0", "Frame1", 240, 4080, 1215, 255, "9:00 - 10:00"},
                      // Hour 11: left column, last row.
                      Placed{S, "Label12_0", "Frame1", 240, 4800, 1215, 255, "11:00 - 12:00", left},
                      Placed{S, "Label18_11", "Frame1", 240, 4800, 1215, 255, "11:00", left, navy},
                      Placed{S, "Text1_11", "Frame1", 1560, 4800, 855, 285},
                      Placed{S, "Label13_11", "Frame1", 2520, 4800, 735, 255, "р/мин"},
                      // Hour 12: right column, first row.
                      Placed{S, "Label1_1", "Frame1", 3720, 840, 1215, 255, "12:00 - 13:00", left},
                      Placed{S, "Label18_12", "Frame1", 3720, 840, 1215, 255, "12:00", left, navy},
                      Placed{S, "Text1_12", "Frame1", 5040, 840, 855, 285, nullptr, right},
                      Placed{S, "Label13_12", "Frame1", 6000, 840, 735, 255, "р/мин"},
                      // Hour 23: right column, last row; the range ends at 0.
                      Placed{S, "Label12_1", "Frame1", 3720, 4800, 1215, 255, "23:00 - 0:00", left},
                      Placed{S, "Label18_23", "Frame1", 3720, 4800, 1215, 255, "23:00", left, navy},
                      Placed{S, "Text1_23", "Frame1", 5040, 4800, 855, 285},
                      Placed{S, "Label13_23", "Frame1", 6000, 4800, 735, 255, "р/мин", left},
                      Placed{S, "Label15", "Frame1", 1440, 5400, 3375, 255,
                             "Процент от начисленной суммы:", right},
                      Placed{S, "Text2", "Frame1", 5040, 5400, 855, 285, nullptr, right},
                      Placed{S, "Label14", "Frame1", 6000, 5400, 255, 255, "%", left},
                      Placed{S, "Label17", "Frame1", 1440, 5760, 3375, 255,
                             "Тариф за местную телефонную сеть:", right},
                      Placed{S, "Text3", "Frame1", 5040, 5760, 855, 285, nullptr, right},
                      Placed{S, "Label16", "Frame1", 6000, 5760, 615, 255, "р/мин", left},
                      // The fee and the minimum per call, in the corner left of the list, clear
                      // of the frame's line.
                      Placed{S, "Label19", "Frame1", 240, 420, 615, 255, "Плата:", left},
                      Placed{S, "Text4", "Frame1", 870, 390, 615, 285, nullptr, right},
                      Placed{S, "Label20", "Frame1", 1545, 420, 1155, 255, "р, минимум", left},
                      Placed{S, "Text5", "Frame1", 2700, 390, 615, 285, nullptr, right},
                      Placed{S, "Label21", "Frame1", 3375, 420, 225, 255, "р", left},
                      // The line that names refused values, between the frame and the buttons.
                      Placed{S, "Label23", "Form2", 240, 6420, 6735, 390, "", left,
                             QColor(128, 0, 0)},
                      // The Cyrillic letters О and К, not the Latin O and K.
                      Placed{S, "Command1", "Form2", 3960, 6840, 1455, 375, "\u041E\u041A"},
                      Placed{S, "Command2", "Form2", 5520, 6840, 1455, 375, "Отмена"}));

INSTANTIATE_TEST_SUITE_P(
    ArchiveWindow, ControlPlace,
    ::testing::Values(Placed{A, "Frame1", "Form5", 120, 120, 5055, 5775},
                      Placed{A, "Label1", "Frame1", 240, 360, 4575, 255,
                             "Пожалуйста, укажите период:", left, navy},
                      Placed{A, "Combo1", "Frame1", 240, 720, 1335, 315},
                      Placed{A, "Combo2", "Frame1", 1680, 720, 1335, 315},
                      // Day 1: left column, first row.
                      Placed{A, "Label2_0", "Frame1", 240, 1320, 255, 255, "1", right, blue},
                      Placed{A, "Label3_1", "Frame1", 600, 1320, 375, 255, nullptr, left},
                      Placed{A, "Label4_1", "Frame1", 960, 1320, 735, 255, nullptr, right},
                      Placed{A, "Label5_0", "Frame1", 1800, 1320, 255, 255, "р.", left},
                      // Day 16: left column, last row.
                      Placed{A, "Label2_15", "Frame1", 240, 4920, 255, 255, "16", right, blue},
                      Placed{A, "Label3_16", "Frame1", 600, 4920, 375, 255},
                      Placed{A, "Label4_16", "Frame1", 960, 4920, 735, 255},
                      Placed{A, "Label5_15", "Frame1", 1800, 4920, 255, 255, "р."},
                      // Days 17 and 18 trade the indices of their day numbers.
                      Placed{A, "Label2_30", "Frame1", 3000, 1320, 255, 255, "17", right, blue},
                      Placed{A, "Label3_17", "Frame1", 3360, 1320, 375, 255, nullptr, left},
                      Placed{A, "Label4_17", "Frame1", 3720, 1320, 735, 255, nullptr, right},
                      Placed{A, "Label5_31", "Frame1", 4560, 1320, 255, 255, "р.", left},
                      Placed{A, "Label2_31", "Frame1", 3000, 1560, 255, 255, "18", right, blue},
                      Placed{A, "Label4_18", "Frame1", 3720, 1560, 735, 255},
                      Placed{A, "Label5_30", "Frame1", 4560, 1560, 255, 255, "р."},
                      // Days 19 to 31: index 48 - day.
                      Placed{A, "Label2_29", "Frame1", 3000, 1800, 255, 255, "19", right, blue},
                      Placed{A, "Label3_19", "Frame1", 3360, 1800, 375, 255},
                      Placed{A, "Label4_19", "Frame1", 3720, 1800, 735, 255},
                      Placed{A, "Label5_29", "Frame1", 4560, 1800, 255, 255, "р."},
                      Placed{A, "Label2_17", "Frame1", 3000, 4680, 255, 255, "31", right, blue},
                      Placed{A, "Label3_31", "Frame1", 3360, 4680, 375, 255},
                      Placed{A, "Label4_31", "Frame1", 3720, 4680, 735, 255},
                      Placed{A, "Label5_17", "Frame1", 4560, 4680, 255, 255, "р."},
                      Placed{A, "Label6", "Frame1", 1560, 5400, 1575, 255, "Всего за месяц:", left},
                      Placed{A, "Label7", "Frame1", 3240, 5400, 1215, 255, "", right},
                      Placed{A, "Label8", "Frame1", 4560, 5400, 255, 255, "р.", left},
                      Placed{A, "Command1", "Form5", 3720, 6000, 1455, 375, "OK"},
                      // The chart's frame, right of the table's, which stays where it was.
                      Placed{A, "Frame2", "Form5", 5400, 120, 5910, 5775},
                      Placed{A, "Chart1", "Frame2", 240, 780, 5430, 3840}));

struct WindowFrame {
    Window window;
    const char* title;
    int width, height;
};

using WindowLook = TwoWindows;

TEST_F(WindowLook, BothAreFixedDialogsWithACloseButtonOnly) {
    for (const WindowFrame& w :
         {WindowFrame{S, "Настройка", 7095, 7755}, WindowFrame{A, "Архив", 11430, 6495}}) {
        const QWidget& shown = window(w.window);
        EXPECT_EQ(shown.windowTitle().toStdString(), w.title);
        EXPECT_EQ(shown.size(), QSize(twips_to_pixels(w.width), twips_to_pixels(w.height)));
        EXPECT_EQ(shown.minimumSize(), shown.maximumSize()) << w.title;
        const Qt::WindowFlags flags = shown.windowFlags();
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << w.title;
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(shown.font().family(), "Tahoma");
    }
}

// Qt places a dialog over its owner; both windows open in the middle of the screen instead.
TEST(WindowPlace, BothOpenCentredOnTheScreenWhateverTheirOwner) {
    ProgramDirectory directory;
    core::MeterState state;
    state.files = {directory.path(), ','};
    const FixedClock clock{{2005, 5, 1, 12, 0, 0, 1}};
    QWidget owner;
    owner.setGeometry(0, 0, 120, 90);
    owner.show();
    SettingsWindow settings{state, &owner};
    ArchiveWindow archive{state, clock, &owner};
    const QPoint centre = owner.screen()->availableGeometry().center();
    for (QDialog* window : {static_cast<QDialog*>(&settings), static_cast<QDialog*>(&archive)}) {
        window->show();
        EXPECT_LE((window->geometry().center() - centre).manhattanLength(), 1)
            << window->windowTitle().toStdString();
        window->hide();
    }
}

}  // namespace
}  // namespace movira::ui
