#pragma once

#include <Qt>

class QLabel;
class QPushButton;
class QString;
class QWidget;

namespace movira::ui {

// The two text colours of the dialogs: the system's button text, and navy (0, 0, 128).
enum class Ink { ButtonText, Navy };

// One label of a dialog's layout; the place is in twips, relative to the client area.
struct LabelLayout {
    const char* name;
    const char* caption;
    int left, top, width, height;
    Qt::AlignmentFlag alignment;
    Ink ink;
};

void paint_text(QWidget& control, Ink ink);

// Controls in the controls' font (Verdana), named so that tests and styles can find them.
QLabel* place_label(QWidget& window, const LabelLayout& layout);
void place_label(QLabel& label, const LabelLayout& layout);
QPushButton* place_button(QWidget& window, const char* name, const QString& caption, int left,
                          int top, int width, int height);

}  // namespace movira::ui
