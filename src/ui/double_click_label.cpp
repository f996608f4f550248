/*
 * Turns a left-button double click into a signal; QLabel still gets every double click afterwards.
 */
#include "ui/double_click_label.h"

#include <QMouseEvent>

namespace movira::ui {

DoubleClickLabel::DoubleClickLabel(QWidget* parent) : QLabel(parent) {}

void DoubleClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit double_clicked();
    QLabel::mouseDoubleClickEvent(event);
}

}  // namespace movira::ui
