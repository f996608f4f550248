#pragma once

namespace movira::core {

// total + amount, added in double precision and rounded to single; a sum beyond the
// largest single stays at the largest single of its sign instead of overflowing. For totals
// of stored amounts, which a hand-edited file may put anywhere; a charged minute adds its
// rate without the clamp (metering_clock.cpp).
float add_single(float total, float amount);

}  // namespace movira::core
