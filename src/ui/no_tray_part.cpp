#include "ui/no_tray_part.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "ui/twips_controls.h"

namespace movira::ui {

namespace {

constexpr char missing_tray[] =
    "Область уведомлений не найдена: меню программы открывается правой кнопкой мыши на окне "
    "или кнопкой «Меню».";

QLabel* add_line(QWidget& window, int top) {
    QLabel* line =
        add_label(window, {"NoTrayLine", missing_tray, {120, top, 4335, NoTrayPart::height - 120}});
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return line;
}

}  // namespace

NoTrayPart::NoTrayPart(QWidget& window, QMenu& menu, int top)
    : window_(window),
      line_(add_line(window, top)),
      button_(add_button(window, QStringLiteral("MenuButton"), QStringLiteral("Меню"),
                         {1680, 2880, 1215, 375}, EnterKey::presses_focused_button)) {
    // popup(), not exec(): the click, or an assistive tool's press, returns at once.
    QObject::connect(button_, &QPushButton::clicked, button_, [this, &menu] {
        menu.popup(button_->mapToGlobal(QPoint(0, button_->height())));
    });
    QObject::connect(&window, &QWidget::customContextMenuRequested, button_,
                     [this, &menu](QPoint at) { menu.popup(window_.mapToGlobal(at)); });
}

void NoTrayPart::set_shown(bool shown) {
    line_->setVisible(shown);
    button_->setVisible(shown);
    // With a tray the window has no context menu, as before.
    window_.setContextMenuPolicy(shown ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
}

}  // namespace movira::ui
