// MulDiv as Windows callers know it: a * b / c with a 64-bit intermediate
// product, rounded half away from zero. -1 stands for failure (a zero divisor
// or a result outside 32 bits), exactly as callers test for it.
#pragma once

#include <cstdint>
#include <limits>

namespace plat {

constexpr int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) {
        return -1;
    }
    int64_t product = static_cast<int64_t>(number) * numerator;
    int64_t divisor = denominator;
    if (divisor < 0) {
        product = -product;
        divisor = -divisor;
    }
    // |product| < 2^62 and divisor / 2 < 2^31: the adjustment cannot overflow.
    int64_t half = divisor / 2;
    int64_t result = (product >= 0 ? product + half : product - half) / divisor;
    if (result > std::numeric_limits<int32_t>::max() ||
        result < std::numeric_limits<int32_t>::min()) {
        return -1;
    }
    return static_cast<int>(result);
}

}  // namespace plat
