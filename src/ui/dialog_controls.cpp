/*
 * Makes and dresses the labels and buttons of dialogs from places in twips. Each new control
 * becomes a child of the window passed in, which then owns it.
 */
#include "ui/dialog_controls.h"

#include <QLabel>
#include <QPushButton>

#include "ui/window_look.h"

namespace movira::ui {

// Navy is fixed, while the other ink is read from the control's own palette and so follows the
// desktop's colours.
void paint_text(QWidget& control, Ink ink) {
    QPalette palette = control.palette();
    const QColor colour = ink == Ink::Navy ? QColor(0, 0, 128) : palette.color(QPalette::ButtonText);
    palette.setColor(QPalette::WindowText, colour);
    control.setPalette(palette);
}

QLabel* place_label(QWidget& window, const LabelLayout& layout) {
    auto* label = new QLabel(&window);
    place_label(*label, layout);
    return label;
}

// Also serves a label made elsewhere, such as one of a derived class; the overload above only
// creates a plain one and passes it on.
void place_label(QLabel& label, const LabelLayout& layout) {
    label.setObjectName(layout.name);
    label.setText(QString::fromUtf8(layout.caption));
    label.setGeometry(twips_rect(layout.left, layout.top, layout.width, layout.height));
    // Captions start at the top of their box, as the layout was drawn.
    label.setAlignment(layout.alignment | Qt::AlignTop);
    label.setFont(control_font());
    paint_text(label, layout.ink);
}

QPushButton* place_button(QWidget& window, const char* name, const QString& caption, int left,
                          int top, int width, int height) {
    auto* button = new QPushButton(caption, &window);
    button->setObjectName(name);
    button->setGeometry(twips_rect(left, top, width, height));
    button->setFont(control_font());
    return button;
}

}  // namespace movira::ui
