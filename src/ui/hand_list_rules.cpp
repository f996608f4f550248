#include "ui/hand_list_rules.h"

#include <array>

#include "storage/read_rules.h"

namespace movira::ui {

namespace {

constexpr std::array<const char*, 12> genitive_months = {
    "января", "февраля", "марта",    "апреля",  "мая",    "июня",
    "июля",   "августа", "сентября", "октября", "ноября", "декабря"};

QString entry_text(const std::string& entry) {
    return entry.empty() ? QStringLiteral("(пусто)") : QString::fromStdString(entry);
}

}  // namespace

QString number_refusal_text(const core::NumberRefusal& refusal, const std::string& number,
                            const std::vector<std::string>& entries) {
    switch (refusal.kind) {
        case core::NumberRefusalKind::no_digits:
            return QStringLiteral(
                       "В номере «%1» нет ни одной цифры: он не совпал бы ни с одним "
                       "набранным номером.")
                .arg(entry_text(number));
        case core::NumberRefusalKind::listed:
            return QStringLiteral("Цифры %1 уже есть в списке: «%2».")
                .arg(QString::fromStdString(refusal.digits), entry_text(entries.at(refusal.entry)));
    }
    return {};
}

QString number_item_text(const std::string& number) {
    const std::string digits = storage::read_billed_number(number);
    if (digits.empty()) return entry_text(number) + QStringLiteral(" — нет цифр, не учитывается");
    return QStringLiteral("%1 → %2").arg(QString::fromStdString(number),
                                         QString::fromStdString(digits));
}

QString holiday_item_text(const std::string& day) {
    const storage::DayMonth date = storage::read_holiday(day);
    if (date.day == 0) return entry_text(day) + QStringLiteral(" — нет такого дня, не учитывается");
    return QStringLiteral("%1 — %2 %3")
        .arg(QString::fromStdString(day))
        .arg(date.day)
        .arg(month_genitive(date.month));
}

QString month_genitive(int month) {
    return QString::fromUtf8(genitive_months.at(static_cast<std::size_t>(month - 1)));
}

}  // namespace movira::ui
