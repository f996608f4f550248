#pragma once

namespace movira::ui {

// total + amount, added in double precision and rounded to single; a sum beyond the
// largest single stays at the largest single of its sign instead of overflowing.
float add_single(float total, float amount);

}  // namespace movira::ui
