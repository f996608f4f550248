#include "storage/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>

namespace movira::storage {
namespace {

struct LeadingNumberCase {
    std::string text;
    double expected;
};
void PrintTo(const LeadingNumberCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseLeadingNumber : public ::testing::TestWithParam<LeadingNumberCase> {};

TEST_P(ParseLeadingNumber, ReadsTheNumberAtTheStart) {
    const auto& c = GetParam();
    EXPECT_EQ(parse_leading_number(c.text), c.expected) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseLeadingNumber,
    ::testing::Values(
        LeadingNumberCase{"12.5", 12.5}, LeadingNumberCase{".5", 0.5}, LeadingNumberCase{"5.", 5},
        LeadingNumberCase{"1 000", 1000},
        LeadingNumberCase{" \t1\n2 . 5", 12.5},  // blanks, tabs and line feeds anywhere
        LeadingNumberCase{"1\r2", 1},            // a carriage return is no blank
        LeadingNumberCase{"-5", -5}, LeadingNumberCase{"+5", 5}, LeadingNumberCase{"- 5", -5},
        LeadingNumberCase{"1.5E3", 1500}, LeadingNumberCase{"1.5e3", 1500},
        LeadingNumberCase{"1.5D3", 1500}, LeadingNumberCase{"1.5d-3", 0.0015},
        LeadingNumberCase{"2E+2", 200}, LeadingNumberCase{"1E", 1}, LeadingNumberCase{"1E+", 1},
        LeadingNumberCase{"1E+5x", 100000}, LeadingNumberCase{"12.5 р", 12.5},
        LeadingNumberCase{"1,5", 1}, LeadingNumberCase{"1.2.3", 1.2},
        LeadingNumberCase{"5-3", 5},  // a sign after a digit ends the number
        LeadingNumberCase{"1a2", 1}, LeadingNumberCase{"", 0}, LeadingNumberCase{".", 0},
        LeadingNumberCase{"-", 0}, LeadingNumberCase{"+.e5", 0}, LeadingNumberCase{"+-5", 0},
        LeadingNumberCase{"E5", 0}, LeadingNumberCase{"abc", 0},
        LeadingNumberCase{"1e400", DBL_MAX},  // never infinite: the largest double
        LeadingNumberCase{"-1e400", -DBL_MAX}, LeadingNumberCase{std::string(400, '9'), DBL_MAX},
        LeadingNumberCase{"1E99999999999999999999999", DBL_MAX},
        LeadingNumberCase{"1e-400", 0},  // too small to hold: 0
        LeadingNumberCase{"0." + std::string(400, '0') + "1", 0}, LeadingNumberCase{"0e99999", 0}));

// What the settings window's rate box hands over once its filter has kept only digits,
// "," and "." (12,5 р -> 12,5; 1a2 -> 12; -5 -> 5; 1E-05 -> 105), and its surcharge box
// unfiltered (-5, 1e2): normalize_decimal, then parse_leading_number.
INSTANTIATE_TEST_SUITE_P(SettingsBoxes, ParseLeadingNumber,
                         ::testing::Values(LeadingNumberCase{normalize_decimal("12,5"), 12.5},
                                           LeadingNumberCase{normalize_decimal("12.5"), 12.5},
                                           LeadingNumberCase{normalize_decimal("1000"), 1000},
                                           LeadingNumberCase{normalize_decimal("12"), 12},
                                           LeadingNumberCase{normalize_decimal("1,2,3"), 1.2},
                                           LeadingNumberCase{normalize_decimal("105"), 105},
                                           LeadingNumberCase{normalize_decimal("-5"), -5},
                                           LeadingNumberCase{normalize_decimal("1e2"), 100}));

TEST(NormalizeDecimal, TurnsEveryCommaIntoAPointAndNothingElse) {
    EXPECT_EQ(normalize_decimal("1,2,3 р."), "1.2.3 р.");
    EXPECT_EQ(normalize_decimal(""), "");
}

// Expected texts with "," as separator; the same cases run with "." in its place.
struct NumberTextCase {
    double value;
    std::string text;
};
void PrintTo(const NumberTextCase& c, std::ostream* os) { *os << c.text; }

std::string with_separator(std::string text, char separator) {
    for (char& c : text) {
        if (c == ',') c = separator;
    }
    return text;
}

class SingleToText : public ::testing::TestWithParam<std::tuple<NumberTextCase, char>> {};

TEST_P(SingleToText, WritesSevenSignificantDigits) {
    const auto& [c, separator] = GetParam();
    EXPECT_EQ(single_to_text(static_cast<float>(c.value), separator),
              with_separator(c.text, separator));
}

INSTANTIATE_TEST_SUITE_P(
    Values, SingleToText,
    ::testing::Combine(
        ::testing::Values(
            NumberTextCase{12.5, "12,5"}, NumberTextCase{100, "100"}, NumberTextCase{0.1, "0,1"},
            NumberTextCase{0.0001, "0,0001"}, NumberTextCase{0.00001, "1E-05"},
            NumberTextCase{12345678, "1,234568E+07"}, NumberTextCase{0, "0"},
            NumberTextCase{-0.0, "0"}, NumberTextCase{-12.5, "-12,5"},
            NumberTextCase{340.75, "340,75"}, NumberTextCase{14.25, "14,25"},
            NumberTextCase{1234567, "1234567"}, NumberTextCase{9999999, "9999999"},
            NumberTextCase{10000000, "1E+07"}, NumberTextCase{0.00012345678, "0,0001234568"},
            NumberTextCase{0.000099999997, "0,0001"},  // rounding reaches the positional range
            NumberTextCase{123.456, "123,456"}, NumberTextCase{1e38, "1E+38"},
            NumberTextCase{FLT_MAX, "3,402823E+38"}, NumberTextCase{FLT_TRUE_MIN, "1,401298E-45"},
            NumberTextCase{-0.00001, "-1E-05"},
            NumberTextCase{INFINITY, "3,402823E+38"},  // never written as something unreadable
            NumberTextCase{-INFINITY, "-3,402823E+38"}, NumberTextCase{NAN, "0"}),
        ::testing::Values(',', '.')));

class DoubleToText : public ::testing::TestWithParam<std::tuple<NumberTextCase, char>> {};

TEST_P(DoubleToText, WritesFifteenSignificantDigits) {
    const auto& [c, separator] = GetParam();
    EXPECT_EQ(double_to_text(c.value, separator), with_separator(c.text, separator));
}

INSTANTIATE_TEST_SUITE_P(
    Values, DoubleToText,
    ::testing::Combine(
        ::testing::Values(NumberTextCase{123456789012345, "123456789012345"},
                          NumberTextCase{1234567890123456, "1,23456789012346E+15"},
                          NumberTextCase{12.5, "12,5"}, NumberTextCase{0.1, "0,1"},
                          NumberTextCase{0.00001, "1E-05"}, NumberTextCase{1234567, "1234567"},
                          NumberTextCase{-2.5, "-2,5"}, NumberTextCase{1e100, "1E+100"},
                          NumberTextCase{DBL_MAX, "1,79769313486232E+308"}, NumberTextCase{0, "0"}),
        ::testing::Values(',', '.')));

class KopecksText : public ::testing::TestWithParam<NumberTextCase> {};

TEST_P(KopecksText, WritesRublesAndKopecksWithAPoint) {
    EXPECT_EQ(kopecks_text(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, KopecksText,
    ::testing::Values(NumberTextCase{12345680.0f, "12345680.00"},
                      NumberTextCase{101.8f, "101.80"},  // 101.7999954... as a single
                      NumberTextCase{0, "0.00"}, NumberTextCase{-0.004, "0.00"},
                      NumberTextCase{0.125, "0.13"}, NumberTextCase{-2.5, "-2.50"},
                      NumberTextCase{0.1 + 0.2, "0.30"}, NumberTextCase{999.995, "1000.00"},
                      NumberTextCase{1e20, "100000000000000000000.00"},
                      NumberTextCase{-FLT_MAX, "-340282346638528859811704183484516925440.00"}));

}  // namespace
}  // namespace movira::storage
