#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace movira::ui {

// A control's place as the layouts give it: left, top, width, height in twips.
struct TwipsPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

QRect pixels(const TwipsPlace& place);

// A control of an array is named after the array and its index ("Text1_5"), so that a
// reader, or a test, finds it by the name the windows' code uses.
QString control_name(const char* control, int index);

// The controls of the settings and archive windows, in the control font, at their place
// inside parent. Labels show the button-text colour unless coloured otherwise.
QGroupBox* add_frame(QWidget& parent, const QString& name, const QString& caption,
                     const TwipsPlace& place);
QLabel* add_label(QWidget& parent, const QString& name, const QString& caption,
                  const TwipsPlace& place, Qt::Alignment alignment);
QLineEdit* add_text_box(QWidget& parent, const QString& name, const TwipsPlace& place);
QComboBox* add_list(QWidget& parent, const QString& name, const QStringList& entries,
                    const TwipsPlace& place);
// Neither default nor auto-default: no button of these windows answers Enter.
QPushButton* add_button(QWidget& parent, const QString& name, const QString& caption,
                        const TwipsPlace& place);

void colour_label(QLabel& label, const QColor& colour);

}  // namespace movira::ui
