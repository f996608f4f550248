#include "ui/twips_controls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/window_look.h"

namespace movira::ui {

QRect pixels(const TwipsPlace& place) {
    return twips_rect(place.left, place.top, place.width, place.height);
}

QString control_name(const char* control, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(control)).arg(index);
}

template <typename Control>
static Control* add_control(QWidget& parent, const QString& name, const TwipsPlace& place) {
    auto* control = new Control(&parent);
    control->setObjectName(name);
    control->setFont(control_font());
    control->setGeometry(pixels(place));
    return control;
}

QGroupBox* add_frame(QWidget& parent, const QString& name, const QString& caption,
                     const TwipsPlace& place) {
    auto* frame = add_control<QGroupBox>(parent, name, place);
    frame->setTitle(caption);
    return frame;
}

QLabel* add_label(QWidget& parent, const QString& name, const QString& caption,
                  const TwipsPlace& place, Qt::Alignment alignment) {
    auto* label = add_control<QLabel>(parent, name, place);
    label->setForegroundRole(QPalette::ButtonText);
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    // Captions sit at the top of their place, as the layouts were drawn.
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

QLineEdit* add_text_box(QWidget& parent, const QString& name, const TwipsPlace& place) {
    auto* box = add_control<QLineEdit>(parent, name, place);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return box;
}

QComboBox* add_list(QWidget& parent, const QString& name, const QStringList& entries,
                    const TwipsPlace& place) {
    auto* list = add_control<QComboBox>(parent, name, place);
    list->addItems(entries);
    return list;
}

QPushButton* add_button(QWidget& parent, const QString& name, const QString& caption,
                        const TwipsPlace& place) {
    auto* button = add_control<QPushButton>(parent, name, place);
    button->setText(caption);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void colour_label(QLabel& label, const QColor& colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::ButtonText, colour);
    label.setPalette(palette);
}

}  // namespace movira::ui
