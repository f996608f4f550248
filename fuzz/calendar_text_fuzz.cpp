// The calendar reader on any bytes: nothing may crash or hang; a calendar it takes holds only
// real days of a year in range, each once; a refusal names a line of the text and a reason.
// A text taken stays taken, with the same days, when blanks are put around it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/civil_date.h"
#include "storage/calendar_text.h"

namespace {

using namespace movira::storage;

void require(bool condition) {
    if (!condition) std::abort();
}

void calendar_holds(const CalendarText& calendar) {
    require(calendar.year >= first_calendar_year && calendar.year <= last_calendar_year);
    require(calendar.days.size() <= 366);
    for (std::size_t k = 0; k < calendar.days.size(); ++k) {
        const CalendarDay& day = calendar.days[k];
        require(day.month >= 1 && day.month <= 12);
        require(day.day >= 1 &&
                day.day <= movira::platform::days_in_month(calendar.year, day.month));
        for (std::size_t j = 0; j < k; ++j)
            require(calendar.days[j].day != day.day || calendar.days[j].month != day.month);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = read_calendar_text(text);
    if (const auto* refusal = std::get_if<CalendarRefusal>(&read)) {
        const long lines = 1 + std::count(text.begin(), text.end(), '\n');
        require(refusal->line >= 1 && refusal->line <= lines);
        require(!refusal->reason.empty());
        return 0;
    }
    const CalendarText& calendar = std::get<CalendarText>(read);
    calendar_holds(calendar);
    const auto padded = read_calendar_text("\n " + std::string(text) + "\r\n");
    require(std::holds_alternative<CalendarText>(padded) || text.starts_with("\xEF\xBB\xBF"));
    if (const auto* again = std::get_if<CalendarText>(&padded)) {
        require(again->year == calendar.year);
        require(again->days == calendar.days);
    }
    return 0;
}
