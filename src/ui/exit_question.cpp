#include "ui/exit_question.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/twips_controls.h"
#include "ui/window_look.h"

namespace movira::ui {

namespace {

const LabelLayout question = {
    "Label1", "Вы действительно хотите выйти?", {240, 240, 5415, 255}, Qt::AlignHCenter, navy};
const LabelLayout warning = {
    "Label2",
    "После выхода из программы подсчет затраченных средств прекратится. Это может повлиять на "
    "точность результатов.",
    {240, 720, 5415, 495},
    Qt::AlignLeft};

}  // namespace

ExitQuestion::ExitQuestion(QWidget* parent)
    : QDialog(parent),
      minimize_(add_button(*this, QStringLiteral("Command2"), QStringLiteral("Свернуть"),
                           {4080, 1560, 1575, 375}, EnterKey::presses_focused_button)) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Подтверждение"));
    make_fixed_window(*this, 5895, 2115);

    add_label(*this, question);
    add_label(*this, warning)->setWordWrap(true);

    QPushButton* exit = add_button(*this, QStringLiteral("Command1"), QStringLiteral("Выход"),
                                   {240, 1560, 1575, 375}, EnterKey::presses_focused_button);
    QPushButton* cancel = add_button(*this, QStringLiteral("Command3"), QStringLiteral("Отмена"),
                                     {2160, 1560, 1575, 375}, EnterKey::presses_focused_button);
    // Left to right on the screen, whatever order the buttons were made in.
    setTabOrder(exit, cancel);
    setTabOrder(cancel, minimize_);

    connect(exit, &QPushButton::clicked, this, [this] { done(Exit); });
    connect(minimize_, &QPushButton::clicked, this, [this] { done(Minimize); });
    // Esc and the close box end the dialog as rejected, which is this button's answer too.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    minimize_->setFocus();
}

bool ExitQuestion::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) focus_minimize();
    return QDialog::event(event);
}

// The harmless choice holds the focus whenever the dialog comes up, so a stray Enter only
// hides the window and never ends the metering.
void ExitQuestion::focus_minimize() { minimize_->setFocus(); }

}  // namespace movira::ui
