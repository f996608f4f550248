#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/meter_files.h"
#include "storage/read_rules.h"

namespace movira::core {

// Why an entry may not join a list of tariffs.ini; the windows put it into words.

enum class NumberRefusalKind {
    no_digits,  // it would match no dialled number
    listed,     // another entry has the same digits
};

struct NumberRefusal {
    NumberRefusalKind kind;
    std::string digits;     // the number's digits; "" for no_digits
    std::size_t entry = 0;  // listed: the entry that has them
};

// Why the number cannot join the billed numbers in place of entry `replacing` (or as a new
// one); nullopt when it can.
std::optional<NumberRefusal> number_refusal(const std::vector<std::string>& entries,
                                            const std::string& number,
                                            std::optional<std::size_t> replacing = std::nullopt);

enum class DatedList { days_off, work_days };

enum class DateRefusal {
    listed_off,       // already among the dated days off
    listed_working,   // already among the working days
    already_off,      // a day off anyway: a Saturday, a Sunday or an every-year holiday
    already_working,  // a working day anyway
};

// Why the date may not join the dated list: either list names it already, or the list would
// not change what the day is by the weekend and the every-year holidays. nullopt when it may.
std::optional<DateRefusal> dated_day_refusal(const DatedTexts& dated,
                                             const std::vector<storage::DayMonth>& holidays,
                                             DatedList list, const storage::DatedDay& date);

}  // namespace movira::core
