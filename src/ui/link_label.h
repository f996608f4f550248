#pragma once

#include <QLabel>

namespace movira::ui {

// A label that acts as a link: a pointing hand over it, and one click of the left button
// (pressed and released over it) emits clicked(). It takes the focus by Tab, Enter or the
// space bar follow it, and assistive tools see a link with a press action.
class LinkLabel final : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace movira::ui
