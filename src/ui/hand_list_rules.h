#pragma once

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace movira::ui {

// What the lists of the numbers window accept, and how they show an entry.

// Why the number cannot join the list in place of entry `replacing` (or as a new one):
// it has no digit, or its digits are those of another entry. nullopt when it can.
std::optional<QString> number_refusal(const std::vector<std::string>& entries,
                                      const std::string& number,
                                      std::optional<std::size_t> replacing = std::nullopt);

// "555-12-34 → 5551234", or the entry marked as ignored when it holds no digit.
QString number_item_text(const std::string& number);

// "7.1 — 7 января", or the entry marked as ignored when it is no real day.
QString holiday_item_text(const std::string& day);

// The days off of Russia that fall on the same date every year, as "d.m".
std::vector<std::string> russian_public_holidays();

// The month's name in the genitive ("января"), for month 1 to 12.
QString month_genitive(int month);

}  // namespace movira::ui
