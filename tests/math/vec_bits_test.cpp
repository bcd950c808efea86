// Square roots must be the correctly rounded ones on every target, also in
// code that includes the vector headers (whose elementwise sqrt overload
// comes first) and through the elementwise sqrt of DoubleVec. The case below
// is one where a square root computed in extended precision and rounded again
// to double is one unit in the last place too large.
#include <cmath>
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "karvo/math/DoubleVec.h"

namespace {

double fromBits(std::uint64_t bits) {
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::uint64_t bitsOf(double d) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

TEST(VecBitsTest, SquareRootsAreCorrectlyRounded) {
    const double x = fromBits(0x3ff00705c0a6431dull); // 1.0017144704217522
    const std::uint64_t root = 0x3ff003827dc76c47ull;
    volatile double input = x; // computed at run time, not folded
    EXPECT_EQ(bitsOf(std::sqrt(input)), root);
    DoubleVec v(3, x);
    DoubleVec r = sqrt(v);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(bitsOf(r(i)), root) << "element " << i;
}

} // namespace
