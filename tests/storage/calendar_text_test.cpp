// The reader of production calendar files: the shape it takes, and what it refuses, why and
// on which line.
#include "storage/calendar_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace movira::storage {
namespace {

using ::testing::HasSubstr;

std::string calendar_of(const std::string& days, const std::string& year = "2025") {
    return "<calendar year=\"" + year + "\">\n<days>\n" + days + "</days>\n</calendar>\n";
}

TEST(CalendarText, ReadsTheDaysOfTheYearInTheirOrderWhateverTheFormAroundThem) {
    // A byte-order mark, the declaration, comments, CR LF, tabs, single quotes, blanks
    // around "=", the holidays after the days, attributes it does not read.
    const std::string text =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<!-- 2024 -->\r\n"
        "<calendar lang='ru' year = '2024' date=\"2023.08.10\">\r\n"
        "\t<days>\r\n"
        "\t\t<day d=\"02.29\" t=\"3\"/><!-- a leap day -->\r\n"
        "\t\t<day\r\n d=\"05.10\" t=\"1\" f=\"01.06\" />\r\n"
        "\t\t<day t=\"2\" d=\"12.28\"/>\r\n"
        "\t</days>\r\n"
        "\t<holidays><holiday id=\"1\" title=\"Новый год &amp; Рождество\"/></holidays>\r\n"
        "</calendar>\r\n";
    const auto read = read_calendar_text(text);
    ASSERT_TRUE(std::holds_alternative<CalendarText>(read))
        << std::get<CalendarRefusal>(read).reason;
    const CalendarText& calendar = std::get<CalendarText>(read);
    EXPECT_EQ(calendar.year, 2024);
    EXPECT_EQ(calendar.days, (std::vector<CalendarDay>{{29, 2, CalendarDayKind::working},
                                                       {10, 5, CalendarDayKind::day_off},
                                                       {28, 12, CalendarDayKind::shortened}}));
}

TEST(CalendarText, AYearWithNoDaysOfItsOwnIsACalendar) {
    const auto read = read_calendar_text("<calendar year=\"2030\"><holidays/><days/></calendar>");
    ASSERT_TRUE(std::holds_alternative<CalendarText>(read));
    EXPECT_EQ(std::get<CalendarText>(read).year, 2030);
    EXPECT_TRUE(std::get<CalendarText>(read).days.empty());
}

struct Refused {
    const char* name;
    std::string text;
    int line;
    const char* reason;  // a part of it
};

void PrintTo(const Refused& refused, std::ostream* out) { *out << refused.name; }

class CalendarRefusals : public ::testing::TestWithParam<Refused> {};

TEST_P(CalendarRefusals, NamesTheReasonAndTheLine) {
    const Refused& c = GetParam();
    const auto read = read_calendar_text(c.text);
    ASSERT_TRUE(std::holds_alternative<CalendarRefusal>(read));
    const CalendarRefusal& refusal = std::get<CalendarRefusal>(read);
    EXPECT_EQ(refusal.line, c.line);
    EXPECT_THAT(refusal.reason, HasSubstr(c.reason));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CalendarRefusals,
    ::testing::Values(
        Refused{"empty", "", 1, "файл пуст"}, Refused{"blanks_only", "\n \r\n\t", 3, "файл пуст"},
        Refused{"declaration_only", "<?xml version=\"1.0\"?>\n", 2, "нет <calendar"},
        Refused{"not_xml", "year;day;type\n2025;02.05;1\n", 1, "текст вне тегов"},
        Refused{"another_root", "<html><body/></html>", 1, "а не <html>"},
        Refused{"day_not_closed", calendar_of("<day d=\"05.02\" t=\"1\">\n"), 3,
                "только <day .../>"},
        Refused{"cut_short", "<calendar year=\"2025\">\n<days>\n<day d=\"05.02\" t=\"1\"/>", 3,
                "файл оборвался"},
        Refused{"wrong_end_tag", calendar_of("<day d=\"05.02\" t=\"1\"/>\n</day>\n"), 4,
                "</day> вместо </days>"},
        Refused{"unquoted", calendar_of("<day d=05.02 t=\"1\"/>\n"), 3, "не в кавычках"},
        Refused{"open_quote", calendar_of("<day d=\"05.02 t=\"1/>\n"), 3, "между атрибутами"},
        Refused{"no_blank_between", calendar_of("<day d=\"05.02\"t=\"1\"/>\n"), 3,
                "между атрибутами"},
        Refused{"repeated_attribute", calendar_of("<day d=\"05.02\" d=\"05.03\" t=\"1\"/>\n"), 3,
                "d указан дважды"},
        Refused{"day_31_02", calendar_of("\n<day d=\"02.31\" t=\"1\"/>\n"), 4,
                "d=«02.31» — не дата 2025 года"},
        Refused{"day_as_day_month", calendar_of("<day d=\"31.02\" t=\"1\"/>\n"), 3,
                "(пишется месяц.день"},
        Refused{"leap_day_of_a_common_year", calendar_of("<day d=\"02.29\" t=\"1\"/>\n"), 3,
                "не дата 2025 года"},
        Refused{"one_digit_day", calendar_of("<day d=\"5.2\" t=\"1\"/>\n"), 3, "не дата"},
        Refused{"year_99999", calendar_of("", "99999"), 1, "год 99999 вне 1000–9999"},
        Refused{"year_huge", calendar_of("", "99999999999999999999999"), 1, "вне 1000–9999"},
        Refused{"year_999", calendar_of("", "999"), 1, "вне 1000–9999"},
        Refused{"year_not_a_number", calendar_of("", "2O25"), 1, "год «2O25» — не число"},
        Refused{"no_year", "<calendar>\n<days/></calendar>", 1, "нет атрибута year"},
        Refused{"unknown_type", calendar_of("<day d=\"05.02\" t=\"4\"/>\n"), 3, "тип t=«4»"},
        Refused{"no_type", calendar_of("<day d=\"05.02\"/>\n"), 3, "нужны атрибуты d и t"},
        Refused{"day_twice",
                calendar_of("<day d=\"05.02\" t=\"1\"/>\n<day d=\"05.02\" t=\"3\"/>\n"), 4,
                "05.02 указан дважды"},
        Refused{"no_days", "<calendar year=\"2025\">\n<holidays/>\n</calendar>", 1, "нет <days>"},
        Refused{"days_twice", "<calendar year=\"2025\">\n<days/>\n<days/>\n</calendar>", 3,
                "<days> второй раз"},
        Refused{"unknown_element", "<calendar year=\"2025\">\n<weeks/>\n</calendar>", 2,
                "а не <weeks>"},
        Refused{"text_inside", calendar_of("2 May\n"), 3, "текст вне тегов"},
        Refused{"after_the_end", calendar_of("") + "<calendar year=\"2026\"/>", 5,
                "после </calendar>"},
        Refused{"doctype", "<!DOCTYPE calendar [<!ENTITY a \"b\">]>\n<calendar/>", 1,
                "объявления и CDATA"},
        Refused{"comment_not_closed", "<calendar year=\"2025\">\n<!-- <days/>\n</calendar>", 2,
                "комментарий не закрыт"},
        Refused{"too_many_attributes",
                calendar_of("<day a0=\"\" a1=\"\" a2=\"\" a3=\"\" a4=\"\" a5=\"\" a6=\"\" "
                            "a7=\"\" a8=\"\" a9=\"\" b0=\"\" b1=\"\" b2=\"\" b3=\"\" b4=\"\" "
                            "b5=\"\" b6=\"\"/>\n"),
                3, "слишком много атрибутов"}),
    [](const ::testing::TestParamInfo<Refused>& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace movira::storage
