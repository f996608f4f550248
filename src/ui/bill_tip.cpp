#include "ui/bill_tip.h"

#include "ui/format_amount.h"

namespace movira::ui {

namespace {

QString rubles(double amount) {
    const std::string digits = format_amount(static_cast<float>(amount));
    return (digits.empty() ? QStringLiteral("0") : QString::fromStdString(digits)) +
           QStringLiteral(" р.");
}

}  // namespace

QString bill_tip_lines(const core::BillStatus& status) {
    // Before the first charge of a period without a limit there is nothing to foresee.
    if (status.amount <= 0 && status.limit <= 0) return {};
    QString lines = QStringLiteral("\nПрогноз счёта: ") + rubles(status.forecast);
    if (status.over_limit())
        lines += QStringLiteral("\nПредел ") + rubles(status.limit) + QStringLiteral(" превышен");
    return lines;
}

QString limit_warning_title(core::LimitWarning warning) {
    return warning == core::LimitWarning::reached ? QStringLiteral("Предел счёта исчерпан")
                                                  : QStringLiteral("Израсходовано 80 % предела");
}

QString limit_warning_text(const core::BillStatus& status) {
    return QStringLiteral("С начала периода: %1 из %2\nПрогноз счёта: %3")
        .arg(rubles(status.amount), rubles(status.limit), rubles(status.forecast));
}

}  // namespace movira::ui
