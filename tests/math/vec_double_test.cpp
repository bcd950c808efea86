// vec_double_test.cpp - what only DoubleVec has: floating-point arithmetic
// rules, the mathematical functions, the exact-order reductions, the
// Euclidean length and the tolerance queries.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "karvo/math/DoubleVec.h"
#include "karvo_test.h"

namespace {

using karvo_test::KarvoTest;

// The fixture supplies reports, which captures the error channel for the checks on printed text
// and call counts.
class DoubleVecTest : public KarvoTest {};

// Copies an index vector into a std::vector so whole results compare in one expectation.
std::vector<int> indices(const IntVec& v) {
    std::vector<int> out;
    for (unsigned i = 0; i < v.length(); ++i)
        out.push_back(v(int(i)));
    return out;
}

// Bitwise equality tells -0.0 from 0.0 and does not depend on == for NaN, so exact rounding and
// zero signs can be checked.
bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(DoubleVecTest, RampAccumulatesByRepeatedAddition) {
    // The (n, start, step) constructor adds the step to the previous element each time, so element
    // 3 is (0.1 + 0.1) + 0.1 rather than 3 * 0.1.
    const DoubleVec v(4, 0.0, 0.1);
    EXPECT_EQ(v(0), 0.0);
    EXPECT_EQ(v(1), 0.1);
    EXPECT_EQ(v(2), 0.1 + 0.1);
    EXPECT_EQ(v(3), (0.1 + 0.1) + 0.1);
    // Ten additions of 0.1 fall short of 1, which 0 + 10 * 0.1 would give.
    const DoubleVec tenth(11, 0.0, 0.1);
    double acc = 0.0;
    for (int i = 0; i < 10; ++i)
        acc += 0.1;
    EXPECT_EQ(tenth(10), acc);
    // Ten additions give 0.9999999999999999, while 10 * 0.1 rounds to exactly 1.0.
    EXPECT_NE(tenth(10), 10 * 0.1);
}

TEST_F(DoubleVecTest, ScalarOperatorsFollowTheirDefiningForms) {
    const double raw[] = {1.0, 3.0, 7.0, -0.0};
    const DoubleVec v(raw, 4);
    const double s = 3.0;
    const DoubleVec quotient = v / s;
    DoubleVec inPlace = v.copy();
    inPlace /= s;
    for (int i = 0; i < 4; ++i) {
        // v / s is v * (1 / s), which is not always the rounded quotient.
        EXPECT_TRUE(sameBits(quotient(i), raw[i] * (1.0 / s))) << i;
        EXPECT_TRUE(sameBits(inPlace(i), raw[i] * (1.0 / s))) << i;
        // Subtracting a scalar is adding its negation; the scalar-first forms keep the scalar as
        // the left operand.
        EXPECT_EQ((v - s)(i), raw[i] + -s);
        EXPECT_EQ((s - v)(i), s - raw[i]);
        EXPECT_EQ((s / v)(i), s / raw[i]);
        EXPECT_EQ((s + v)(i), raw[i] + s);
        EXPECT_EQ((s * v)(i), raw[i] * s);
        // Negation must flip the sign bit, so -0.0 becomes +0.0.
        EXPECT_TRUE(sameBits((-v)(i), -raw[i]));
    }
    EXPECT_NE(quotient(2), 7.0 / 3.0); // the two forms differ here
    DoubleVec zero = v.copy();
    zero /= 0.0; // no error: floating-point rules
    EXPECT_TRUE(std::isinf(zero(0)));
    // With the reciprocal form, 1 / 0.0 is infinity; 1.0 times it stays infinite and -0.0 times it
    // gives NaN.
    EXPECT_TRUE(std::isnan(zero(3)));
    EXPECT_EQ(reports.errors(), "");
}

TEST_F(DoubleVecTest, BinaryOperatorsWorkOnStridedOperands) {
    // The odd-position slice has stride 2 and the reversed half stride -1; the sum is written to
    // new contiguous storage.
    const DoubleVec a(8, 1.0, 1.0);                   // 1..8
    const DoubleVec odd = a.slice(0, 4, 2);           // 1 3 5 7
    const DoubleVec back = reverse(a.slice(4, 4, 1)); // 8 7 6 5
    const DoubleVec sum = odd + back;
    EXPECT_EQ(sum.stride(), 1);
    EXPECT_EQ(sum, DoubleVec(4, 9.0, 1.0));
    EXPECT_EQ(odd - back, DoubleVec(4, -7.0, 3.0));
    EXPECT_EQ((odd * back)(3), 35.0);
    EXPECT_EQ((odd / back)(0), 1.0 / 8.0);
}

TEST_F(DoubleVecTest, ApplyAndTheMathFunctionsMatchTheScalarOnes) {
    // The values are 0.1, 0.3, 0.5, 0.7 and 0.9, all inside the domains of acos, asin, log and
    // log10.
    const DoubleVec v(5, 0.1, 0.2);
    struct Fn {
        DoubleVec (*vec)(const DoubleVec&);
        double (*scalar)(double);
    };
    const Fn fns[] = {
        {abs, std::fabs},    {acos, std::acos}, {asin, std::asin},   {atan, std::atan},
        {ceil, std::ceil},   {cos, std::cos},   {cosh, std::cosh},   {exp, std::exp},
        {floor, std::floor}, {log, std::log},   {log10, std::log10}, {sin, std::sin},
        {sinh, std::sinh},   {sqrt, std::sqrt}, {tan, std::tan},     {tanh, std::tanh},
    };
    for (const Fn& f : fns) {
        // Each function runs on a reversed view, so element i must equal the scalar result for v(4
        // - i), bit for bit.
        const DoubleVec r = f.vec(reverse(v));
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(sameBits(r(i), f.scalar(v(4 - i)))) << i;
    }
    const DoubleVec y(3, 1.0, -1.0);
    const DoubleVec x(3, -2.0, 2.0);
    // atan2 takes y first; element 2 pairs y = -1 with x = 2.
    EXPECT_EQ(atan2(y, x)(2), std::atan2(-1.0, 2.0));
    EXPECT_EQ(pow(x, y)(0), std::pow(-2.0, 1.0));

    // Static so the lambda can record its arguments without capturing anything; cleared so a
    // repeated run starts empty.
    static std::vector<double> seen;
    seen.clear();
    const DoubleVec squares = v.apply([](double t) {
        seen.push_back(t);
        return t * t;
    });
    EXPECT_EQ(seen, (std::vector<double>{v(0), v(1), v(2), v(3), v(4)})); // index order
    EXPECT_EQ(squares(4), v(4) * v(4));
}

TEST_F(DoubleVecTest, ReductionsAddInStrictIndexOrder) {
    const std::uint32_t seed = 20261212;
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    // Exponents from -30 to 30 spread the magnitudes, so any change in the order of additions or
    // products would change the rounding that the bitwise checks compare.
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::vector<double> a(1001), b(1001);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = std::ldexp(mantissa(gen), exponent(gen));
        b[i] = std::ldexp(mantissa(gen), exponent(gen));
    }
    double s = 0.0, p = 1.0, d = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        s += a[i];
        p *= 1.0 + a[i] * 1e-3;
        d += a[i] * b[i];
    }
    const DoubleVec va(a.data(), 1001), vb(b.data(), 1001);
    EXPECT_TRUE(sameBits(sum(va), s)) << "seed " << seed;
    EXPECT_TRUE(sameBits(prod(1.0 + va * 1e-3), p)) << "seed " << seed;
    EXPECT_TRUE(sameBits(dot(va, vb), d)) << "seed " << seed;
    EXPECT_TRUE(sameBits(mean(va), s / 1001)) << "seed " << seed;
    // The mean of an empty vector is NaN, the result of dividing 0 by 0.
    EXPECT_TRUE(std::isnan(mean(DoubleVec())));
}

