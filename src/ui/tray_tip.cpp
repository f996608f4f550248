#include "ui/tray_tip.h"

#include <algorithm>

#include "ui/format_amount.h"

namespace movira::ui {

namespace {

QString amount_line(const char* what, float amount) {
    const std::string digits = format_amount(amount);
    return QStringLiteral("\n%1: %2 р.")
        .arg(QString::fromUtf8(what),
             digits.empty() ? QStringLiteral("0") : QString::fromStdString(digits));
}

}  // namespace

bool knows_billed_number(const core::MeterState& state) {
    const auto any_text = [](const std::vector<std::string>& list) {
        return std::any_of(list.begin(), list.end(),
                           [](const std::string& text) { return !text.empty(); });
    };
    return any_text(state.phones) || any_text(state.billed_links);
}

QString tray_tip_text(const core::MeterState& state, bool billed_link_up) {
    if (!knows_billed_number(state)) return QStringLiteral("Мовира: платные номера не заданы");
    QString tip = QStringLiteral("Мовира");
    if (billed_link_up) tip += amount_line("Соединение", state.counters.sum_connection);
    tip += amount_line("Сегодня", state.counters.sum_today);
    tip += amount_line("Месяц", state.counters.sum_month);
    return tip;
}

}  // namespace movira::ui
