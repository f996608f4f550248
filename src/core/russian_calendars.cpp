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

}  // namespace movira::core
