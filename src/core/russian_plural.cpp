#include "core/russian_plural.h"

namespace movira::core {

std::string_view russian_plural(long long count, std::string_view one, std::string_view few,
                                std::string_view many) {
    long long tens = count % 100;
    if (tens < 0) tens = -tens;
    const long long units = tens % 10;
    if (tens >= 11 && tens <= 14) return many;
    if (units == 1) return one;
    if (units >= 2 && units <= 4) return few;
    return many;
}

}  // namespace movira::core
