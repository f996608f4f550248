#include "ui/phone_list_part.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include "core/list_refusals.h"
#include "ui/hand_list_rules.h"

namespace movira::ui {

PhoneListPart::PhoneListPart(QWidget& parent, const TwipsPlace& place) : QGroupBox(&parent) {
    setObjectName(QStringLiteral("Frame1"));
    setTitle(QStringLiteral("Платные номера:"));
    setFont(control_font());
    setGeometry(pixels(place));

    list_ = add_control<QListWidget>(*this, QStringLiteral("List1"), {120, 300, 3120, 1935});
    list_->setAccessibleName(QStringLiteral("Список платных номеров"));
    connect(list_, &QListWidget::currentRowChanged, this, &PhoneListPart::take_selected_into_box);

    number_box_ = add_control<QLineEdit>(*this, QStringLiteral("Text1"), {120, 2340, 3120, 285});
    number_box_->setAccessibleName(QStringLiteral("Номер"));
    number_box_->setPlaceholderText(QStringLiteral("номер, как его набирает модем"));
    number_box_->installEventFilter(this);

    const ButtonLayout<PhoneListPart> buttons[] = {
        {"Command1",
         "Добавить",
         "Добавить номер",
         {120, 2760, 975, 375},
         &PhoneListPart::add_typed},
        {"Command2",
         "Изменить",
         "Изменить выбранный номер",
         {1200, 2760, 975, 375},
         &PhoneListPart::change_selected},
        {"Command3",
         "Удалить",
         "Удалить выбранный номер",
         {2280, 2760, 960, 375},
         &PhoneListPart::remove_selected},
    };
    add_buttons(*this, buttons);
}

bool PhoneListPart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == number_box_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            add_typed();
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void PhoneListPart::set_entries(std::vector<std::string> entries) {
    entries_ = std::move(entries);
    show_entries(-1);
}

bool PhoneListPart::add_number(const std::string& number) {
    if (!accepted(number, std::nullopt)) return false;
    entries_.push_back(number);
    show_entries(static_cast<int>(entries_.size()) - 1);
    return true;
}

void PhoneListPart::add_typed() {
    if (add_number(typed())) number_box_->clear();
}

void PhoneListPart::change_selected() {
    const int row = list_->currentRow();
    if (row < 0) return;
    const std::string number = typed();
    if (!accepted(number, static_cast<std::size_t>(row))) return;
    entries_[static_cast<std::size_t>(row)] = number;
    show_entries(row);
}

void PhoneListPart::remove_selected() {
    const int row = list_->currentRow();
    if (row < 0) return;
    entries_.erase(entries_.begin() + row);
    show_entries(std::min(row, static_cast<int>(entries_.size()) - 1));
}

void PhoneListPart::take_selected_into_box() {
    const int row = list_->currentRow();
    if (row >= 0)
        number_box_->setText(QString::fromStdString(entries_[static_cast<std::size_t>(row)]));
}

bool PhoneListPart::accepted(const std::string& number, std::optional<std::size_t> replacing) {
    const auto refusal = core::number_refusal(entries_, number, replacing);
    if (!refusal) return true;
    QMessageBox::warning(this, QStringLiteral("Номера и праздники"),
                         number_refusal_text(*refusal, number, entries_));
    return false;
}

void PhoneListPart::show_entries(int selected) {
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const std::string& entry : entries_) list_->addItem(number_item_text(entry));
    list_->setCurrentRow(selected);
}

std::string PhoneListPart::typed() const {
    // Blanks around a value are not kept by the file.
    return number_box_->text().trimmed().toStdString();
}

}  // namespace movira::ui
