#include "ui/twips_controls.h"

#include <QLineEdit>
#include <QPushButton>

namespace movira::ui {

QRect pixels(const TwipsPlace& place) {
    return twips_rect(place.left, place.top, place.width, place.height);
}

QString control_name(const char* control, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(control)).arg(index);
}

void paint_text(QWidget& control, const QColor& colour) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, colour);
    control.setPalette(palette);
}

void write_caption(QLabel& label, const LabelLayout& layout) {
    label.setTextFormat(Qt::PlainText);
    label.setText(layout.caption);
    // Captions sit at the top of their place, as the layouts were drawn.
    label.setAlignment(layout.alignment | Qt::AlignTop);
    paint_text(label, layout.colour.isValid() ? layout.colour
                                              : label.palette().color(QPalette::ButtonText));
}

ValueBox* add_text_box(QWidget& parent, const QString& name, const TwipsPlace& place) {
    auto* box = add_control<ValueBox>(parent, name, place);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

QPushButton* add_button(QWidget& parent, const QString& name, const QString& caption,
                        const TwipsPlace& place, EnterKey enter) {
    auto* button = add_control<QPushButton>(parent, name, place, caption);
    switch (enter) {
        case EnterKey::presses_focused_button:
            button->setAutoDefault(true);
            break;
        case EnterKey::is_default:
            button->setAutoDefault(true);
            button->setDefault(true);
            break;
        case EnterKey::presses_nothing:
            button->setAutoDefault(false);
            button->setDefault(false);
            break;
    }
    return button;
}

}  // namespace movira::ui
