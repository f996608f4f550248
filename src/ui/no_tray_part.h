#pragma once

class QLabel;
class QMenu;
class QPushButton;
class QWidget;

namespace movira::ui {

// The way to the icon's menu where the desktop has no notification area: a line that says
// so, a "Меню" button and a right click on the window, each opening that same menu.
class NoTrayPart final {
public:
    // The twips the line takes below the window's buttons.
    static constexpr int height = 780;

    // The button between the window's two, the line at `top`.
    NoTrayPart(QWidget& window, QMenu& menu, int top);

    void set_shown(bool shown);

private:
    QWidget& window_;
    QLabel* const line_;
    QPushButton* const button_;
};

}  // namespace movira::ui
