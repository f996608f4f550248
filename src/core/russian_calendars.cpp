#include "core/russian_calendars.h"

#include <algorithm>
#include <iterator>

namespace movira::core {

namespace {

struct ShippedCalendar {
    int year;
    std::string_view text;
};

// calendars/ru-YYYY.xml, each compiled in as its text by the build.
constexpr ShippedCalendar russian_calendars[] = {
#include "russian_calendar_texts.inc"
};

}  // namespace

std::optional<std::string_view> russian_calendar_text(int year) {
    const auto found = std::find_if(std::begin(russian_calendars), std::end(russian_calendars),
                                    [year](const ShippedCalendar& c) { return c.year == year; });
    if (found == std::end(russian_calendars)) return std::nullopt;
    return found->text;
}

std::vector<std::string> russian_public_holidays() {
    return {"1.1", "2.1",  "3.1", "4.1", "5.1", "6.1",  "7.1",
            "8.1", "23.2", "8.3", "1.5", "9.5", "12.6", "4.11"};
}

}  // namespace movira::core