TEST_F(DoubleVecTest, VarianceIsThePopulationVariance) {
    // For 1, 2, 3, 4 the mean is 2.5; the squared deviations sum to 5, and 5 / 4 = 1.25, where the
    // sample form would give 5 / 3.
    EXPECT_EQ(variance(DoubleVec(4, 1.0, 1.0)), 1.25);
    EXPECT_EQ(variance(DoubleVec(2, 3.0)), 0.0);
}

TEST_F(DoubleVecTest, EmptyExtremeValueIsNaNAfterTheWarning) {
    EXPECT_TRUE(std::isnan(maxValue(DoubleVec())));
    EXPECT_TRUE(std::isnan(minValue(DoubleVec())));
    // Two empty vectors are queried, and each warning accounts for four calls on the error
    // channel.
    EXPECT_EQ(reports.calls(RPT_CHANNEL_ERROR), 2 * 4);
}

TEST_F(DoubleVecTest, VecLenIsExactOnModerateInputAndSafeOnExtremes) {
    const double big = 1e300;
    const double tiny = 1e-300;
    struct Case {
        std::vector<double> x;
        double expected;
    };
    // The squares of 1e300 overflow and those of 1e-300 underflow, yet the expected lengths are
    // finite and nonzero, so vecLen must scale the elements before squaring.
    const Case cases[] = {
        {{3, 4}, 5},
        {{}, 0},
        {{0, 0, 0}, 0},
        {{0, -3, 0, 4}, 5},
        {{big, big}, big * std::sqrt(2.0)},
        {{tiny, tiny}, tiny * std::sqrt(2.0)},
        {{tiny, 3, big}, big},
        {{3e-11, 4e-11}, 5e-11},
        {{-2e19, 0, 2e19}, 2e19 * std::sqrt(2.0)},
    };
    for (const Case& c : cases) {
        const DoubleVec v(c.x.data(), unsigned(c.x.size()));
        // The tolerance is relative, so the cases with an expected length of 0 must come out
        // exactly 0.
        EXPECT_NEAR(v.vecLen(), c.expected, c.expected * 1e-15) << c.x.size();
        EXPECT_EQ(reverse(v).vecLen(), v.vecLen());
    }
    EXPECT_EQ(DoubleVec(std::vector<double>{3, 4}.data(), 2).vecLen(), 5.0);
    const DoubleVec every(6, 1.0, 1.0);
    EXPECT_EQ(every.slice(0, 2, 3).vecLen(), std::sqrt(1.0 + 16.0));
    // Stride 0 repeats element 5, whose value is 6, twice: sqrt(36 + 36) = sqrt(72).
    EXPECT_EQ(every.slice(5, 2, 0).vecLen(), std::sqrt(72.0)); // stride 0
}

