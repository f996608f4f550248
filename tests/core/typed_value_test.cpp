#include "core/typed_value.h"

#include <gtest/gtest.h>

#include <string>

#include "storage/number_text.h"

namespace movira::core {
namespace {

struct Typed {
    const char* text;
    ValueFault fault;
    float value = 0;
};

class ReadTypedValue : public ::testing::TestWithParam<Typed> {};

TEST_P(ReadTypedValue, TakesANumberTheFileHoldsAndNamesWhyNot) {
    const TypedValue read = read_typed_value(GetParam().text);
    EXPECT_EQ(read.fault, GetParam().fault) << GetParam().text;
    EXPECT_EQ(read.value, GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadTypedValue,
    ::testing::Values(
        Typed{"12,5", ValueFault::none, 12.5f}, Typed{"12.5", ValueFault::none, 12.5f},
        Typed{"1 500,50", ValueFault::none, 1500.5f}, Typed{",5", ValueFault::none, 0.5f},
        Typed{"7,", ValueFault::none, 7}, Typed{"0", ValueFault::none, 0},
        Typed{"007", ValueFault::none, 7}, Typed{"9999999", ValueFault::none, 9999999},
        Typed{"0,0000001", ValueFault::none, 1e-7f}, Typed{"1234,567", ValueFault::none, 1234.567f},
        Typed{"12,5000000000", ValueFault::none, 12.5f},
        // What may still become a number while it is typed.
        Typed{"", ValueFault::no_digits}, Typed{"  ", ValueFault::no_digits},
        Typed{",", ValueFault::no_digits},
        // What used to be read as another number: 0, 5, 12, 105.
        Typed{"abc", ValueFault::not_a_number}, Typed{"-5", ValueFault::negative},
        Typed{"- 5", ValueFault::negative}, Typed{"-", ValueFault::not_a_number},
        Typed{"1a2", ValueFault::not_a_number}, Typed{"1E-05", ValueFault::not_a_number},
        Typed{"12,5 р", ValueFault::not_a_number}, Typed{"+5", ValueFault::not_a_number},
        Typed{"1,2,3", ValueFault::not_a_number}, Typed{"1.2,3", ValueFault::not_a_number},
        Typed{"5-", ValueFault::not_a_number}, Typed{"\t5", ValueFault::not_a_number},
        // Beyond what the file writes positionally with 7 digits.
        Typed{"10000000", ValueFault::too_large}, Typed{"99999999999", ValueFault::too_large},
        Typed{"999999999999999999999999999999999999999999999999999999999999",
              ValueFault::too_large},
        Typed{"12,345678", ValueFault::too_precise},
        Typed{"0,00012345678", ValueFault::too_precise}));

TEST(ReadTypedValue, WhatItTakesIsWrittenAndReadBackAsTyped) {
    for (const char* text : {"12,5", "9999999", "1234,567", "0,1", "0,001234"}) {
        const float value = read_typed_value(text).value;
        EXPECT_EQ(storage::single_to_text(value, ','), text);
    }
}

}  // namespace
}  // namespace movira::core
