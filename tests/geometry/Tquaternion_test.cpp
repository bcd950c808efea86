// Tquaternion_test.cpp - algebra, matrix conversion and axis-angle form of
// Tquaternion and TunitQuaternion.
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

#include "geom_test_support.h"

using geomtest::near;

namespace {

static_assert(std::is_trivially_copyable<Tquaternion>::value, "Tquaternion is a plain value");
static_assert(std::is_trivially_copyable<TunitQuaternion>::value, "so is TunitQuaternion");
// TunitQuaternion is the four doubles of Tquaternion with no extra state.
static_assert(sizeof(TunitQuaternion) == 4 * sizeof(double), "adds no field");
// w sits at offset 0 and z at 24 bytes, the same w, x, y, z order as the four-argument
// constructor.
static_assert(offsetof(Tquaternion, w) == 0 && offsetof(Tquaternion, z) == 3 * sizeof(double),
              "scalar first");
// Nothing converts a Tquaternion into a TunitQuaternion, so one comes only from operations that
// return it, such as normalize or setToPivotAxis.
static_assert(!std::is_constructible<TunitQuaternion, Tquaternion>::value,
              "a general quaternion does not become unit by conversion");
static_assert(std::is_same<decltype(TunitQuaternion() * TunitQuaternion()), TunitQuaternion>::value,
              "unit times unit stays unit");
static_assert(std::is_same<decltype(TunitQuaternion() * Tquaternion()), Tquaternion>::value,
              "unit times general is general");

// acos(0) is pi / 2.
const double kHalfPi = std::acos(0.0);
const double kPi = karvo::k_pi;

T4dDblMatrix axisRotation(const T4dDblVector& axis, double angle) {
    T4dDblMatrix m;
    return m.setToAxisRotate(axis, angle);
}

// q and -q are the same rotation.
::testing::AssertionResult sameRotation(const Tquaternion& a, const Tquaternion& b, double tol) {
    // Accepts b or its negation; on failure the message compares against b only.
    if (near(a, b, tol) || near(a, -b, tol))
        return ::testing::AssertionSuccess();
    return near(a, b, tol);
}

TEST(TquaternionTest, DefaultsAndIdentity) {
    // A default-constructed quaternion of either type is the identity (1, 0, 0, 0).
    EXPECT_EQ(Tquaternion(), Tquaternion(1, 0, 0, 0));
    EXPECT_EQ(TunitQuaternion(), Tquaternion(1, 0, 0, 0));
    EXPECT_EQ(Tquaternion::identity, Tquaternion(1, 0, 0, 0));
    EXPECT_EQ(static_cast<T4dDblMatrix>(Tquaternion::identity), T4dDblMatrix::identity);
}

TEST(TquaternionTest, Normalization) {
    struct Case {
        Tquaternion in, out;
    };
    // Lengths below a threshold, including 0 and 1e-10, fall back to the identity; otherwise each
    // component is divided by the length, so (0, -3, 0, 4), of length 5, becomes (0, -0.6, 0,
    // 0.8).
    const Case cases[] = {
        {{0, 0, 0, 1e-10}, {1, 0, 0, 0}}, // too short: the identity
        {{0, 0, 0, 0}, {1, 0, 0, 0}},         {{2, 0, 0, 0}, {1, 0, 0, 0}},
        {{1, 1, 1, 1}, {0.5, 0.5, 0.5, 0.5}}, {{0, -3, 0, 4}, {0, -0.6, 0, 0.8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.in));
        EXPECT_TRUE(near(c.in.normalize(), c.out, 2.3e-16));
        Tquaternion q = c.in;
        EXPECT_TRUE(near(q.normalizeIt(), c.out, 2.3e-16));
    }
    TunitQuaternion drifted = Tquaternion(1.001, 0, 0, 0).normalize();
    // scaleIt breaks the unit length of a TunitQuaternion; renormalizeIt divides it back to length
    // 1.
    drifted.scaleIt(1.001);
    EXPECT_TRUE(near(drifted.renormalizeIt(), Tquaternion(1, 0, 0, 0), 1e-16));
}

TEST(TquaternionTest, AlgebraOnKnownValues) {
    const Tquaternion a(1, 2, 3, 4), b(5, 6, 7, 8);
    // Worked w part: 1*5 - 2*6 - 3*7 - 4*8 = -60. The vector parts of a*b and b*a differ by twice
    // the cross product (-4, 8, -4).
    EXPECT_EQ(a * b, Tquaternion(-60, 12, 30, 24));
    EXPECT_EQ(b * a, Tquaternion(-60, 20, 14, 32)) << "not commutative";
    EXPECT_EQ(a + b, Tquaternion(6, 8, 10, 12));
    EXPECT_EQ(b - a, Tquaternion(4, 4, 4, 4));
    EXPECT_EQ(-a, Tquaternion(-1, -2, -3, -4));
    EXPECT_EQ(Tquaternion(a).negateIt(), -a);
    EXPECT_EQ(Tquaternion(a).scaleIt(0.5), Tquaternion(0.5, 1, 1.5, 2));
    EXPECT_EQ(a.conjugate(), Tquaternion(1, -2, -3, -4));
    EXPECT_EQ(Tquaternion(a).conjugateIt(), a.conjugate());
    // The inverse is the conjugate divided by the squared length 1 + 4 + 9 + 16 = 30.
    EXPECT_TRUE(near(a.inverse(), Tquaternion(1, -2, -3, -4).scaleIt(1.0 / 30), 1e-17));
    EXPECT_TRUE(near(a * a.inverse(), Tquaternion(1, 0, 0, 0), 1e-15));
    Tquaternion i = a;
    EXPECT_EQ(i.invertIt(), a.inverse());

    const Tquaternion zero(0, 0, 0, 0);
    // Inverting the zero quaternion divides by a zero squared length and gives a non-finite w
    // instead of an error.
    EXPECT_TRUE(std::isnan(zero.inverse().w) || std::isinf(zero.inverse().w));
}

TEST(TquaternionTest, UnitInverseIsTheConjugate) {
    // A quaternion marked unit without being unit shows that no division is
    // made.
    TunitQuaternion q = Tquaternion(2, 0, 0, 0).normalize();
    q.scaleIt(2.0);
    // The scalar 2 comes back as 2, where dividing by the squared length 4 would give 0.5, so the
    // unit inverse is the conjugate alone.
    EXPECT_EQ(q.inverse(), Tquaternion(2, 0, 0, 0));
    const TunitQuaternion r = TunitQuaternion().setToPivotAxis(1.0, T4dDblVector(1, 2, 3));
    EXPECT_EQ(r.inverse(), r.conjugate());
    TunitQuaternion s = r;
    EXPECT_EQ(s.invertIt(), r.conjugate());
    s = r;
    EXPECT_EQ(s.conjugateIt(), r.conjugate());
    EXPECT_EQ(-r, Tquaternion(-r.w, -r.x, -r.y, -r.z));
    s = r;
    EXPECT_EQ(s.negateIt(), -r);
}

TEST(TquaternionTest, ExpAndLog) {
    // exp reads only the vector part: the scalar 7 is dropped, and a zero vector part gives the
    // identity.
    EXPECT_EQ(Tquaternion(7, 0, 0, 0).exp(), Tquaternion(1, 0, 0, 0)) << "scalar part ignored";
    EXPECT_EQ(Tquaternion::identity.log(), Tquaternion(0, 0, 0, 0));
    // The vector part (0, 0, pi/2) has length pi/2 and becomes (cos, 0, 0, sin) of that length,
    // (0, 0, 0, 1).
    EXPECT_TRUE(near(Tquaternion(0, 0, 0, kHalfPi).exp(), Tquaternion(0, 0, 0, 1), 1e-16));
    EXPECT_EQ(Tquaternion(3, 1e-10, 0, 0).exp(), Tquaternion(1, 1e-10, 0, 0)) << "f = 1 near 0";

    GEOM_SEED_TRACE();
    geomtest::Random random;
    for (int i = 0; i < 50; ++i) {
        const TunitQuaternion q = random.unitQuaternion();
        // For a unit quaternion, log gives a pure vector part with w exactly 0, and exp undoes it
        // within 1e-15.
        EXPECT_TRUE(near(q.log().exp(), q, 1e-15)) << "case " << i;
        EXPECT_EQ(q.log().w, 0.0);
    }
}

TEST(TquaternionTest, PivotAxis) {
    TunitQuaternion q;
    // The axis (0, 0, 2) is normalised first, and the quaternion holds the half angle: cos(pi/4)
    // in w and sin(pi/4) in z.
    q.setToPivotAxis(kHalfPi, T4dDblVector(0, 0, 2));
    EXPECT_TRUE(near(q, Tquaternion(std::cos(kHalfPi / 2), 0, 0, std::sin(kHalfPi / 2)), 1e-16));
    EXPECT_TRUE(
        near(static_cast<T4dDblMatrix>(q), axisRotation(T4dDblVector(0, 0, 1), kHalfPi), 1e-15));
    EXPECT_EQ(q.setToPivotAxis(1.0, T4dDblVector(0, 0, 0)), Tquaternion::identity);
    EXPECT_EQ(q.setToPivotAxis(1.0, T4dDblVector(0, 3e-5, 0)), Tquaternion::identity)
        << "squared length 9e-10 is too short";

    // The identity has no axis: the angle is 0 and the caller's axis stays.
    double angle = 5.0;
    T4dDblVector axis(7, 8, 9);
    Tquaternion::identity.getPivotAxis(angle, axis);
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(axis, T4dDblVector(7, 8, 9));

    // A scalar part that drifted past 1 still reads as no rotation.
    const Tquaternion drifted(std::nextafter(1.0, 2.0), 0, 0, 0);
    // A raw arccosine of a w above 1 would be NaN; the angle of exactly 0 shows that such a w is
    // read as 1.
    drifted.getPivotAxis(angle, axis);
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(axis, T4dDblVector(7, 8, 9));
    Tquaternion(-std::nextafter(1.0, 2.0), 0, 0, 0).getPivotAxis(angle, axis);
    // A scalar just below -1 is read as -1, which gives the full turn 2 pi.
    EXPECT_EQ(angle, 2 * kPi);

    GEOM_SEED_TRACE();
    geomtest::Random random;
    for (int i = 0; i < 50; ++i) {
        const T4dDblVector u = random.unitVector();
        // Angles stay 0.01 away from 0 and 2 pi, where the axis is ill-defined. The axis is scaled
        // by 3 to check that it comes back as the unit u.
        const double a = random.uniform(0.01, 2 * kPi - 0.01);
        Tquaternion r;
        r.setToPivotAxis(a, u * 3.0);
        r.getPivotAxis(angle, axis);
        EXPECT_NEAR(angle, a, 1e-12) << "case " << i;
        EXPECT_TRUE(near(axis, u, 1e-12)) << "case " << i;
    }
}

TEST(TquaternionTest, MatrixOfNonUnitQuaternionIsARotation) {
    EXPECT_TRUE(
        near(static_cast<T4dDblMatrix>(Tquaternion(2, 0, 0, 0)), T4dDblMatrix::identity, 0));
    const Tquaternion q(1, 2, 3, 4);
    EXPECT_TRUE(
        near(static_cast<T4dDblMatrix>(q), static_cast<T4dDblMatrix>(q.normalize()), 1e-15));
    T4dDblMatrix m;
    m[3][0] = 9;
    m[0][3] = 9;
    // Row 3 and column 3 are overwritten with the homogeneous values 0 and 1.
    q.convertToMatrix(m);
    EXPECT_EQ(m[3][0], 0.0);
    EXPECT_EQ(m[0][3], 0.0);
    EXPECT_EQ(m[3][3], 1.0);
    EXPECT_NEAR(m.det3x3(), 1.0, 1e-15);
    EXPECT_FALSE(std::isfinite(static_cast<T4dDblMatrix>(Tquaternion(0, 0, 0, 0))[0][1]));
}

TEST(TquaternionTest, FromMatrixTakesEveryBranch) {
    // One rotation per branch: positive trace, then the largest diagonal
    // element in row 0, 1 and 2.
    struct Case {
        const char* name;
        T4dDblVector axis;
        double angle;
        Tquaternion expected;
    };
    const Case cases[] = {
        {"trace > 0", {0, 0, 1}, 0.5, {std::cos(0.25), 0, 0, std::sin(0.25)}},
        {"half turn about x: i = 0", {1, 0, 0}, kPi, {0, 1, 0, 0}},
        {"half turn about y: i = 1", {0, 1, 0}, kPi, {0, 0, 1, 0}},
        {"half turn about z: i = 2", {0, 0, 1}, kPi, {0, 0, 0, 1}},
        {"three-quarter turn, oblique",
         {0.6, 0, 0.8},
         3 * kHalfPi,
         {std::cos(0.75 * kPi), 0.6 * std::sin(0.75 * kPi), 0, 0.8 * std::sin(0.75 * kPi)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // q starts at 9s, so every component must be written by the assignment from the matrix.
        Tquaternion q(9, 9, 9, 9);
        // Assignment from a matrix returns *this.
        EXPECT_EQ(&(q = axisRotation(c.axis, c.angle)), &q);
        EXPECT_TRUE(sameRotation(q, c.expected, 1e-15));
        TunitQuaternion u;
        // TunitQuaternion's assignment from a matrix gives the same bits as Tquaternion's.
        u = axisRotation(c.axis, c.angle);
        EXPECT_EQ(u, q);
    }
    // Only the upper-left block is read.
    T4dDblMatrix m = axisRotation(T4dDblVector(1, 0, 0), kPi);
    // Row 3 and column 3 get large values that would change the result if they were read.
    m[3][0] = 100;
    m[1][3] = -100;
    Tquaternion q;
    q = m;
    EXPECT_TRUE(sameRotation(q, Tquaternion(0, 1, 0, 0), 1e-15));
}

TEST(TquaternionTest, RandomRoundTripsAndProductOrder) {
    GEOM_SEED_TRACE();
    geomtest::Random random;
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        const TunitQuaternion a = random.unitQuaternion(), b = random.unitQuaternion();
        const T4dDblMatrix ma = a, mb = b;
        // Matrix and back.
        TunitQuaternion back;
        back = ma;
        // The matrix fixes the quaternion only up to sign, hence sameRotation.
        EXPECT_TRUE(sameRotation(back, a, 1e-14));
        // In a product the right factor turns first: M(a b) = M(b) M(a).
        const TunitQuaternion ab = a * b;
        EXPECT_TRUE(near(static_cast<T4dDblMatrix>(ab), mb * ma, 1e-14));
        // The matrix agrees with the axis-angle rotation.
        double angle;
        T4dDblVector axis;
        a.getPivotAxis(angle, axis);
        // The axis and angle from getPivotAxis rebuild the same matrix through setToAxisRotate.
        EXPECT_TRUE(near(ma, axisRotation(axis, angle), 1e-14));
    }
}

TEST(TquaternionTest, Equivalent) {
    const Tquaternion a(1, 2, 3, 4);
    // With the tolerance taken as 0, identical values still pass, so the comparison is inclusive.
    EXPECT_EQ(a.equivalent(a, -1.0), 1) << "a negative tol counts as 0";
    EXPECT_EQ(a.equivalent(Tquaternion(1, 2, 3, 4.5), 0.5), 1) << "equality with tol passes";
    EXPECT_EQ(a.equivalent(Tquaternion(1, 2, 3, 4.5), 0.4999), 0);
    // Components are compared one by one, so a and -a fail even though they are the same rotation.
    EXPECT_EQ(a.equivalent(-a, 1.0), 0) << "q and -q are not equivalent";
    // 1e-3 and -1e-3 differ by 2e-3, which is within 0.01.
    EXPECT_EQ(Tquaternion(0, 0, 0, 1e-3).equivalent(Tquaternion(0, 0, 0, -1e-3), 0.01), 1);
    EXPECT_NE(a, -a);
}

} // namespace
