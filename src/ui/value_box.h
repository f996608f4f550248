#pragma once

#include <QLineEdit>

#include <functional>
#include <vector>

namespace movira::ui {

// A box for one number: its whole text is selected whenever it gains the focus, by the
// mouse too, so that what is typed replaces the old value; its context menu may carry
// actions of the window besides the standard edit ones.
class ValueBox final : public QLineEdit {
    Q_OBJECT

public:
    explicit ValueBox(QWidget* parent = nullptr);

    void add_context_action(const QString& text, std::function<void()> act);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct ContextAction {
        QString text;
        std::function<void()> act;
    };
    std::vector<ContextAction> actions_;
    // A click that gives the focus places the cursor on release; the selection follows it.
    bool select_after_click_ = false;
};

}  // namespace movira::ui
