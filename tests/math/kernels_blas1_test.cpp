// Tests of the level-1 kernels: element operations, strides, and the order of
// the sums (which the factorisation routines' reproducibility rests on).
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "blas1.h"

namespace {

using namespace karvo::kernels;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(Blas1Test, DaxpyAddsOverStrides) {
    const double x[] = {1, 2, 3, 4, 5, 6};
    std::vector<double> y = {10, 20, 30};
    daxpy(3, 2.0, x, 2, y.data(), 1); // x elements 1, 3, 5
    EXPECT_EQ(y, (std::vector<double>{12, 26, 40}));
    // A negative stride walks downward from the given element.
    y = {10, 20, 30};
    daxpy(3, 1.0, x + 5, -1, y.data(), 1); // 6, 5, 4
    EXPECT_EQ(y, (std::vector<double>{16, 25, 34}));
    y = {10, 20, 30};
    daxpy(0, 1.0, x, 1, y.data(), 1);
    daxpy(-1, 1.0, x, 1, y.data(), 1);
    EXPECT_EQ(y, (std::vector<double>{10, 20, 30}));
}

TEST(Blas1Test, DaxpyWithZeroScaleLeavesYUntouched) {
    // 0 * inf would be NaN and -0 + 0 would be +0: a zero scale must not
    // compute at all.
    const double x[] = {kInf, kNaN, 1.0};
    double y[] = {1.0, 2.0, -0.0};
    daxpy(3, 0.0, x, 1, y, 1);
    daxpy(3, -0.0, x, 1, y, 1);
    EXPECT_EQ(y[0], 1.0);
    EXPECT_EQ(y[1], 2.0);
    EXPECT_TRUE(std::signbit(y[2]));
}

TEST(Blas1Test, SumsRunInIndexOrder) {
    // Added left to right, 1e16 absorbs each 1 on its own; any other order
    // would keep them.
    const double x[] = {1e16, 1.0, -1e16, 1.0};
    const double ones[] = {1.0, 1.0, 1.0, 1.0};
    EXPECT_EQ(ddot(3, x, 1, ones, 1), 0.0);
    EXPECT_EQ(ddot(4, x, 1, ones, 1), 1.0);
    const double y[] = {1e16, 1.0, 1.0};
    EXPECT_EQ(dasum(3, y, 1), 1e16);
    // Strided: elements 0 and 2 of x times 1, 3 of ones.
    EXPECT_EQ(ddot(2, x, 2, ones, 1), 0.0);
    EXPECT_EQ(dasum(2, x + 2, -2), 2e16);
    EXPECT_EQ(ddot(0, x, 1, ones, 1), 0.0);
    EXPECT_EQ(dasum(-3, x, 1), 0.0);
}

TEST(Blas1Test, ScalCopySwapRespectStrides) {
    double x[] = {1, 2, 3, 4, 5, 6};
    dscal(3, -2.0, x + 1, 2);
    EXPECT_EQ(std::vector<double>(x, x + 6), (std::vector<double>{1, -4, 3, -8, 5, -12}));
    double y[3] = {0, 0, 0};
    dcopy(3, x, 2, y, 1);
    EXPECT_EQ(std::vector<double>(y, y + 3), (std::vector<double>{1, 3, 5}));
    dswap(3, x + 1, 2, y, 1);
    EXPECT_EQ(std::vector<double>(x, x + 6), (std::vector<double>{1, 1, 3, 3, 5, 5}));
    EXPECT_EQ(std::vector<double>(y, y + 3), (std::vector<double>{-4, -8, -12}));
}

TEST(Blas1Test, DrotRotatesPairs) {
    double x[] = {1.0, 0.0, 2.0};
    double y[] = {0.0, 1.0, 2.0};
    drot(3, x, 1, y, 1, 0.6, 0.8);
    EXPECT_DOUBLE_EQ(x[0], 0.6);
    EXPECT_DOUBLE_EQ(y[0], -0.8);
    EXPECT_DOUBLE_EQ(x[1], 0.8);
    EXPECT_DOUBLE_EQ(y[1], 0.6);
    EXPECT_DOUBLE_EQ(x[2], 2.8);
    EXPECT_DOUBLE_EQ(y[2], -0.4);
}

TEST(Blas1Test, DrotgTable) {
    struct Case {
        double a, b;
        double r, z, c, s;
    };
    const Case cases[] = {
        {3, 4, 5, 1 / 0.6, 0.6, 0.8},    // |b| larger: z = 1/c
        {4, 3, 5, 0.6, 0.8, 0.6},        // |a| larger: z = s
        {-3, 4, 5, -1 / 0.6, -0.6, 0.8}, // r takes b's sign
        {3, -4, -5, -1 / 0.6, -0.6, 0.8},
        {-4, 3, -5, -0.6, 0.8, -0.6}, // r takes a's sign
        {2, 2, 2 * std::sqrt(2.0), std::sqrt(2.0), 1 / std::sqrt(2.0), 1 / std::sqrt(2.0)},
        {0, 2, 2, 1, 0, 1}, // c = 0: z stays 1
        {2, 0, 2, 0, 1, 0},
        {0, 0, 0, 0, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "a=" << k.a << " b=" << k.b);
        double a = k.a, b = k.b, c = -9, s = -9;
        drotg(&a, &b, &c, &s);
        EXPECT_NEAR(a, k.r, 1e-15 * std::fabs(k.r));
        EXPECT_NEAR(b, k.z, 1e-15 * std::fabs(k.z));
        EXPECT_NEAR(c, k.c, 4e-16);
        EXPECT_NEAR(s, k.s, 4e-16);
    }
    // Scaling keeps huge and tiny inputs from overflowing or underflowing.
    double a = 3e300, b = 4e300, c = 0, s = 0;
    drotg(&a, &b, &c, &s);
    EXPECT_NEAR(a, 5e300, 1e285);
    a = 3e-300;
    b = 4e-300;
    drotg(&a, &b, &c, &s);
    EXPECT_NEAR(a, 5e-300, 1e-315);
    EXPECT_NEAR(c, 0.6, 1e-15);
}

TEST(Blas1Test, IdamaxFindsFirstLargestCountedFromOne) {
    const double x[] = {1, -5, 3, 5, -2};
    EXPECT_EQ(idamax(5, x, 1), 2); // -5 comes before 5
    EXPECT_EQ(idamax(3, x + 2, 1), 2);
    EXPECT_EQ(idamax(3, x, 2), 2); // 1, 3, -2
    EXPECT_EQ(idamax(1, x, 1), 1);
    EXPECT_EQ(idamax(0, x, 1), 0);
    const double withNaN[] = {1, kNaN, 2};
    EXPECT_EQ(idamax(3, withNaN, 1), 3);
}

// Long contiguous vectors take a two-pass search: the same index as the
// running comparison (which a stride of 2 takes), with the largest at every
// position, ties, zeros of both signs, infinities and NaNs among the
// elements or first.
TEST(Blas1Test, IdamaxOfLongVectorsKeepsTheRunningComparison) {
    const double inf = std::numeric_limits<double>::infinity();
    for (int n : {16, 17, 19, 40}) {
        for (int at = 0; at < n; ++at) {
            for (double special : {7.0, -7.0, 0.0, -0.0, inf, kNaN}) {
                std::vector<double> x(std::size_t(n) + 1);
                for (int i = 0; i < n; ++i)
                    x[std::size_t(i)] = (i * 7 % 5) - 2.0; // ties of magnitude 2
                x[std::size_t(at)] = special;
                if (special == 0.0)
                    x.assign(x.size(), special); // all zeros
                std::vector<double> twice(2 * x.size());
                for (int i = 0; i < n; ++i)
                    twice[2 * std::size_t(i)] = x[std::size_t(i)];
                // A stride of 2 takes the running comparison itself.
                EXPECT_EQ(idamax(n, x.data(), 1), idamax(n, twice.data(), 2))
                    << "n " << n << ", at " << at << ", special " << special;
            }
        }
    }
}

TEST(Blas1Test, DsignTable) {
    struct Case {
        double a, b, expected;
    };
    const Case cases[] = {{3, 1, 3}, {-3, 1, 3},   {3, -1, -3},   {-3, -1, -3},
                          {3, 0, 3}, {3, -0.0, 3}, {-3, kNaN, -3}};
    for (const Case& k : cases)
        EXPECT_EQ(dsign(k.a, k.b), k.expected) << k.a << " " << k.b;
}

} // namespace
