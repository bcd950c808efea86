// points_vectors_test.cpp - T3dDblPoint, T4dDblPoint and T4dDblVector.
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

#include "geom_test_support.h"

using geomtest::near;

namespace {

// Plain values: memberwise copy and exactly their public components in order.
static_assert(std::is_trivially_copyable<T3dDblPoint>::value, "T3dDblPoint is a plain value");
static_assert(std::is_trivially_copyable<T4dDblPoint>::value, "T4dDblPoint is a plain value");
static_assert(std::is_trivially_copyable<T4dDblVector>::value, "T4dDblVector is a plain value");
static_assert(sizeof(T3dDblPoint) == 3 * sizeof(double), "x, y, z and nothing else");
static_assert(sizeof(T4dDblPoint) == 4 * sizeof(double), "x, y, z, w and nothing else");
static_assert(sizeof(T4dDblVector) == 3 * sizeof(double), "no fourth component");
static_assert(offsetof(T4dDblPoint, w) == 3 * sizeof(double), "w comes last");

// A matrix with every element distinct and a non-trivial column 3, so that a
// product reading the wrong element or a stray weight division shows.
T4dDblMatrix distinctMatrix() {
    // Each element is 1 + 4r + c + 0.25c², so no two are equal. Row 3, for example, is 13, 14.25,
    // 16 and 22.25, and column 3 is 6.25 + 4r. All sixteen elements are assigned, so the matrix's
    // default contents never matter.
    T4dDblMatrix m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[r][c] = 1.0 + r * 4 + c + 0.25 * c * c;
    return m;
}

// A default T4dDblPoint has weight 1 rather than 0, while both default vectors and the shared
// vector constant are all zero.
TEST(GeometryDefaultsTest, ConstructorsAndSharedConstants) {
    EXPECT_EQ(T3dDblPoint(), T3dDblPoint(0, 0, 0));
    EXPECT_EQ(T4dDblPoint(), T4dDblPoint(0, 0, 0, 1));
    EXPECT_EQ(T4dDblVector(), T4dDblVector(0, 0, 0));
    EXPECT_EQ(T3dDblPoint::origin, T3dDblPoint(0, 0, 0));
    EXPECT_EQ(T4dDblPoint::origin, T4dDblPoint(0, 0, 0, 1));
    EXPECT_EQ(T4dDblVector::identity, T4dDblVector(0, 0, 0));
}

TEST(T4dDblPointTest, WeightConversions) {
    struct Case {
        const char* name;
        // Pointer to the copying conversion, which returns a new point; convertIt below points to
        // the in-place form, which returns a reference to the object it changed.
        T4dDblPoint (T4dDblPoint::*convert)() const;
        T4dDblPoint& (T4dDblPoint::*convertIt)();
        T4dDblPoint in, out;
    };
    // cartesian divides x, y and z by w and sets w to 1: (2,4,6,2) becomes (1,2,3,1). rational
    // divides by w but keeps w: (1,2,3,2). homogenous multiplies by w: (1,2,3,2) becomes
    // (2,4,6,2). With w = 1 each conversion must give back exactly its input.
    const Case cases[] = {
        {"cartesian",
         &T4dDblPoint::cartesian,
         &T4dDblPoint::cartesianizeIt,
         {2, 4, 6, 2},
         {1, 2, 3, 1}},
        {"rational",
         &T4dDblPoint::rational,
         &T4dDblPoint::rationalizeIt,
         {2, 4, 6, 2},
         {1, 2, 3, 2}},
        {"homogenous",
         &T4dDblPoint::homogenous,
         &T4dDblPoint::homogenizeIt,
         {1, 2, 3, 2},
         {2, 4, 6, 2}},
        {"cartesian w=1",
         &T4dDblPoint::cartesian,
         &T4dDblPoint::cartesianizeIt,
         {0.1, 0.2, 0.3, 1},
         {0.1, 0.2, 0.3, 1}},
        {"rational w=1",
         &T4dDblPoint::rational,
         &T4dDblPoint::rationalizeIt,
         {0.1, 0.2, 0.3, 1},
         {0.1, 0.2, 0.3, 1}},
        {"homogenous w=1",
         &T4dDblPoint::homogenous,
         &T4dDblPoint::homogenizeIt,
         {0.1, 0.2, 0.3, 1},
         {0.1, 0.2, 0.3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const T4dDblPoint p = c.in;
        EXPECT_EQ((p.*c.convert)(), c.out);
        EXPECT_EQ(p, c.in) << "the copying form leaves the point alone";
        T4dDblPoint q = c.in;
        // The in-place form must return the very object it was called on, so comparing addresses
        // checks that the result can be chained.
        EXPECT_EQ(&(q.*c.convertIt)(), &q);
        EXPECT_EQ(q, c.out);
    }
}

TEST(T4dDblPointTest, ZeroWeightGivesNonFiniteCoordinates) {
    // With w = 0, x becomes +inf and y becomes NaN, yet the result still reports a weight of
    // exactly 1.
    const T4dDblPoint p = T4dDblPoint(1, 0, -1, 0).cartesian();
    EXPECT_TRUE(std::isinf(p.x));
    EXPECT_TRUE(std::isnan(p.y)) << "0 * inf";
    EXPECT_EQ(p.w, 1.0);
}

TEST(T4dDblPointTest, SumDifferenceAndDistanceAreCartesian) {
    const T4dDblPoint a(2, 4, 6, 2), b(1, 1, 1, 1);
    // Both operands are taken cartesian first: a is (1,2,3) and b is (1,1,1), so the difference is
    // (0,1,2).
    EXPECT_EQ(a - b, T4dDblVector(0, 1, 2));
    // Adding a vector gives a point in cartesian form with w = 1, not one scaled back by the
    // original weight 2.
    EXPECT_EQ(a + T4dDblVector(1, 0, 0), T4dDblPoint(2, 2, 3, 1));
    EXPECT_EQ(a - T4dDblVector(1, 0, 0), T4dDblPoint(0, 2, 3, 1));
    // The distance is between the cartesian forms: sqrt(0 + 1 + 4).
    EXPECT_DOUBLE_EQ(a.distanceTo(b), std::sqrt(5.0));
}

TEST(T4dDblPointTest, EquivalentUsesRawComponents) {
    // The same cartesian point under two weights is one unit apart in four
    // dimensions; equality with the tolerance passes.
    const T4dDblPoint a(0, 0, 0, 1), b(0, 0, 0, 2);
    // The weights differ by 1, so the raw four-component distance is 1. The test passes at
    // tolerance 1 and fails at 0.5, so the limit is inclusive.
    EXPECT_EQ(a.equivalent(b, 1.0), 1);
    EXPECT_EQ(a.equivalent(b, 0.5), 0);
    EXPECT_EQ(T4dDblPoint(0, 0, 0.5, 1).equivalent(a, 0.5), 1);
}

TEST(T4dDblPointTest, FullFourByFourProducts) {
    const T4dDblMatrix m = distinctMatrix();
    const T4dDblPoint p(1, -2, 3, 0.5);
    T4dDblPoint row, column;
    for (int c = 0; c < 4; ++c) {
        // Row-vector product: component c is the dot product of p with column c of m, all four
        // rows included, and nothing is divided by the weight afterwards.
        row(static_cast<short>(c)) = p.x * m[0][c] + p.y * m[1][c] + p.z * m[2][c] + p.w * m[3][c];
        // Column-vector product: component c is the dot product of row c of m with p.
        column(static_cast<short>(c)) =
            m[c][0] * p.x + m[c][1] * p.y + m[c][2] * p.z + m[c][3] * p.w;
    }
    EXPECT_EQ(p * m, row);
    EXPECT_EQ(T4dDblPoint(p).postmultBy(m), row);
    EXPECT_EQ(T4dDblPoint(p).premultBy(m), column);
    EXPECT_EQ(T4dDblPoint().setToProduct(p, m), row);
    EXPECT_EQ(T4dDblPoint().setToProduct(m, p), column);
    T4dDblPoint self = p;
    // The target is also the left operand, so the product must read every input component before
    // writing any result.
    EXPECT_EQ(self.setToProduct(self, m), row) << "the operand may be the target";
    self = p;
    EXPECT_EQ(self.setToProduct(m, self), column);
}

TEST(T4dDblPointTest, ComponentAccessMapsOutOfRangeToWeight) {
    T4dDblPoint p(1, 2, 3, 4);
    EXPECT_EQ(p.array()[2], 3.0);
    EXPECT_EQ(p(0), 1.0);
    EXPECT_EQ(p(2), 3.0);
    // Index 3 is the weight, and any index outside 0 to 2 maps to the weight as well; p(-1) below
    // writes w.
    EXPECT_EQ(p(3), 4.0);
    p(-1) = 9;
    EXPECT_EQ(p.w, 9.0);
    EXPECT_EQ(p.set(5, 6, 7, 8), T4dDblPoint(5, 6, 7, 8));
}

TEST(T3dDblPointTest, AffineRowTransform) {
    // A vector converts to a translation matrix whose row 3 holds its components.
    const T4dDblMatrix shift = T4dDblVector(10, 20, 30);
    EXPECT_EQ(T3dDblPoint(1, 2, 3) * shift, T3dDblPoint(11, 22, 33));
    // A vector product uses only the upper-left 3 x 3 block, so row 3 adds nothing.
    EXPECT_EQ(T4dDblVector(1, 2, 3) * shift, T4dDblVector(1, 2, 3)) << "vectors ignore translation";

    // Column 3 is never read and nothing is divided by a weight.
    const T4dDblMatrix m = distinctMatrix();
    const T3dDblPoint p(1, -2, 3);
    T3dDblPoint expected;
    // Pointers to the members let the loop fill x, y and z by index.
    double* e[3] = {&expected.x, &expected.y, &expected.z};
    for (int c = 0; c < 3; ++c)
        *e[c] = p.x * m[0][c] + p.y * m[1][c] + p.z * m[2][c] + m[3][c];
    EXPECT_EQ(p * m, expected);
    EXPECT_EQ(T3dDblPoint(p).postmultBy(m), expected);
    T3dDblPoint self = p;
    EXPECT_EQ(self.setToProduct(self, m), expected) << "the operand may be the target";
}

TEST(T3dDblPointTest, ArithmeticAndEquivalenceAtTheTolerance) {
    const T3dDblPoint a(1, 2, 3), b(1, 2, 3.5);
    EXPECT_EQ(b - a, T4dDblVector(0, 0, 0.5));
    EXPECT_EQ(a + T4dDblVector(1, 1, 1), T3dDblPoint(2, 3, 4));
    EXPECT_EQ(a - T4dDblVector(1, 1, 1), T3dDblPoint(0, 1, 2));
    // distance2To gives the squared distance, 0.5² = 0.25.
    EXPECT_EQ(a.distance2To(b), 0.25);
    // The point test is inclusive: a distance of 0.5 still passes at tolerance 0.5.
    EXPECT_EQ(a.equivalent(b, 0.5), 1) << "distance equal to tol passes";
    EXPECT_EQ(a.equivalent(b, 0.4999), 0);
    EXPECT_EQ(T3dDblPoint(T4dDblVector(4, 5, 6)), T3dDblPoint(4, 5, 6));
    T3dDblPoint c;
    c = T4dDblVector(7, 8, 9);
    EXPECT_EQ(c, T3dDblPoint(7, 8, 9));
    EXPECT_NE(c, a);
}

TEST(T4dDblVectorTest, RowAndColumnProductsUseTheUpperLeftBlock) {
    const T4dDblMatrix m = distinctMatrix();
    const T4dDblVector v(1, -2, 3);
    T4dDblVector row, column;
    for (unsigned c = 0; c < 3; ++c) {
        // Only m[0..2][0..2] takes part; distinctMatrix's row 3 and column 3 would change the
        // result if they were read.
        row[c] = v.x * m[0][c] + v.y * m[1][c] + v.z * m[2][c];
        column[c] = m[c][0] * v.x + m[c][1] * v.y + m[c][2] * v.z;
    }
    EXPECT_EQ(v * m, row);
    EXPECT_EQ(m * v, column);
    EXPECT_EQ(T4dDblVector(v).postmultBy(m), row);
    EXPECT_EQ(T4dDblVector(v).premultBy(m), column);
    T4dDblVector self = v;
    EXPECT_EQ(self.setToProduct(self, m), row);
    self = v;
    EXPECT_EQ(self.setToProduct(m, self), column);
}

TEST(T4dDblVectorTest, TranslationMatrixBothWays) {
    const T4dDblMatrix m = T4dDblVector(1, 2, 3);
    T4dDblMatrix expected;
    expected[3][0] = 1;
    expected[3][1] = 2;
    expected[3][2] = 3;
    EXPECT_EQ(m, expected);
    T4dDblVector v;
    // Converting a matrix to a vector reads the first three entries of row 3, which distinctMatrix
    // fills with 13, 14.25 and 16.
    v = distinctMatrix();
    EXPECT_EQ(v, T4dDblVector(13, 14.25, 16));
}

TEST(T4dDblVectorTest, AlgebraAndCrossProduct) {
    const T4dDblVector a(1, 2, 3), b(-4, 5, 0.5);
    // norm is the squared length, 1 + 4 + 9 = 14; length is its square root.
    EXPECT_EQ(a.norm(), 14.0);
    EXPECT_DOUBLE_EQ(a.length(), std::sqrt(14.0));
    // -4 + 10 + 1.5 = 7.5.
    EXPECT_EQ(a.dotProduct(b), 7.5);
    const T4dDblVector cross(2 * 0.5 - 3 * 5, 3 * -4 - 1 * 0.5, 1 * 5 - 2 * -4);
    EXPECT_EQ(a.crossProduct(b), cross);
    EXPECT_EQ(a ^ b, cross);
    T4dDblVector self = a;
    // As with the products, an operand may alias the target without corrupting the result.
    EXPECT_EQ(self.setToCrossProduct(self, b), cross) << "an operand may be the target";
    self = b;
    EXPECT_EQ(self.setToCrossProduct(a, self), cross);

    EXPECT_EQ(a + b, T4dDblVector(-3, 7, 3.5));
    EXPECT_EQ(a - b, T4dDblVector(5, -3, 2.5));
    EXPECT_EQ(-a, T4dDblVector(-1, -2, -3));
    EXPECT_EQ(a.inverse(), -a);
    EXPECT_EQ(T4dDblVector(a).invertIt(), -a);
    EXPECT_EQ(a * 2.0, T4dDblVector(2, 4, 6));
    EXPECT_EQ(2.0 * a, T4dDblVector(2, 4, 6));
    T4dDblVector acc = a;
    acc += b;
    acc *= 2.0;
    // (a + b) is (-3, 7, 3.5); doubling it gives (-6, 14, 7).
    EXPECT_EQ(acc, T4dDblVector(-6, 14, 7));
}

TEST(T4dDblVectorTest, IndexingMapsOutOfRangeToZ) {
    T4dDblVector v(1, 2, 3);
    const T4dDblVector& cv = v;
    EXPECT_EQ(cv[0], 1.0);
    EXPECT_EQ(cv[1], 2.0);
    EXPECT_EQ(cv[2], 3.0);
    // Any index past 2 reads z, both through [] and through ().
    EXPECT_EQ(cv[99], 3.0);
    v[7] = 8;
    v(-3) += 1;
    // v[7] writes 8 to z, and v(-3), a negative index, also maps to z and adds 1, giving 9.
    EXPECT_EQ(v.z, 9.0);
    v(1) = 5;
    EXPECT_EQ(v.array()[1], 5.0);
}

TEST(T4dDblVectorTest, Normalization) {
    struct Case {
        T4dDblVector in, out;
    };
    const Case cases[] = {
        {{0, 0, 1e-10}, {0, 0, 1e-10}}, // too short: left exactly as it is
        {{0, 0, 0}, {0, 0, 0}},
        {{3, 0, 4}, {0.6, 0, 0.8}},
        {{0, -2, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.in));
        // The tolerance 2.3e-16 allows only last-bit rounding, for example 3/5 giving 0.6.
        EXPECT_TRUE(near(c.in.getNormal(), c.out, 2.3e-16));
        EXPECT_TRUE(near(T4dDblVector(c.in).normalizeIt(), c.out, 2.3e-16));
    }
    // The caller's length replaces the computed one, with the same threshold.
    EXPECT_EQ(T4dDblVector(2, 4, 6).normalizeIt(2.0), T4dDblVector(1, 2, 3));
    // A given length of 1e-9 is also below the threshold, so the vector is left unchanged.
    EXPECT_EQ(T4dDblVector(2, 4, 6).normalizeIt(1e-9), T4dDblVector(2, 4, 6));
}

TEST(T4dDblVectorTest, StrictToleranceTests) {
    const T4dDblVector a(1, 2, 3);
    // Unlike the point test, the vector test is strict: a distance equal to the tolerance fails.
    EXPECT_EQ(a.equivalent(a + T4dDblVector(0, 0.5, 0), 0.5), 0) << "equality with tol fails";
    EXPECT_EQ(a.equivalent(a + T4dDblVector(0, 0.5, 0), 0.5000001), 1);
    // |1.5 - 1| = 0.5 must be strictly smaller than the tolerance.
    EXPECT_EQ(T4dDblVector(1.5, 0, 0).unitLength(0.5), 0);
    EXPECT_EQ(T4dDblVector(1.5, 0, 0).unitLength(0.5000001), 1);
    EXPECT_EQ(T4dDblVector(0, 1, 0).unitLength(1e-12), 1);
}

TEST(T4dDblVectorTest, Parallel) {
    struct Case {
        T4dDblVector a, b;
        int parallel;
    };
    const Case cases[] = {
        {{1, 0, 0}, {-2, 0, 0}, 1}, // opposite directions count
        {{1, 2, 3}, {2, 4, 6}, 1},  {{1, 0, 0}, {1, 1e-3, 0}, 0}, {{1, 0, 0}, {0, 1, 0}, 0},
        {{0, 0, 0}, {0, 0, 0}, 1}, // both too short to normalise, and equal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.a) + " " + ::testing::PrintToString(c.b));
        EXPECT_EQ(c.a.parallel(c.b, 1e-6), c.parallel);
    }
}

TEST(T4dDblVectorTest, DominantAxis) {
    struct Case {
        T4dDblVector v;
        Taxis axis;
    };
    const Case cases[] = {
        {{1, -1, 0}, kYAxis}, {{1, 0, -1}, kZAxis}, {{0, 0, 0}, kZAxis},
        {{-3, 2, 1}, kXAxis}, {{0, 2, -2}, kZAxis}, {{0.5, -4, 3}, kYAxis},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.v.dominantAxis(), c.axis) << ::testing::PrintToString(c.v);
}

TEST(T4dDblVectorTest, CoordinateAxisRotations) {
    using Rotate = T4dDblVector& (T4dDblVector::*)(Tangle&);
    struct Case {
        const char* name;
        Rotate rotate;
        T4dDblVector in, out;
    };
    // Each positive quarter turn carries one axis to the next: rotating about z takes x to y,
    // about x takes y to z, and about y takes z to x.
    const Case cases[] = {
        {"z", &T4dDblVector::rotateItZ, {1, 0, 0}, {0, 1, 0}},
        {"x", &T4dDblVector::rotateItX, {0, 1, 0}, {0, 0, 1}},
        {"y", &T4dDblVector::rotateItY, {0, 0, 1}, {1, 0, 0}},
        {"z keeps z", &T4dDblVector::rotateItZ, {0, 0, 2}, {0, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole degrees carry exact quadrant cosines, so the turn is exact; a
        // real-valued 90 degrees leaves rounding of about 6e-17.
        Tangle exact(90L), real(90.0);
        T4dDblVector v = c.in;
        EXPECT_EQ(&(v.*c.rotate)(exact), &v);
        EXPECT_EQ(v, c.out);
        v = c.in;
        EXPECT_TRUE(near((v.*c.rotate)(real), c.out, 1e-15));
        // The angle is passed by non-const reference, and after the rotation it holds valid cosine
        // and sine forms.
        EXPECT_EQ(real.validForms() & Tangle::k_cosSinValid, Tangle::k_cosSinValid)
            << "the angle keeps its cosine and sine";
    }
}

TEST(T4dDblVectorTest, RotateTo) {
    const double h = std::sqrt(0.5);
    struct Case {
        const char* name;
        T4dDblVector from, to;
        Tquaternion expected;
    };
    // The quaternions are listed as (w, x, y, z): a quarter turn about z has w = z = cos 45° =
    // sqrt(0.5).
    const Case cases[] = {
        {"quarter turn about +z", {1, 0, 0}, {0, 1, 0}, {h, 0, 0, h}},
        {"opposite: half turn about y", {1, 0, 0}, {-1, 0, 0}, {0, 0, 1, 0}},
        {"opposite, dominant z", {0, 0, 2}, {0, 0, -1}, {0, 1, 0, 0}},
        {"same direction", {1, 0, 0}, {2, 0, 0}, {1, 0, 0, 0}},
        {"from zero", {0, 0, 0}, {0, 1, 0}, {1, 0, 0, 0}},
        {"to zero", {0, 1, 0}, {0, 0, 0}, {1, 0, 0, 0}},
        {"3e-5 rad apart is too close", {1, 0, 0}, {1, 3e-5, 0}, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TunitQuaternion q = c.from.rotateTo(c.to);
        EXPECT_TRUE(near(q, c.expected, 1e-15));
        // The mapping check is skipped for zero vectors, and its tolerance of 5e-5 covers the 3e-5
        // case that returns the identity.
        if (c.to.length() > 0 && c.from.length() > 0) {
            // The rotation carries the direction of `from` onto that of `to`.
            EXPECT_TRUE(
                near(c.from.getNormal() * static_cast<T4dDblMatrix>(q), c.to.getNormal(), 5e-5));
        }
    }
    // A general pair, checked through the matrix.
    const T4dDblVector a(1, 2, -0.5), b(-3, 0.25, 2);
    // For a pair in general position, the quaternion turned into a matrix must carry the direction
    // of a onto the direction of b to within 1e-15.
    EXPECT_TRUE(
        near(a.getNormal() * static_cast<T4dDblMatrix>(a.rotateTo(b)), b.getNormal(), 1e-15));
}

} // namespace
