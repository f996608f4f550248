#include "ui/link_label.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace movira::ui {

namespace {

// A link for assistive tools: named by its text, pressed by its one action.
class AccessibleLink final : public QAccessibleWidget {
public:
    explicit AccessibleLink(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const LinkLabel*>(widget())->text().trimmed();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // Queued: the tool's call returns at once, and a modal window the link opens runs after
    // it, not inside it, where the tool would wait until the window was closed.
    void doAction(const QString& name) override {
        if (name == pressAction())
            QMetaObject::invokeMethod(static_cast<LinkLabel*>(widget()), &LinkLabel::clicked,
                                      Qt::QueuedConnection);
    }
};

QAccessibleInterface* link_interface(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String(LinkLabel::staticMetaObject.className())) return nullptr;
    return new AccessibleLink(static_cast<LinkLabel*>(object));
}

}  // namespace

LinkLabel::LinkLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
    // Before the first link is seen by an assistive tool, and once.
    static const bool accessible = (QAccessible::installFactory(link_interface), true);
    static_cast<void>(accessible);
    setTextFormat(Qt::PlainText);
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

bool LinkLabel::event(QEvent* event) {
    if (event->type() == QEvent::Polish) return QFrame::event(event);
    return QLabel::event(event);
}

void LinkLabel::focusInEvent(QFocusEvent* event) { QFrame::focusInEvent(event); }

void LinkLabel::focusOutEvent(QFocusEvent* event) { QFrame::focusOutEvent(event); }

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A press that slides off the link before release is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            emit clicked();
            return;
        default:
            QLabel::keyPressEvent(event);
    }
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    // The place of the keyboard focus, drawn as the style draws it on a button.
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

LinkLabel* add_link(QWidget& parent, const LabelLayout& layout) {
    auto* link = add_control<LinkLabel>(parent, layout.name, layout.place, layout.caption);
    write_caption(*link, layout);
    return link;
}

}  // namespace movira::ui
