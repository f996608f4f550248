// A production calendar taken into the dated lists of tariffs.ini: what it adds, what it
// leaves, what it says, and Russia's calendars the program carries.
#include "core/calendar_import.h"

#include <gtest/gtest.h>

#include <string>

#include "core/russian_calendars.h"
#include "core/russian_plural.h"
#include "core/tariff_calendar.h"
#include "fixture_file.h"
#include "platform/civil_date.h"
#include "temporary_directory.h"

namespace movira::core {
namespace {

storage::CalendarText calendar_in(std::string_view text) {
    auto read = read_calendar(text);
    if (auto* why = std::get_if<std::string>(&read)) ADD_FAILURE() << *why;
    return std::get<storage::CalendarText>(read);
}

std::string calendar_of(const std::string& days) {
    return "<calendar year=\"2025\"><days>" + days + "</days></calendar>";
}

platform::LocalTime noon(int year, int month, int day) {
    return {year, month, day, 12, 0, 0, platform::weekday_of(year, month, day)};
}

struct Added {
    const char* name;
    std::string text;
    std::vector<std::string> days_off;
    std::vector<std::string> work_days;
    const char* said;
};

void PrintTo(const Added& added, std::ostream* out) { *out << added.name; }

class CalendarDays : public ::testing::TestWithParam<Added> {};

TEST_P(CalendarDays, GoIntoTheListsTheyChange) {
    const Added& c = GetParam();
    DatedTexts dated;
    const CalendarAdded added = add_calendar(dated, calendar_in(c.text));
    EXPECT_EQ(dated.days_off, c.days_off);
    EXPECT_EQ(dated.work_days, c.work_days);
    EXPECT_EQ(added_text(added), c.said);
}

INSTANTIATE_TEST_SUITE_P(
    Calendars, CalendarDays,
    ::testing::Values(Added{"russia_2025",
                            testing::fixture_text("core/calendar_2025.xml"),
                            {"1.1.2025", "2.1.2025", "3.1.2025", "4.1.2025", "5.1.2025", "6.1.2025",
                             "7.1.2025", "8.1.2025", "23.2.2025", "8.3.2025", "1.5.2025",
                             "2.5.2025", "8.5.2025", "9.5.2025", "12.6.2025", "13.6.2025",
                             "3.11.2025", "4.11.2025", "31.12.2025"},
                            {"1.11.2025"},
                            "2025: 19 дней отдыха, 1 рабочий день"},
                      Added{"working_saturday",
                            calendar_of("<day d=\"11.01\" t=\"3\"/>"),
                            {},
                            {"1.11.2025"},
                            "2025: 1 рабочий день"},
                      Added{"moved_day_off",
                            calendar_of("<day d=\"05.02\" t=\"1\" f=\"01.04\"/>"),
                            {"2.5.2025"},
                            {},
                            "2025: 1 день отдыха"},
                      Added{"shortened_weekday",
                            calendar_of("<day d=\"04.30\" t=\"2\"/>"),
                            {},
                            {},
                            "2025: нового нет, все дни уже в списках"},
                      Added{"shortened_sunday",
                            calendar_of("<day d=\"12.28\" t=\"2\"/>"),
                            {},
                            {"28.12.2025"},
                            "2025: 1 рабочий день"},
                      Added{"out_of_order",
                            calendar_of("<day d=\"12.31\" t=\"1\"/><day d=\"03.10\" t=\"1\"/>"
                                        "<day d=\"03.09\" t=\"1\"/><day d=\"12.27\" t=\"3\"/>"
                                        "<day d=\"02.01\" t=\"3\"/>"),
                            {"9.3.2025", "10.3.2025", "31.12.2025"},
                            {"1.2.2025", "27.12.2025"},
                            "2025: 3 дня отдыха, 2 рабочих дня"}),
    [](const ::testing::TestParamInfo<Added>& each) { return std::string(each.param.name); });

TEST(CalendarDays, EntriesOfTheUserStayAndADateTheyNameIsLeftToThem) {
    // The user works 2 May, has a day off the calendar names too, and an entry that is no
    // date; the calendar's 2 May is theirs to decide, its 8 May is already there.
    DatedTexts dated{{"x", "8.05.2025", "1.1.2026"}, {"2.5.2025"}};
    const CalendarAdded added = add_calendar(
        dated, calendar_in(calendar_of("<day d=\"05.02\" t=\"1\"/><day d=\"05.08\" t=\"1\"/>"
                                       "<day d=\"05.09\" t=\"1\"/><day d=\"11.01\" t=\"3\"/>")));
    EXPECT_EQ(dated.days_off, (std::vector<std::string>{"x", "8.05.2025", "9.5.2025", "1.1.2026"}));
    EXPECT_EQ(dated.work_days, (std::vector<std::string>{"2.5.2025", "1.11.2025"}));
    EXPECT_EQ(added_text(added), "2025: 1 день отдыха, 1 рабочий день");
}

TEST(RussianPlural, TakesTheFormOfTheLastDigitsExceptForElevenToFourteen) {
    const std::pair<long long, const char*> cases[] = {
        {0, "дней"},   {1, "день"},   {2, "дня"},    {4, "дня"},     {5, "дней"}, {11, "дней"},
        {12, "дней"},  {14, "дней"},  {19, "дней"},  {21, "день"},   {22, "дня"}, {25, "дней"},
        {101, "день"}, {111, "дней"}, {112, "дней"}, {1021, "день"}, {-3, "дня"},
    };
    for (const auto& [count, form] : cases)
        EXPECT_EQ(russian_plural(count, "день", "дня", "дней"), form) << count;
}

class CalendarImport : public ::testing::Test {
protected:
    CalendarImport() { state.files.folder = folder.path(); }
    testing::TemporaryDirectory folder;
    MeterState state;
};

TEST_F(CalendarImport, WritesOnceKeepsEveryOtherByteAndPutsTheDaysInForce) {
    const std::string hand_written =
        "; mine\r\n[days_off]\r\ni=1\r\n1=14.2.2025\r\n[phones]\r\ni=1\r\n1=555\r\n";
    folder.write_file("tariffs.ini", hand_written);
    const storage::CalendarText calendar =
        calendar_in(testing::fixture_text("core/calendar_2025.xml"));

    const std::optional<CalendarAdded> added = import_calendar(state, calendar);
    ASSERT_TRUE(added);
    EXPECT_EQ(added_text(*added), "2025: 19 дней отдыха, 1 рабочий день");
    const std::string written = folder.read_file("tariffs.ini");
    EXPECT_TRUE(written.starts_with("; mine\r\n[days_off]\r\ni=20\r\n1=1.1.2025\r\n"));
    EXPECT_NE(written.find("8=8.1.2025\r\n9=14.2.2025\r\n10=23.2.2025\r\n"), std::string::npos);
    EXPECT_NE(written.find("[phones]\r\ni=1\r\n1=555\r\n"), std::string::npos);
    EXPECT_NE(written.find("[work_days]\r\ni=1\r\n1=1.11.2025\r\n"), std::string::npos);
    EXPECT_TRUE(is_day_off(state.calendar, noon(2025, 5, 2)));
    EXPECT_TRUE(is_day_off(state.calendar, noon(2025, 12, 31)));
    EXPECT_FALSE(is_day_off(state.calendar, noon(2025, 11, 1)));

    // The same year again: nothing added, the file as it was.
    const std::optional<CalendarAdded> again = import_calendar(state, calendar);
    ASSERT_TRUE(again);
    EXPECT_EQ(added_text(*again), "2025: нового нет, все дни уже в списках");
    EXPECT_EQ(folder.read_file("tariffs.ini"), written);
}

TEST_F(CalendarImport, AFileThatCannotBeWrittenStaysAndSoDoTheDaysInForce) {
    state.files.folder = folder.file("no such folder");
    EXPECT_FALSE(import_calendar(state, calendar_in(calendar_of("<day d=\"05.02\" t=\"1\"/>"))));
    EXPECT_TRUE(state.calendar.days_off.empty());
}

TEST_F(CalendarImport, AFileIsReadWithItsReasonsForRefusal) {
    folder.write_file("big.xml", std::string((1u << 20) + 1, ' '));
    folder.write_file("bad.xml", "<calendar year=\"2025\">\n<days>\n<day d=\"02.31\" t=\"1\"/>");
    EXPECT_EQ(std::get<std::string>(read_calendar_file(folder.file("none.xml"))), "файла нет");
    EXPECT_EQ(std::get<std::string>(read_calendar_file(folder.path())), "это папка, а не файл");
    EXPECT_EQ(std::get<std::string>(read_calendar_file(folder.file("big.xml"))),
              "файл больше 1 МиБ, календарь таким не бывает");
    EXPECT_EQ(std::get<std::string>(read_calendar_file(folder.file("bad.xml"))),
              "строка 3: день d=«02.31» — не дата 2025 года (пишется месяц.день, например "
              "05.02)");
}

TEST(RussianCalendars, AreCarriedForTheYearsDecreedAndSayWhatTheDecreesSay) {
    const std::pair<int, const char*> years[] = {
        {2024, "2024: 19 дней отдыха, 3 рабочих дня"},
        {2025, "2025: 19 дней отдыха, 1 рабочий день"},
        {2026, "2026: 18 дней отдыха"},
    };
    for (const auto& [year, said] : years) {
        const std::optional<std::string_view> text = russian_calendar_text(year);
        ASSERT_TRUE(text) << year;
        DatedTexts dated;
        EXPECT_EQ(added_text(add_calendar(dated, calendar_in(*text))), said);
    }
    EXPECT_FALSE(russian_calendar_text(2023));
    EXPECT_FALSE(russian_calendar_text(2027));
}

TEST(RussianCalendars, TheCarried2025IsTheOneOfTheDecree) {
    DatedTexts carried;
    DatedTexts fixture;
    add_calendar(carried, calendar_in(*russian_calendar_text(2025)));
    add_calendar(fixture, calendar_in(testing::fixture_text("core/calendar_2025.xml")));
    EXPECT_EQ(carried.days_off, fixture.days_off);
    EXPECT_EQ(carried.work_days, fixture.work_days);
}

TEST(RussianCalendars, MoveTheDaysOffTheDecreesMove) {
    for (const int year : {2024, 2026}) {
        DatedTexts dated;
        add_calendar(dated, calendar_in(*russian_calendar_text(year)));
        DayCalendar calendar;
        for (const std::string& text : dated.days_off)
            calendar.days_off.push_back(storage::read_dated_day(text));
        for (const std::string& text : dated.work_days)
            calendar.work_days.push_back(storage::read_dated_day(text));
        const auto off = [&](int month, int day) {
            return is_day_off(calendar, noon(year, month, day));
        };
        if (year == 2024) {
            // 6 and 7 January to 10 May and 31 December; 27 April, 2 November and
            // 28 December worked for 29 and 30 April and 30 December.
            for (const auto& [m, d] : {std::pair{4, 29}, {4, 30}, {5, 10}, {12, 30}, {12, 31}})
                EXPECT_TRUE(off(m, d)) << d << "." << m << "." << year;
            for (const auto& [m, d] : {std::pair{4, 27}, {11, 2}, {12, 28}})
                EXPECT_FALSE(off(m, d)) << d << "." << m << "." << year;
        } else {
            // 3 and 4 January to 9 January and 31 December; 8 March and 9 May, Sunday and
            // Saturday, to the Mondays after them.
            for (const auto& [m, d] : {std::pair{1, 9}, {3, 9}, {5, 11}, {12, 31}})
                EXPECT_TRUE(off(m, d)) << d << "." << m << "." << year;
            EXPECT_FALSE(off(12, 30));
        }
    }
}

}  // namespace
}  // namespace movira::core
