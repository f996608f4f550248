#pragma once

#include <QLabel>

namespace movira::ui {

// A label that reports a double click of the left button; a single click does nothing.
class DoubleClickLabel final : public QLabel {
    Q_OBJECT

public:
    explicit DoubleClickLabel(QWidget* parent);

signals:
    void double_clicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace movira::ui
