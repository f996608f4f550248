#include "ui/bill_tip.h"

#include "core/bill_pace.h"
#include "ui/format_amount.h"

namespace movira::ui {

using namespace std::chrono;

QString rubles(double amount) {
    const std::string digits = format_amount(static_cast<float>(amount));
    return (digits.empty() ? QStringLiteral("0") : QString::fromStdString(digits)) +
           QStringLiteral(" р.");
}

QString forecast_line(const core::BillStatus& status) {
    return QStringLiteral("Прогноз счёта: ") + rubles(status.forecast);
}

QString pace_line(const core::BillStatus& status) {
    const auto pace = core::bill_pace(status);
    if (!pace) return {};
    if (pace->spent)
        return QStringLiteral("Предел ") + rubles(status.limit) + QStringLiteral(" превышен");
    const year_month_day until(pace->until);
    QString line = QStringLiteral("Можно тратить %1 в день до %2.%3")
                       .arg(rubles(pace->per_day))
                       .arg(static_cast<unsigned>(until.day()), 2, 10, QLatin1Char('0'))
                       .arg(static_cast<unsigned>(until.month()), 2, 10, QLatin1Char('0'));
    // Said in words too: a colour alone reaches neither a screen reader nor a grey screen.
    if (pace->ahead) line += QStringLiteral(", прогноз выше предела");
    return line;
}

bool pace_warns(const core::BillStatus& status) {
    const auto pace = core::bill_pace(status);
    return pace && pace->ahead;
}

QString bill_tip_lines(const core::BillStatus& status) {
    // Before the first charge of a period without a limit there is nothing to foresee.
    if (status.amount <= 0 && status.limit <= 0) return {};
    QString lines = QLatin1Char('\n') + forecast_line(status);
    const QString pace = pace_line(status);
    if (!pace.isEmpty()) lines += QLatin1Char('\n') + pace;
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
