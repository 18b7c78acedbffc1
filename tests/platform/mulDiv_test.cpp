#include "platform/mulDiv.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct MulDivCase {
    int number, numerator, denominator, expected;
};

TEST(MulDiv, RoundsHalvesAwayFromZeroAndFailsWithMinusOne) {
    const MulDivCase cases[] = {
        {10, 3, 4, 8},    // 7.5 rounds up
        {-10, 3, 4, -8},  // -7.5 rounds away from zero
        {10, -3, 4, -8},
        {10, 3, -4, -8},  // the divisor's sign counts too
        {-10, -3, -4, -8},
        {-10, -3, 4, 8},
        {7, 1, 3, 2},  // 2.33 rounds down
        {8, 1, 3, 3},  // 2.67 rounds up
        {-8, 1, 3, -3},
        {1, 1, 2, 1},  // exactly one half
        {-1, 1, 2, -1},
        {0, 5, 7, 0},
        {12, 96, 72, 16},                      // a font size in points to pixels
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // the product needs 64 bits
        {INT_MIN, 2, 2, INT_MIN},
        {INT_MAX, 2, 1, -1},  // result outside 32 bits
        {INT_MIN, -1, 1, -1},
        {5, 7, 0, -1},  // zero divisor
    };
    for (const MulDivCase& c : cases) {
        EXPECT_EQ(plat::MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

}  // namespace
