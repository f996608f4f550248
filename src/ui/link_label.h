#pragma once

#include <QLabel>

#include "ui/twips_controls.h"

namespace movira::ui {

// A label that acts as a link: a pointing hand over it, and one click of the left button
// (pressed and released over it) emits clicked(). It takes the focus by Tab, Enter or the
// space bar follow it, and assistive tools see a link with a press action, which returns
// before the link is followed.
//
// Its caption is plain text drawn as any label's. QLabel would give a label that takes the
// focus a text document of its own (at its caption, its polish and each focus change), whose
// layout loads the fonts before the window is mapped: the caption comes with the constructor,
// before the focus policy, and the polish and focus changes skip QLabel's document.
class LinkLabel final : public QLabel {
    Q_OBJECT

public:
    LinkLabel(const QString& caption, QWidget* parent);

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// A link of a layout, as add_label makes a label.
LinkLabel* add_link(QWidget& parent, const LabelLayout& layout);

}  // namespace movira::ui
