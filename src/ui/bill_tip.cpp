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

QString megabytes(double bytes) {
    return QString::number(bytes / (1024.0 * 1024.0), 'f', 2).replace(u'.', u',') +
           QStringLiteral(" МБ");
}

QString traffic_tip_line(const core::OpenCall* call, const core::TrafficStatus& status) {
    QString line = QStringLiteral("\nТрафик");
    if (call != nullptr)
        line += QStringLiteral(": соединение ") +
                megabytes(static_cast<double>(call->in_bytes + call->out_bytes)) +
                QStringLiteral(",");
    line += QStringLiteral(" за период ") + megabytes(status.kib * 1024);
    if (status.limit_mb > 0)
        line += QStringLiteral(" из ") + megabytes(double(status.limit_mb) * 1024 * 1024);
    return line;
}

QString traffic_warning_title(core::LimitWarning warning) {
    return warning == core::LimitWarning::reached
               ? QStringLiteral("Предел трафика исчерпан")
               : QStringLiteral("Израсходовано 80 % предела трафика");
}

QString traffic_warning_text(const core::TrafficStatus& status) {
    return QStringLiteral("С начала периода: %1 из %2")
        .arg(megabytes(status.kib * 1024), megabytes(double(status.limit_mb) * 1024 * 1024));
}

}  // namespace movira::ui
