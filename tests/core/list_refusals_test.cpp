// What the lists of tariffs.ini refuse to take, and why.
#include "core/list_refusals.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "case_name.h"

namespace movira::core {
namespace {

struct NumberCase {
    const char* name;
    const char* number;
    std::optional<std::size_t> replacing;
    std::optional<NumberRefusalKind> kind;
    const char* digits;
    std::size_t entry;
};

class NumberRefusals : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberRefusals, RefuseNoDigitsAndDigitsListedElsewhere) {
    const std::vector<std::string> entries = {"provider", "8-800-555-12-34", "555 12 34"};
    const NumberCase& c = GetParam();
    const auto refusal = number_refusal(entries, c.number, c.replacing);
    ASSERT_EQ(refusal.has_value(), c.kind.has_value());
    if (!refusal) return;
    EXPECT_EQ(refusal->kind, *c.kind);
    EXPECT_EQ(refusal->digits, c.digits);
    EXPECT_EQ(refusal->entry, c.entry);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberRefusals,
    ::testing::Values(
        NumberCase{"NewNumber", "123-45-67", std::nullopt, std::nullopt, "", 0},
        NumberCase{"NoDigit", "internet", std::nullopt, NumberRefusalKind::no_digits, "", 0},
        NumberCase{"Empty", "", std::nullopt, NumberRefusalKind::no_digits, "", 0},
        // Spelt otherwise, the same digits are the same number.
        NumberCase{"SameDigits", "88005551234", std::nullopt, NumberRefusalKind::listed,
                   "88005551234", 1},
        NumberCase{"LastEntry", "5551234", std::nullopt, NumberRefusalKind::listed, "5551234", 2},
        // An entry edited in place may keep its own digits, not take another's.
        NumberCase{"ReplacingItself", "8 800 555 12 34", 1, std::nullopt, "", 0},
        NumberCase{"ReplacingByAnother", "555-12-34", 1, NumberRefusalKind::listed, "5551234", 2}),
    testing::CaseName());

struct DateCase {
    const char* name;
    DatedList list;
    storage::DatedDay date;
    std::optional<DateRefusal> refusal;
};

class DateRefusals : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateRefusals, RefuseListedDatesAndDatesTheListWouldNotChange) {
    // 8 March is an every-year holiday; the lists hold entries no rule can read too.
    const DatedTexts dated = {{"5.11.2027", "no date"}, {"06.11.2027"}};
    const std::vector<storage::DayMonth> holidays = {{8, 3}, {0, 0}};
    const DateCase& c = GetParam();
    EXPECT_EQ(dated_day_refusal(dated, holidays, c.list, c.date), c.refusal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateRefusals,
    ::testing::Values(
        DateCase{"WorkDayOff", DatedList::days_off, {9, 11, 2027}, std::nullopt},
        DateCase{"SaturdayWorked", DatedList::work_days, {13, 11, 2027}, std::nullopt},
        DateCase{"HolidayWorked", DatedList::work_days, {8, 3, 2027}, std::nullopt},
        DateCase{"ListedOffAsDayOff", DatedList::days_off, {5, 11, 2027}, DateRefusal::listed_off},
        DateCase{
            "ListedOffAsWorkDay", DatedList::work_days, {5, 11, 2027}, DateRefusal::listed_off},
        DateCase{"ListedWorkingAsDayOff",
                 DatedList::days_off,
                 {6, 11, 2027},
                 DateRefusal::listed_working},
        DateCase{"SundayOff", DatedList::days_off, {7, 11, 2027}, DateRefusal::already_off},
        DateCase{"HolidayOff", DatedList::days_off, {8, 3, 2027}, DateRefusal::already_off},
        DateCase{
            "WorkDayWorked", DatedList::work_days, {9, 11, 2027}, DateRefusal::already_working}),
    testing::CaseName());

}  // namespace
}  // namespace movira::core