TEST_F(DoubleVecTest, NormaliseMultipliesByTheReciprocalLength) {
    const double raw[] = {3.0, 4.0};
    DoubleVec v(raw, 2);
    EXPECT_EQ(v.normalise(), 1);
    // normalise multiplies by 1 / 5 rather than dividing by 5, and returns 1 when it has scaled
    // the vector.
    EXPECT_EQ(v(0), 3.0 * (1.0 / 5.0));
    EXPECT_EQ(v(1), 4.0 * (1.0 / 5.0));

    DoubleVec zero(2, 0.0);
    // A zero or empty vector returns 0 and is left unchanged.
    EXPECT_EQ(zero.normalise(), 0);
    EXPECT_EQ(zero, DoubleVec(2, 0.0));
    DoubleVec empty;
    EXPECT_EQ(empty.normalise(), 0);
}

TEST_F(DoubleVecTest, ToleranceQueriesCountTheBoundaryAsWithin) {
    const double raw[] = {0.05, 0.2, -0.1};
    DoubleVec v(raw, 3);
    // Within tolerance means |x - value| <= tol: 0.05 is inside 0.1, and -0.1 counts because it
    // lies exactly on the boundary.
    EXPECT_EQ(indices(v.zeroIndex(0.1)), (std::vector<int>{0, 2}));
    EXPECT_EQ(indices(v.nonZeroIndex(0.1)), (std::vector<int>{1}));
    EXPECT_EQ(indices(v.valueIndex(0.2, 0.0)), (std::vector<int>{1}));
    EXPECT_EQ(indices(v.nonValueIndex(0.2, 0.0)), (std::vector<int>{0, 2}));
    // lessIndex is strict: of 1, 2, 3 only the 1 at index 0 is below 2.
    EXPECT_EQ(indices(DoubleVec(3, 1.0, 1.0).lessIndex(2.0)), (std::vector<int>{0}));
    EXPECT_EQ(v.countZero(0.1), 2u);
    EXPECT_EQ(v.countValue(0.2, 0.0), 1u);
    EXPECT_EQ(v.isZero(0.1), 0);
    // All elements must lie within the tolerance, so 0.2 fails at 0.1 and passes at 0.2; an empty
    // vector is zero at any tolerance.
    EXPECT_EQ(v.isZero(0.2), 1);
    EXPECT_EQ(DoubleVec().isZero(0.0), 1);
    // |1.0 - 1.5| = 0.5 lies on the boundary of tolerance 0.5 and is equal; at 0.4 it is not.
    EXPECT_EQ(DoubleVec(2, 1.0).isEqual(1.5, 0.5), 1);
    EXPECT_EQ(DoubleVec(2, 1.0).isEqual(1.5, 0.4), 0);

    const IntVec idx = v.zeroIndex(0.1);
    EXPECT_EQ(idx.length(), 2u);
    EXPECT_EQ(idx.stride(), 1);

    DoubleVec c = v.copy();
    c.clampZero(0.1);
    // Clamped elements become +0.0, so -0.1 must not turn into -0.0.
    EXPECT_TRUE(sameBits(c(0), 0.0));
    EXPECT_EQ(c(1), 0.2);
    EXPECT_TRUE(sameBits(c(2), 0.0));
}

} // namespace
