#include "ui/value_box.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

namespace movira::ui {

ValueBox::ValueBox(QWidget* parent) : QLineEdit(parent) {}

void ValueBox::add_context_action(const QString& text, std::function<void()> act) {
    actions_.push_back({text, std::move(act)});
}

void ValueBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
    select_after_click_ = event->reason() == Qt::MouseFocusReason;
}

void ValueBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    // A drag that chose a part of the text keeps it.
    if (select_after_click_ && !hasSelectedText()) selectAll();
    select_after_click_ = false;
}

void ValueBox::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (!actions_.empty()) menu->addSeparator();
    for (const ContextAction& action : actions_) menu->addAction(action.text, this, action.act);
    menu->exec(event->globalPos());
}

}  // namespace movira::ui
