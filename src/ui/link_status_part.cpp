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
                               GroupLookup group_of)
    : QGroupBox(&parent), state_(state), metering_(metering), group_of_(std::move(group_of)) {
    setObjectName(QStringLiteral("Frame3"));
    setTitle(QStringLiteral("Что видит программа:"));
    setFont(control_font());
    setGeometry(pixels(place));

    Label1 = add_label(*this, {QStringLiteral("Label1"), {}, {120, 300, 5100, 255}});
    Label2 = add_label(*this, {QStringLiteral("Label2"), {}, {120, 555, 5100, 255}});
    Label3 = add_label(*this, {QStringLiteral("Label3"), {}, {120, 900, 6615, 735}});
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Labels take no focus; a screen reader reaches them by the frame's text.
    Label3->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Label3->setFocusPolicy(Qt::TabFocus);
    Label3->setAccessibleName(QStringLiteral("Соединения, которые установлены"));

    Command7 = add_button(*this, QStringLiteral("Command7"), QStringLiteral("В платные"),
                          {5340, 300, 1395, 375}, EnterKey::presses_nothing);
    Command7->setAccessibleName(QStringLiteral("Добавить последний набранный номер в платные"));
    connect(Command7, &QPushButton::clicked, this,
            [this] { emit add_requested(metering_.last_dialled().digits); });

    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &LinkStatusPart::refresh);
    Timer1.start();
    refresh();
}

void LinkStatusPart::refresh() {
    const core::SeenLink& last = metering_.last_dialled();
    Command7->setEnabled(!last.digits.empty());
    if (last.digits.empty()) {
        Label1->setText(QStringLiteral("С начала работы программы номер не набирался."));
        Label2->clear();
    } else {
        Label1->setText(
            QStringLiteral("Последний набранный номер: %1 («%2»)")
                .arg(QString::fromStdString(last.digits), QString::fromStdString(last.entry)));
        const bool charged = !state_.was_offline && metering_.charged_number() == last.digits;
        Label2->setText(charged ? QStringLiteral("Сейчас он оплачивается.")
                                : QStringLiteral("Сейчас он не оплачивается."));
    }
    QStringList lines;
    for (const core::SeenLink& link : metering_.links_up())
        lines << link_status_line(link, is_billed(state_, link.digits), group_of_);
    Label3->setText(lines.isEmpty() ? QStringLiteral("Ни одно соединение не установлено.")
                                    : lines.join(u'\n'));
}

}  // namespace movira::ui
