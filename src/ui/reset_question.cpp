#include "ui/reset_question.h"

#include <QMessageBox>
#include <QPushButton>

namespace movira::ui {

void ask_reset(QWidget& window, std::function<void()> reset) {
    auto* question = new QMessageBox(QMessageBox::Question, QStringLiteral("Мовира"),
                                     QStringLiteral("Обнулить суммы за сегодня и за месяц?"),
                                     QMessageBox::NoButton, &window);
    question->setObjectName(QStringLiteral("ResetQuestion"));
    question->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* reset_button =
        question->addButton(QStringLiteral("Обнулить"), QMessageBox::DestructiveRole);
    QPushButton* cancel = question->addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    // What is erased cannot be had back: Enter and Escape both keep the amounts.
    question->setDefaultButton(cancel);
    question->setEscapeButton(cancel);
    QObject::connect(reset_button, &QPushButton::clicked, &window, std::move(reset));
    question->open();
}

}  // namespace movira::ui
