#include "ui/link_status_part.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "core/link_tariff.h"
#include "ui/bill_tip.h"

namespace movira::ui {

LinkStatusPart::LinkStatusPart(QWidget& parent, const TwipsPlace& place,
                               const core::MeterState& state, const core::MeteringClock& metering,
                               GroupLookup group_of, const std::vector<ModemStatus>* modems)
    : QGroupBox(&parent),
      state_(state),
      metering_(metering),
      group_of_(std::move(group_of)),
      modems_(modems) {
    setObjectName(QStringLiteral("Frame3"));
    setTitle(QStringLiteral("Что видит программа:"));
    setFont(control_font());
    setGeometry(pixels(place));

    last_number_ = add_label(*this, {QStringLiteral("Label1"), {}, {120, 300, 5100, 255}});
    charged_now_ = add_label(*this, {QStringLiteral("Label2"), {}, {120, 555, 5100, 255}});
    links_up_ = add_label(*this, {QStringLiteral("Label3"), {}, {120, 900, 6615, 735}});
    links_up_->setWordWrap(true);
    links_up_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Labels take no focus; a screen reader reaches them by the frame's text.
    links_up_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    links_up_->setFocusPolicy(Qt::TabFocus);
    links_up_->setAccessibleName(QStringLiteral("Соединения, которые установлены"));

    add_last_ = add_button(*this, QStringLiteral("Command7"), QStringLiteral("В платные"),
                           {5340, 300, 1395, 375}, EnterKey::presses_focused_button);
    // What the button bills is read at the press, as the labels show it.
    connect(add_last_, &QPushButton::clicked, this, [this] {
        if (const core::SeenLink* link = link_without_number())
            emit add_link_requested(link->entry);
        else emit add_requested(metering_.last_dialled().digits);
    });

    refresh_timer_.setObjectName(QStringLiteral("Timer1"));
    refresh_timer_.setInterval(1000);
    connect(&refresh_timer_, &QTimer::timeout, this, &LinkStatusPart::refresh);
    refresh_timer_.start();
    refresh();
}

void LinkStatusPart::set_listed(Listed listed) {
    listed_ = std::move(listed);
    refresh();
}

// A name set again is told to assistive tools again: only a change is set.
void LinkStatusPart::name_button(const QString& name) {
    if (add_last_->accessibleName() != name) add_last_->setAccessibleName(name);
}

const core::SeenLink* LinkStatusPart::link_without_number() const {
    const auto& links = metering_.links_up();
    // One whose number could not be read has a file to mend rather than a name to bill.
    const auto found = std::find_if(links.begin(), links.end(), [](const core::SeenLink& link) {
        return link.digits.empty() && link.problem.path.empty();
    });
    return found == links.end() ? nullptr : &*found;
}

// Such a link can be billed only by its name, which no other window takes, so it comes
// before the number last dialled, which the list beside can take by hand.
void LinkStatusPart::show_link_without_number(const core::SeenLink& link) {
    const QString name = QString::fromStdString(link.entry);
    const bool billed = core::is_billed_link(state_, link.entry, link.digits);
    add_last_->setEnabled(!billed);
    add_last_->setToolTip(billed ? QStringLiteral("Соединение уже в списке платных") : QString());
    name_button(QStringLiteral("Оплачивать соединение «%1»").arg(name));
    last_number_->setText(link.text.empty()
                              ? QStringLiteral("Соединение без номера: «%1»").arg(name)
                              : QStringLiteral("Соединение без номера: «%1» (%2)")
                                    .arg(name, QString::fromStdString(link.text)));
    const bool charged = !state_.was_offline && metering_.charged_entry() == link.entry;
    charged_now_->setText((charged ? QStringLiteral("Сейчас оно оплачивается.")
                           : billed ? QStringLiteral("Оно платное.")
                                    : QStringLiteral("Оно бесплатное.")) +
                          traffic_words(charged));
}

void LinkStatusPart::show_last_dialled() {
    const core::SeenLink& last = metering_.last_dialled();
    const bool listed = !last.digits.empty() && listed_ && listed_(last.digits);
    add_last_->setEnabled(!last.digits.empty() && !listed);
    add_last_->setToolTip(listed ? QStringLiteral("Номер уже в списке платных") : QString());
    name_button(QStringLiteral("Добавить последний набранный номер в платные"));
    if (last.digits.empty()) {
        last_number_->setText(QStringLiteral("С начала работы программы номер не набирался."));
        charged_now_->clear();
        return;
    }
    last_number_->setText(
        QStringLiteral("Последний набранный номер: %1 («%2»)")
            .arg(QString::fromStdString(last.digits), QString::fromStdString(last.entry)));
    const bool charged = !state_.was_offline && metering_.charged_number() == last.digits;
    charged_now_->setText((charged ? QStringLiteral("Сейчас он оплачивается.")
                                   : QStringLiteral("Сейчас оплачиваемого соединения нет.")) +
                          traffic_words(charged));
}

QString LinkStatusPart::traffic_words(bool charged) const {
    if (!metering_.traffic()) return {};
    const core::OpenCall* call = charged && state_.call.traffic_counted ? &state_.call : nullptr;
    return traffic_tip_line(call, *metering_.traffic()).replace(u'\n', u' ');
}

void LinkStatusPart::refresh() {
    if (const core::SeenLink* link = link_without_number()) show_link_without_number(*link);
    else show_last_dialled();
    QStringList lines;
    for (const core::SeenLink& link : metering_.links_up())
        lines << link_status_line(link, core::is_billed_link(state_, link.entry, link.digits),
                                  group_of_);
    if (modems_)
        for (const ModemStatus& modem : *modems_) lines << modem_status_line(modem);
    links_up_->setText(lines.isEmpty() ? QStringLiteral("Ни одно соединение не установлено.")
                                       : lines.join(u'\n'));
}

}  // namespace movira::ui
