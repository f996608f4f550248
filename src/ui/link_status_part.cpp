#include "ui/link_status_part.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace movira::ui {

namespace {

bool is_billed(const core::MeterState& state, const std::string& digits) {
    return std::find(state.phones.begin(), state.phones.end(), digits) != state.phones.end();
}

}  // namespace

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
    add_last_->setAccessibleName(QStringLiteral("Добавить последний набранный номер в платные"));
    connect(add_last_, &QPushButton::clicked, this,
            [this] { emit add_requested(metering_.last_dialled().digits); });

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

void LinkStatusPart::refresh() {
    const core::SeenLink& last = metering_.last_dialled();
    const bool listed = !last.digits.empty() && listed_ && listed_(last.digits);
    add_last_->setEnabled(!last.digits.empty() && !listed);
    add_last_->setToolTip(listed ? QStringLiteral("Номер уже в списке платных") : QString());
    if (last.digits.empty()) {
        last_number_->setText(QStringLiteral("С начала работы программы номер не набирался."));
        charged_now_->clear();
    } else {
        last_number_->setText(
            QStringLiteral("Последний набранный номер: %1 («%2»)")
                .arg(QString::fromStdString(last.digits), QString::fromStdString(last.entry)));
        const bool charged = !state_.was_offline && metering_.charged_number() == last.digits;
        charged_now_->setText(charged ? QStringLiteral("Сейчас он оплачивается.")
                                      : QStringLiteral("Сейчас оплачиваемого соединения нет."));
    }
    QStringList lines;
    for (const core::SeenLink& link : metering_.links_up())
        lines << link_status_line(link, is_billed(state_, link.digits), group_of_);
    if (modems_)
        for (const ModemStatus& modem : *modems_) lines << modem_status_line(modem);
    links_up_->setText(lines.isEmpty() ? QStringLiteral("Ни одно соединение не установлено.")
                                       : lines.join(u'\n'));
}

}  // namespace movira::ui
