#include "core/calendar_import.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <tuple>

#include "core/russian_plural.h"
#include "platform/civil_date.h"
#include "platform/regular_file.h"

namespace movira::core {

namespace {

// A calendar file is a few kilobytes; a larger one is refused unread.
constexpr std::size_t max_calendar_size = 1u << 20;

bool earlier(const storage::DatedDay& a, const storage::DatedDay& b) {
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

bool is_weekend(const storage::DatedDay& date) {
    const int weekday = platform::weekday_of(date.year, date.month, date.day);
    return weekday == 1 || weekday == 7;
}

// Which list the calendar puts a day into; nullptr for a day it leaves as it is.
std::vector<std::string>* list_for(DatedTexts& dated, const storage::CalendarDay& day,
                                   const storage::DatedDay& date) {
    switch (day.kind) {
        case storage::CalendarDayKind::day_off:
            return &dated.days_off;
        case storage::CalendarDayKind::working:
            return &dated.work_days;
        case storage::CalendarDayKind::shortened:
            // An hour shorter matters nothing to the rates; a weekend worked does.
            return is_weekend(date) ? &dated.work_days : nullptr;
    }
    return nullptr;
}

std::string file_error_text(int error) {
    switch (error) {
        case ENOENT:
            return "файла нет";
        case EFBIG:
            return "файл больше 1 МиБ, календарь таким не бывает";
        case EISDIR:
            return "это папка, а не файл";
        default:
            return std::string("файл не прочитать: ") + std::strerror(error);
    }
}

}  // namespace

std::variant<storage::CalendarText, std::string> read_calendar(std::string_view text) {
    auto read = storage::read_calendar_text(text);
    if (auto* calendar = std::get_if<storage::CalendarText>(&read)) return std::move(*calendar);
    const storage::CalendarRefusal& refusal = std::get<storage::CalendarRefusal>(read);
    return "строка " + std::to_string(refusal.line) + ": " + refusal.reason;
}

std::variant<storage::CalendarText, std::string> read_calendar_file(const std::string& path) {
    const platform::FileBytes file = platform::read_regular_file(path, max_calendar_size);
    if (file.error != 0) return file_error_text(file.error);
    return read_calendar(file.bytes);
}

bool lists_date(const std::vector<std::string>& texts, const storage::DatedDay& date) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
        return storage::read_dated_day(text) == date;
    });
}

std::size_t insert_dated_day(std::vector<std::string>& texts, const storage::DatedDay& date) {
    const auto place = std::find_if(texts.begin(), texts.end(), [&](const std::string& text) {
        const storage::DatedDay other = storage::read_dated_day(text);
        return other.day != 0 && earlier(date, other);
    });
    return static_cast<std::size_t>(texts.insert(place, dated_day_text(date)) - texts.begin());
}

CalendarAdded add_calendar(DatedTexts& dated, const storage::CalendarText& calendar) {
    CalendarAdded added{calendar.year, 0, 0};
    for (const storage::CalendarDay& day : calendar.days) {
        const storage::DatedDay date{day.day, day.month, calendar.year};
        std::vector<std::string>* list = list_for(dated, day, date);
        if (!list || lists_date(dated.days_off, date) || lists_date(dated.work_days, date))
            continue;
        insert_dated_day(*list, date);
        ++(list == &dated.days_off ? added.days_off : added.work_days);
    }
    return added;
}

std::string added_text(const CalendarAdded& added) {
    std::string text = std::to_string(added.year) + ": ";
    if (added.days_off == 0 && added.work_days == 0)
        return text + "нового нет, все дни уже в списках";
    if (added.days_off != 0) {
        text += std::to_string(added.days_off) + " ";
        text += russian_plural(added.days_off, "день отдыха", "дня отдыха", "дней отдыха");
    }
    if (added.work_days != 0) {
        if (added.days_off != 0) text += ", ";
        text += std::to_string(added.work_days) + " ";
        text += russian_plural(added.work_days, "рабочий день", "рабочих дня", "рабочих дней");
    }
    return text;
}

std::optional<CalendarAdded> import_calendar(MeterState& state,
                                             const storage::CalendarText& calendar) {
    DatedTexts dated = load_dated_texts(state.files);
    const CalendarAdded added = add_calendar(dated, calendar);
    if (added.days_off == 0 && added.work_days == 0) return added;
    if (!change_dated_days(state, dated)) return std::nullopt;
    return added;
}

}  // namespace movira::core
