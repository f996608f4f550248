#include "ui/value_box.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

#include "ui/value_refusal.h"
#include "ui/value_validator.h"

namespace movira::ui {

ValueBox::ValueBox(QWidget* parent) : QLineEdit(parent) {
    setValidator(new ValueValidator(this));
    connect(this, &QLineEdit::textChanged, this, &ValueBox::check_text);
    // Queued: the box still holds the refused text while it tells of it.
    connect(
        this, &QLineEdit::inputRejected, this,
        [this] {
            key_refused_ = true;
            emit key_held_back();
        },
        Qt::QueuedConnection);
}

void ValueBox::add_context_action(const QString& text, std::function<void()> act) {
    actions_.push_back({text, std::move(act)});
}

void ValueBox::fill(const QString& text) {
    filling_ = true;
    setText(text);
    filling_ = false;
    edited_ = false;
    key_refused_ = false;
    mark(core::ValueFault::none);
}

core::TypedValue ValueBox::reading() const { return core::read_typed_value(text().toStdString()); }

core::ValueFault ValueBox::fault() const {
    return edited_ ? reading().fault : core::ValueFault::none;
}

void ValueBox::check_text() {
    if (filling_) return;
    edited_ = true;
    key_refused_ = false;
    mark(reading().fault);
    emit checked();
}

void ValueBox::mark(core::ValueFault fault) {
    const bool refused = fault != core::ValueFault::none;
    setStyleSheet(refused ? QStringLiteral("QLineEdit { border: 2px solid #c00000; }") : QString());
    setAccessibleDescription(refused ? QStringLiteral("Не принято: ") + refusal_words(fault)
                                     : QString());
}

void ValueBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
}

void ValueBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    // A plain click leaves a cursor where it fell, whether or not it gave the focus: the whole
    // text is chosen instead. A drag that chose a part of the text keeps it.
    if (!hasSelectedText()) selectAll();
}

void ValueBox::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    if (!actions_.empty()) menu->addSeparator();
    for (const ContextAction& action : actions_) menu->addAction(action.text, this, action.act);
    menu->exec(event->globalPos());
}

}  // namespace movira::ui
