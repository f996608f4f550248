/*
 * Pins down how check turns typed text into a rate: characters other than digits, comma and point
 * are dropped, and the number ends before a second separator, so "1E-05" gives 105 and "1,2,3"
 * gives 1.2.
 */
#include "ui/rate_check.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace movira::ui {
namespace {

struct Checked {
    const char* text;
    float rate;
};

class Check : public ::testing::TestWithParam<Checked> {};

TEST_P(Check, KeepsOnlyDigitsAndSeparators) {
    EXPECT_EQ(check(GetParam().text), GetParam().rate) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, Check,
                         ::testing::Values(Checked{"12,5", 12.5f}, Checked{"12.5", 12.5f},
                                           Checked{"12,5 р", 12.5f}, Checked{"1 000", 1000},
                                           Checked{"-5", 5}, Checked{"1a2", 12},
                                           Checked{"1,2,3", 1.2f}, Checked{"", 0},
                                           Checked{"р/мин", 0}, Checked{"1E-05", 105},
                                           Checked{"1E+07", 107}));

TEST(Check, ARateBeyondTheLargestSingleStaysFinite) {
    // Sixty nines are about 1e60, beyond the single maximum of about 3.4e38, so the result must be
    // clamped.
    EXPECT_EQ(check(std::string(60, '9')), std::numeric_limits<float>::max());
}

}  // namespace
}  // namespace movira::ui
