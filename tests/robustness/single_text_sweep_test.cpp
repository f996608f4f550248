// single_to_text followed by the amount rule gives back every finite single rounded to
// 7 significant digits: a strided sweep over all bit patterns, and every single near the
// places where the text changes form.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "single_round_trip.h"

namespace movira::robustness {
namespace {

// Checks every finite single whose bit pattern lies in [first, last) at the given step,
// and reports the first one that does not read back.
void expect_reads_back(std::uint64_t first, std::uint64_t last, std::uint64_t step) {
    for (std::uint64_t bits = first; bits < last; bits += step) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (!std::isfinite(value)) continue;
        for (const char separator : {',', '.'}) {
            if (!single_reads_back(value, separator)) {
                ADD_FAILURE() << "bits 0x" << std::hex << bits << " separator " << separator
                              << " wrote " << storage::single_to_text(value, separator);
                return;
            }
        }
    }
}

// All singles within `reach` bit patterns of `value`, on both sides of zero.
void expect_reads_back_near(float value, std::uint32_t reach) {
    for (const float signed_value : {value, -value}) {
        const std::uint32_t centre = std::bit_cast<std::uint32_t>(signed_value);
        expect_reads_back(centre - std::min(centre, reach), std::uint64_t{centre} + reach, 1);
    }
}

TEST(SingleTextSweep, EveryStridedBitPatternReadsBack) {
    // A prime stride reaches every exponent and a spread of mantissas.
    expect_reads_back(0, std::uint64_t{1} << 32, 4099);
}

TEST(SingleTextSweep, SinglesWhereTheTextChangesFormReadBack) {
    constexpr std::uint32_t reach = 20000;
    expect_reads_back_near(1e-4f, reach);  // positional from here up
    expect_reads_back_near(1e7f, reach);   // exponent form from here up
    expect_reads_back_near(1.0f, reach);
    expect_reads_back_near(std::numeric_limits<float>::max(), reach);
    expect_reads_back_near(std::numeric_limits<float>::min(), reach);  // smallest normal
    expect_reads_back_near(std::numeric_limits<float>::denorm_min(), reach);
}

}  // namespace
}  // namespace movira::robustness
