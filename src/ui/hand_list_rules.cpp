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

std::optional<QString> number_refusal(const std::vector<std::string>& entries,
                                      const std::string& number,
                                      std::optional<std::size_t> replacing) {
    const std::string digits = storage::read_billed_number(number);
    if (digits.empty())
        return QStringLiteral(
                   "В номере «%1» нет ни одной цифры: он не совпал бы ни с одним "
                   "набранным номером.")
            .arg(entry_text(number));
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (k == replacing || storage::read_billed_number(entries[k]) != digits) continue;
        return QStringLiteral("Цифры %1 уже есть в списке: «%2».")
            .arg(QString::fromStdString(digits), entry_text(entries[k]));
    }
    return std::nullopt;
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

std::vector<std::string> russian_public_holidays() {
    return {"1.1", "2.1",  "3.1", "4.1", "5.1", "6.1",  "7.1",
            "8.1", "23.2", "8.3", "1.5", "9.5", "12.6", "4.11"};
}

QString month_genitive(int month) {
    return QString::fromUtf8(genitive_months.at(static_cast<std::size_t>(month - 1)));
}

}  // namespace movira::ui
