#pragma once

#include <QString>

#include <string>
#include <vector>

#include "core/list_refusals.h"

namespace movira::ui {

// How the lists of the numbers window say why an entry was refused, and show each entry.

// Why the number cannot join the list, in words; `entries` the list it was refused by.
QString number_refusal_text(const core::NumberRefusal& refusal, const std::string& number,
                            const std::vector<std::string>& entries);

// "555-12-34 → 5551234", or the entry marked as ignored when it holds no digit.
QString number_item_text(const std::string& number);

// "7.1 — 7 января", or the entry marked as ignored when it is no real day.
QString holiday_item_text(const std::string& day);

// The month's name in the genitive ("января"), for month 1 to 12.
QString month_genitive(int month);

}  // namespace movira::ui
