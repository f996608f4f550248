#include "core/list_refusals.h"

#include "core/calendar_import.h"
#include "core/day_calendar.h"

namespace movira::core {

std::optional<NumberRefusal> number_refusal(const std::vector<std::string>& entries,
                                            const std::string& number,
                                            std::optional<std::size_t> replacing) {
    std::string digits = storage::read_billed_number(number);
    if (digits.empty()) return NumberRefusal{NumberRefusalKind::no_digits, {}, 0};
    for (std::size_t k = 0; k < entries.size(); ++k) {
        if (k == replacing || storage::read_billed_number(entries[k]) != digits) continue;
        return NumberRefusal{NumberRefusalKind::listed, std::move(digits), k};
    }
    return std::nullopt;
}

std::optional<DateRefusal> dated_day_refusal(const DatedTexts& dated,
                                             const std::vector<storage::DayMonth>& holidays,
                                             DatedList list, const storage::DatedDay& date) {
    if (lists_date(dated.days_off, date)) return DateRefusal::listed_off;
    if (lists_date(dated.work_days, date)) return DateRefusal::listed_working;
    // The day as it counts without the dated lists: the weekend and the every-year holidays.
    const bool day_off = is_day_off(DayCalendar{holidays, {}, {}}, date);
    if (list == DatedList::days_off && day_off) return DateRefusal::already_off;
    if (list == DatedList::work_days && !day_off) return DateRefusal::already_working;
    return std::nullopt;
}

}  // namespace movira::core
