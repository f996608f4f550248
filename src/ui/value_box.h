#pragma once

#include <QLineEdit>

#include <functional>
#include <vector>

#include "core/typed_value.h"

namespace movira::ui {

// A box for one number: its whole text is selected by every click and whenever it gains the
// focus, so that what is typed replaces the old value; its context menu may carry actions of
// the window besides the standard edit ones. Keys and pastes are held to the value rule; a text
// that came another way and breaks it (an assistive tool, a value half erased) is marked red
// and described.
class ValueBox final : public QLineEdit {
    Q_OBJECT

public:
    explicit ValueBox(QWidget* parent = nullptr);

    void add_context_action(const QString& text, std::function<void()> act);

    // The window's own filling: shown as it is, neither checked nor read back, so that the
    // exact value it came from stays until the text is edited (1E-05 has no typed form).
    void fill(const QString& text);
    // The text is the user's: typed, pasted, or set by an assistive tool.
    bool edited() const { return edited_; }
    core::TypedValue reading() const;
    // The rule's objection to an edited text; none for the window's filling.
    core::ValueFault fault() const;
    // The last key or paste was held back by the rule, and nothing was edited since.
    bool key_refused() const { return key_refused_; }

signals:
    // The text was edited and checked again.
    void checked();
    // A key or paste was held back by the rule.
    void key_held_back();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void check_text();
    void mark(core::ValueFault fault);

    struct ContextAction {
        QString text;
        std::function<void()> act;
    };
    std::vector<ContextAction> actions_;
    bool filling_ = false;
    bool edited_ = false;
    bool key_refused_ = false;
};

}  // namespace movira::ui
