#pragma once

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>

#include "ui/value_box.h"
#include "ui/window_look.h"

class QLineEdit;

namespace movira::ui {

// A control's place as the layouts give it: left, top, width, height in twips.
struct TwipsPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

QRect pixels(const TwipsPlace& place);

// A control of an array is named after the array and its index ("Text1_5"), so that an
// assistive tool, or a test, finds it by its form's control name.
QString control_name(const char* control, int index);

// The layouts' most common text colour besides the system's button text.
inline constexpr QColor navy(0, 0, 128);

// Every control of a layout: made inside parent, named so that tests and styles find it, in
// the controls' font (Verdana), at its place. Arguments go to the control's constructor
// ahead of the parent.
template <typename Control, typename... Arguments>
Control* add_control(QWidget& parent, const QString& name, const TwipsPlace& place,
                     const Arguments&... arguments) {
    auto* control = new Control(arguments..., &parent);
    control->setObjectName(name);
    control->setFont(control_font());
    control->setGeometry(pixels(place));
    return control;
}

// One label of a layout. An invalid colour stands for the system's button text.
struct LabelLayout {
    QString name;
    QString caption;
    TwipsPlace place;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor colour = {};
};

// A label draws its text in the window-text colour; the main window's amounts repaint it too.
void paint_text(QWidget& control, const QColor& colour);
// add_label's half that does not depend on the kind of label.
void write_caption(QLabel& label, const LabelLayout& layout);

template <typename Label = QLabel>
Label* add_label(QWidget& parent, const LabelLayout& layout) {
    auto* label = add_control<Label>(parent, layout.name, layout.place);
    write_caption(*label, layout);
    return label;
}

// A box for a number, right-aligned, its text selected whenever it gains the focus.
ValueBox* add_text_box(QWidget& parent, const QString& name, const TwipsPlace& place);

// Qt lets Enter press a dialog's focused button, and where none has the focus, its default
// button: "ОК" of each settings window, so that Enter in a box accepts the window. The archive
// window's button answers no Enter.
enum class EnterKey { presses_focused_button, is_default, presses_nothing };

QPushButton* add_button(QWidget& parent, const QString& name, const QString& caption,
                        const TwipsPlace& place, EnterKey enter);

// One button of a row that a part of a window makes: its name, caption, what a screen reader
// says of it, its place, and the part's handler of its click. Enter presses it when focused.
template <typename Owner>
struct ButtonLayout {
    const char* name;
    const char* caption;
    const char* accessible;
    TwipsPlace place;
    void (Owner::*clicked)();
};

template <typename Owner, std::size_t N>
void add_buttons(Owner& owner, const ButtonLayout<Owner> (&buttons)[N]) {
    for (const ButtonLayout<Owner>& b : buttons) {
        QPushButton* button =
            add_button(owner, QString::fromUtf8(b.name), QString::fromUtf8(b.caption), b.place,
                       EnterKey::presses_focused_button);
        button->setAccessibleName(QString::fromUtf8(b.accessible));
        QObject::connect(button, &QPushButton::clicked, &owner, b.clicked);
    }
}

}  // namespace movira::ui
