#include "ui/value_refusal.h"

#include <QStringList>

namespace movira::ui {

QString refusal_words(core::ValueFault fault) {
    switch (fault) {
        case core::ValueFault::none:
            return {};
        case core::ValueFault::no_digits:
            return QStringLiteral("нет числа");
        case core::ValueFault::not_a_number:
            return QStringLiteral("не число");
        case core::ValueFault::negative:
            return QStringLiteral("меньше нуля");
        case core::ValueFault::too_large:
            return QStringLiteral("больше 9 999 999");
        case core::ValueFault::too_precise:
            return QStringLiteral("больше семи значащих цифр");
    }
    return {};
}

QString refusal_line(const std::vector<RefusedBox>& refused) {
    if (refused.empty()) return {};
    constexpr std::size_t named = 2;
    QStringList parts;
    for (std::size_t i = 0; i < refused.size() && i < named; ++i)
        parts << QStringLiteral("%1 — %2").arg(refused[i].name, refusal_words(refused[i].fault));
    QString line = QStringLiteral("Не принято: ") + parts.join(QStringLiteral("; "));
    if (refused.size() > named) line += QStringLiteral(" и ещё %1").arg(refused.size() - named);
    return line + u'.';
}

QString typing_hint(const QString& name) {
    return QStringLiteral(
               "%1: только цифры и одна запятая, до 9 999 999, не больше семи "
               "значащих цифр.")
        .arg(name);
}

}  // namespace movira::ui
