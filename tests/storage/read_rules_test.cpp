/*
 * Fixes how stored text turns into values, with one table of texts and expected results per
 * reader. A case struct pairs a text with its result, a TEST_P body runs the reader on one pair,
 * and INSTANTIATE_TEST_SUITE_P feeds in the table. Unusable text is an ordinary case: the table
 * then expects a zero, a limit, an empty string or a value-initialized date, written {}. The last
 * suite writes floats with single_to_text and reads them back with read_amount.
 */
#include "storage/read_rules.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <tuple>

#include "storage/number_text.h"

namespace movira::storage {
namespace {

struct AmountCase {
    std::string text;
    float expected;
};
// GoogleTest finds this overload by argument-dependent lookup and shows the case by its text;
// without it the struct would be printed as raw bytes.
void PrintTo(const AmountCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReadAmount : public ::testing::TestWithParam<AmountCase> {};

TEST_P(ReadAmount, TakesEitherSeparatorAndStaysFinite) {
    const auto& c = GetParam();
    EXPECT_EQ(read_amount(c.text), c.expected) << '"' << c.text << '"';
}

// Text without a number gives 0, and a value too large for a float gives the limit of its sign
// instead of infinity: "-1e39" becomes -FLT_MAX. "1e400" and the 400 nines overflow even a double
// and must still end at FLT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadAmount,
    ::testing::Values(AmountCase{"12,5", 12.5f}, AmountCase{"12.5", 12.5f}, AmountCase{"", 0},
                      AmountCase{"1,234568E+07", 12345680}, AmountCase{"340,75", 340.75f},
                      AmountCase{"-3,5", -3.5f}, AmountCase{"0,1", 0.1f}, AmountCase{"abc", 0},
                      AmountCase{"3.4028235e38", FLT_MAX}, AmountCase{"1e39", FLT_MAX},
                      AmountCase{"-1e39", -FLT_MAX}, AmountCase{"1e400", FLT_MAX},
                      AmountCase{std::string(400, '9'), FLT_MAX}, AmountCase{"1e-50", 0}));

struct WholeCase {
    std::string text;
    int expected;
};
void PrintTo(const WholeCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReadDatePart : public ::testing::TestWithParam<WholeCase> {};

TEST_P(ReadDatePart, RoundsHalvesToEvenWithinSixteenBits) {
    const auto& c = GetParam();
    EXPECT_EQ(read_date_part(c.text), c.expected) << '"' << c.text << '"';
}

// Only a point separates decimals here, so "5,5" gives 5. "2.5000001" must give 3, which rules out
// parsing to a float: there it would collapse to 2.5 and then round to 2. A result outside -32768
// to 32767 gives 0, not the nearest limit.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadDatePart,
    ::testing::Values(WholeCase{"5", 5}, WholeCase{"", 0}, WholeCase{"5.5", 6}, WholeCase{"4.5", 4},
                      WholeCase{"5,5", 5}, WholeCase{"0.5", 0}, WholeCase{"1.5", 2},
                      WholeCase{"2.5000001", 3}, WholeCase{"-1.5", -2}, WholeCase{"-2.5", -2},
                      WholeCase{"32767", 32767},
                      WholeCase{"32767.5", 0},  // rounds to 32768, outside 16 bits
                      WholeCase{"32768", 0}, WholeCase{"-32768", -32768}, WholeCase{"-32769", 0},
                      WholeCase{"99999", 0}, WholeCase{"1e400", 0}));

class ReadCount : public ::testing::TestWithParam<WholeCase> {};

TEST_P(ReadCount, RoundsLikeADatePartAndStaysWithinTenThousand) {
    const auto& c = GetParam();
    EXPECT_EQ(read_count(c.text), c.expected) << '"' << c.text << '"';
}

// Out of range means the nearer limit here, unlike for a date part: "-2" gives 0 and "10001" gives
// 10000.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadCount,
    ::testing::Values(WholeCase{"3", 3}, WholeCase{"", 0}, WholeCase{"0", 0}, WholeCase{"-2", 0},
                      WholeCase{"2.5", 2}, WholeCase{"3.5", 4}, WholeCase{"10000", 10000},
                      WholeCase{"10001", 10000},
                      WholeCase{"99999", 10000},  // beyond 16 bits, still the top count
                      WholeCase{"1e400", 10000}, WholeCase{"abc", 0}));

struct BilledCase {
    std::string text;
    std::string expected;
};
void PrintTo(const BilledCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReadBilledNumber : public ::testing::TestWithParam<BilledCase> {};

TEST_P(ReadBilledNumber, KeepsEveryDigit) {
    const auto& c = GetParam();
    EXPECT_EQ(read_billed_number(c.text), c.expected) << '"' << c.text << '"';
}

// The result stays text, so the leading zero of "0123456" survives, and so do twenty digits, more
// than a signed 64-bit integer holds.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadBilledNumber,
    ::testing::Values(BilledCase{"1234567", "1234567"}, BilledCase{"12 34 567", "1234567"},
                      BilledCase{"0123456", "0123456"}, BilledCase{"123-45-67", "1234567"},
                      BilledCase{"+7 (495) 123-45-67", "74951234567"},
                      BilledCase{"12345678901234567890", "12345678901234567890"},
                      BilledCase{"", ""}, BilledCase{"none", ""}));

struct HolidayCase {
    std::string text;
    DayMonth expected;
};
void PrintTo(const HolidayCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReadHoliday : public ::testing::TestWithParam<HolidayCase> {};

TEST_P(ReadHoliday, TakesDayPointMonthOfARealDay) {
    const auto& c = GetParam();
    const DayMonth got = read_holiday(c.text);
    EXPECT_EQ(got, c.expected) << '"' << c.text << "\" gave " << got.day << '.' << got.month;
}

// Day and month are two whole numbers, not one decimal: "1.10" is 1 October. With no year given
// 29.2 has to pass, while 30.2 exists in no year. Leading zeros are accepted; signs, spaces and
// anything after the month are not. The eleven-digit day exceeds 32 bits and must be refused, not
// wrapped.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadHoliday,
    ::testing::Values(HolidayCase{"7.1", {7, 1}}, HolidayCase{"25.12", {25, 12}},
                      HolidayCase{"1.10", {1, 10}}, HolidayCase{"07.01", {7, 1}},
                      HolidayCase{"007.001", {7, 1}}, HolidayCase{"29.2", {29, 2}},
                      HolidayCase{"31.12", {31, 12}}, HolidayCase{"7,1", {}}, HolidayCase{"", {}},
                      HolidayCase{"30.2", {}}, HolidayCase{"31.4", {}}, HolidayCase{"0.1", {}},
                      HolidayCase{"1.0", {}}, HolidayCase{"1.13", {}}, HolidayCase{"7.", {}},
                      HolidayCase{".1", {}}, HolidayCase{"7", {}}, HolidayCase{"-7.1", {}},
                      HolidayCase{"+7.1", {}}, HolidayCase{"7.1.2004", {}}, HolidayCase{"7.1x", {}},
                      HolidayCase{"7 .1", {}}, HolidayCase{"99999999999.1", {}}));

struct DatedDayCase {
    const char* text;
    DatedDay expected;
};

void PrintTo(const DatedDayCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ReadDatedDay : public ::testing::TestWithParam<DatedDayCase> {};

TEST_P(ReadDatedDay, TakesDayMonthYearOfARealDay) {
    const DatedDayCase& c = GetParam();
    EXPECT_EQ(read_dated_day(c.text), c.expected);
}

// The year brings in the leap rule: 2028 has a 29 February, 2027 does not, and neither does 1900,
// which divides by 100 but not by 400. The year takes exactly four digits, and even one trailing
// space refuses the date.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadDatedDay,
    ::testing::Values(
        DatedDayCase{"8.3.2027", {8, 3, 2027}}, DatedDayCase{"27.4.2027", {27, 4, 2027}},
        DatedDayCase{"01.10.2027", {1, 10, 2027}}, DatedDayCase{"29.2.2028", {29, 2, 2028}},
        DatedDayCase{"29.2.2027", {}}, DatedDayCase{"29.2.1900", {}}, DatedDayCase{"31.4.2027", {}},
        DatedDayCase{"8.3", {}}, DatedDayCase{"8.3.", {}}, DatedDayCase{"8.3.27", {}},
        DatedDayCase{"8.3.20270", {}}, DatedDayCase{"8.3.2027.1", {}}, DatedDayCase{"8,3,2027", {}},
        DatedDayCase{"8.3.2027 ", {}}, DatedDayCase{"0.3.2027", {}}, DatedDayCase{"8.13.2027", {}},
        DatedDayCase{"", {}}));

// The value an amount text stands for: the single nearest to x rounded to 7 digits.
float rounded_to_seven_digits(float x) {
    // Scientific form with precision 6 has one digit before the point and six after it: 12345678
    // becomes 1.234568e+07, which reads back as 12345680.
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, 6);
    float value = 0;
    std::from_chars(buffer, written.ptr, value);
    return value;
}

class AmountRoundTrip : public ::testing::TestWithParam<char> {};

TEST_P(AmountRoundTrip, ReadsBackWhatWasWrittenRoundedToSevenDigits) {
    const char separator = GetParam();
    EXPECT_EQ(read_amount(single_to_text(12.5f, separator)), 12.5f);
    EXPECT_EQ(read_amount(single_to_text(12345678.0f, separator)), 12345680.0f);
    std::mt19937 random(2024);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns, unlike random values from a range, reach all exponents, both signs
        // and subnormals. The fixed seed repeats the same sequence on each run.
        const auto x = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Infinities and NaNs have no digits to compare, and a NaN would not even equal itself.
        if (!std::isfinite(x)) continue;
        const std::string text = single_to_text(x, separator);
        ASSERT_EQ(read_amount(text), rounded_to_seven_digits(x)) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, AmountRoundTrip, ::testing::Values(',', '.'));

}  // namespace
}  // namespace movira::storage
