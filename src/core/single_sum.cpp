#include "core/single_sum.h"

#include <algorithm>
#include <limits>

namespace movira::core {

float add_single(float total, float amount) {
    constexpr double largest = std::numeric_limits<float>::max();
    const double sum = static_cast<double>(total) + static_cast<double>(amount);
    return static_cast<float>(std::clamp(sum, -largest, largest));
}

}  // namespace movira::core
