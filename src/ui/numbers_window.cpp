#include "ui/numbers_window.h"

#include <QMessageBox>
#include <QPushButton>

#include "core/meter_files.h"
#include "ui/hand_list_rules.h"
#include "ui/holiday_list_part.h"
#include "ui/link_status_part.h"
#include "ui/phone_list_part.h"
#include "ui/twips_controls.h"
#include "ui/window_look.h"

namespace movira::ui {

NumbersWindow::NumbersWindow(core::MeterState& state, const core::MeteringClock& metering,
                             GroupLookup group_of, QWidget* parent, OpenDatesAndTariffs open_dates,
                             const std::vector<ModemStatus>* modems)
    : QDialog(parent), state_(state) {
    setWindowTitle(QStringLiteral("Номера и праздники"));
    make_fixed_window(*this, 7095, 6135);

    phones_ = new PhoneListPart(*this, {120, 120, 3360, 3600});
    holidays_ = new HolidayListPart(*this, {3615, 120, 3360, 3600}, state_, metering.clock());
    links_ = new LinkStatusPart(*this, {120, 3840, 6855, 1695}, state_, metering,
                                std::move(group_of), modems);
    connect(links_, &LinkStatusPart::add_requested, phones_, &PhoneListPart::add_number);
    connect(links_, &LinkStatusPart::add_requested, links_, &LinkStatusPart::refresh);
    connect(links_, &LinkStatusPart::add_link_requested, this, &NumbersWindow::bill_link);

    QPushButton* ok = add_button(*this, QStringLiteral("Command8"), QStringLiteral("ОК"),
                                 {3960, 5640, 1455, 375}, EnterKey::is_default);
    QPushButton* cancel = add_button(*this, QStringLiteral("Command9"), QStringLiteral("Отмена"),
                                     {5520, 5640, 1455, 375}, EnterKey::presses_focused_button);
    ok->setAccessibleName(QStringLiteral("ОК: записать списки"));
    cancel->setAccessibleName(QStringLiteral("Отмена: ничего не менять"));
    connect(ok, &QPushButton::clicked, this, &NumbersWindow::save_lists);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (open_dates) {
        // The dated days and the numbers' own tariffs, in the free corner beside "ОК".
        QPushButton* dates =
            add_button(*this, QStringLiteral("Command10"), QStringLiteral("Даты и тарифы…"),
                       {120, 5640, 2175, 375}, EnterKey::presses_focused_button);
        dates->setAccessibleName(
            QStringLiteral("Выходные и рабочие дни по датам, свои тарифы "
                           "номеров"));
        connect(dates, &QPushButton::clicked, this,
                [this, open = std::move(open_dates)] { open(*this); });
    }
    fill_lists();
    links_->set_listed([this](const std::string& digits) {
        return core::number_refusal(phones_->entries(), digits).has_value();
    });
}

void NumbersWindow::fill_lists() {
    core::HandLists lists = core::read_hand_lists(state_.files);
    phones_->set_entries(std::move(lists.phones));
    holidays_->set_entries(std::move(lists.holidays));
}

void NumbersWindow::save_lists() {
    const core::HandLists lists{phones_->entries(), holidays_->entries()};
    if (!core::change_hand_lists(state_, lists)) {
        QMessageBox::critical(this, QStringLiteral("Номера и праздники"),
                              QStringLiteral("Не удалось записать %1/tariffs.ini. Файл остался "
                                             "прежним, и в силе прежние списки.")
                                  .arg(QString::fromStdString(state_.files.folder)));
        return;
    }
    accept();
}

void NumbersWindow::bill_link(const std::string& entry) {
    std::vector<std::string> names = state_.billed_links;
    names.push_back(entry);
    if (!core::change_billed_links(state_, std::move(names))) {
        QMessageBox::critical(
            this, QStringLiteral("Номера и праздники"),
            QStringLiteral("Не удалось записать имя соединения «%2» в %1/tariffs.ini. Файл "
                           "остался прежним, и соединение по-прежнему бесплатное.")
                .arg(QString::fromStdString(state_.files.folder), QString::fromStdString(entry)));
        return;
    }
    links_->refresh();
}

}  // namespace movira::ui
