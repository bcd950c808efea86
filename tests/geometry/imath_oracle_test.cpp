// imath_oracle_test.cpp - differential tests of the geometry core against
// Imath, a peer library with the same row-vector convention.
//
// Conventions shared and differing, each pinned by a known case below before
// the random comparisons rely on it:
//  - Both store matrices row-major with x[r][c], multiply row vectors on the
//    left and keep the translation in row 3.
//  - Imath's V3d * M (multVecMatrix) divides by the resulting weight; our
//    T3dDblPoint product never does. They agree for affine matrices (column 3
//    = (0, 0, 0, 1)), so the point comparison uses affine matrices only.
//  - Imath's setAxisAngle normalises the axis; ours takes it as given. The
//    rotation comparisons use unit axes.
//  - Imath's Quat stores (r, v) with the scalar r first, like ours, and uses
//    the same Hamilton product. Its toMatrix44 assumes a unit quaternion,
//    while ours divides by the squared norm: compared on unit quaternions.
//  - Imath's gjInverse returns the identity for a singular matrix where ours
//    gives non-finite elements: compared on invertible matrices only.
#if defined(KARVO_HAVE_IMATH)

#include <cmath>

#include "imath_support.h"

namespace {

using geomtest::magnitude;
using geomtest::near;
using namespace imathtest;

constexpr int kCases = 200;

TEST(ImathOracleTest, KnownCasesFixTheConventions) {
    // Row vectors with translation in row 3.
    const T4dDblMatrix shift = T4dDblVector(10, 20, 30);
    Imath::M44d ishift;
    ishift.setTranslation(Imath::V3d(10, 20, 30));
    EXPECT_EQ(fromImath(ishift), shift);
    const Imath::V3d ip = Imath::V3d(1, 2, 3) * ishift;
    EXPECT_EQ(T3dDblPoint(1, 2, 3) * shift, T3dDblPoint(ip.x, ip.y, ip.z));

    // A quarter turn about z takes x to y in both.
    const double halfPi = std::acos(0.0);
    T4dDblMatrix r;
    r.setToAxisRotate(T4dDblVector(0, 0, 1), halfPi);
    Imath::M44d ir;
    ir.setAxisAngle(Imath::V3d(0, 0, 1), halfPi);
    EXPECT_TRUE(near(r, fromImath(ir), 0.0));
    Imath::V3d ix;
    ir.multDirMatrix(Imath::V3d(1, 0, 0), ix);
    EXPECT_NEAR(ix.y, 1.0, 1e-16);

    // Scalar first, the same Hamilton product and the same matrix layout.
    const Imath::Quatd ia(1, 2, 3, 4), ib(5, 6, 7, 8);
    EXPECT_EQ(fromImath(ia * ib), Tquaternion(1, 2, 3, 4) * Tquaternion(5, 6, 7, 8));
    TunitQuaternion q;
    q.setToPivotAxis(halfPi, T4dDblVector(0, 0, 1));
    Imath::Quatd iq;
    iq.setAxisAngle(Imath::V3d(0, 0, 1), halfPi);
    EXPECT_TRUE(near(q, fromImath(iq), 1e-16));
    EXPECT_TRUE(near(static_cast<T4dDblMatrix>(q), fromImath(iq.toMatrix44()), 1e-16));

    // A non-unit quaternion: ours still gives the rotation, Imath's does not.
    // (0, 0, 0, 2) is twice the half turn about z.
    const Tquaternion twice(0, 0, 0, 2);
    T4dDblMatrix halfTurn;
    halfTurn[0][0] = halfTurn[1][1] = -1;
    EXPECT_EQ(static_cast<T4dDblMatrix>(twice), halfTurn);
    EXPECT_EQ(toImath(twice).toMatrix44()[0][0], -7.0);
}

TEST(ImathOracleTest, Products) {
    GEOM_SEED_TRACE();
    geomtest::Random random;
    for (int i = 0; i < kCases; ++i) {
        const T4dDblMatrix a = random.matrix(-10, 10), b = random.matrix(-10, 10);
        const double tol = 1e-15 * 4 * magnitude(a) * magnitude(b);
        EXPECT_TRUE(near(a * b, fromImath(toImath(a) * toImath(b)), tol)) << "case " << i;
    }
}

TEST(ImathOracleTest, Inverses) {
    GEOM_SEED_TRACE();
    geomtest::Random random;
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE(i);
        T4dDblMatrix m = random.matrix(-1, 1);
        for (int d = 0; d < 4; ++d)
            m[d][d] += 2.0;
        EXPECT_TRUE(near(m.inverse(), fromImath(toImath(m).gjInverse()), 1e-13));
        const T4dDblMatrix a = random.affine();
        EXPECT_TRUE(near(a.inverse(), fromImath(toImath(a).inverse()), 1e-13));
    }
}

TEST(ImathOracleTest, PointAndDirectionTransforms) {
    GEOM_SEED_TRACE();
    geomtest::Random random;
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE(i);
        const T4dDblMatrix a = random.affine();
        const Imath::M44d ia = toImath(a);
        const T4dDblVector v(random.uniform(-5, 5), random.uniform(-5, 5), random.uniform(-5, 5));

        Imath::V3d ip;
        ia.multVecMatrix(toImath(v), ip);
        const T3dDblPoint p = T3dDblPoint(v) * a;
        EXPECT_TRUE(near(T4dDblVector(p), T4dDblVector(ip.x, ip.y, ip.z), 1e-13));

        Imath::V3d id;
        ia.multDirMatrix(toImath(v), id);
        EXPECT_TRUE(near(v * a, T4dDblVector(id.x, id.y, id.z), 1e-13));

        // The full four-component product with a general matrix.
        const T4dDblMatrix g = random.matrix(-3, 3);
        const T4dDblPoint h(v.x, v.y, v.z, random.uniform(0.5, 2));
        const Imath::V4d ih = Imath::V4d(h.x, h.y, h.z, h.w) * toImath(g);
        const T4dDblPoint ours = h * g;
        EXPECT_NEAR(ours.x, ih.x, 1e-13);
        EXPECT_NEAR(ours.y, ih.y, 1e-13);
        EXPECT_NEAR(ours.z, ih.z, 1e-13);
        EXPECT_NEAR(ours.w, ih.w, 1e-13);
    }
}

TEST(ImathOracleTest, AxisRotations) {
    GEOM_SEED_TRACE();
    geomtest::Random random;
    for (int i = 0; i < kCases; ++i) {
        const T4dDblVector axis = random.unitVector();
        const double angle = random.uniform(-7, 7);
        T4dDblMatrix r;
        r.setToAxisRotate(axis, angle);
        Imath::M44d ir;
        ir.setAxisAngle(toImath(axis), angle);
        EXPECT_TRUE(near(r, fromImath(ir), 1e-15)) << "case " << i;
        Imath::Quatd iq;
        iq.setAxisAngle(toImath(axis), angle);
        TunitQuaternion q;
        EXPECT_TRUE(near(q.setToPivotAxis(angle, axis), fromImath(iq), 1e-15)) << "case " << i;
    }
}

TEST(ImathOracleTest, QuaternionMatrixConversions) {
    GEOM_SEED_TRACE();
    geomtest::Random random;
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE(i);
        const TunitQuaternion q = random.unitQuaternion();
        const T4dDblMatrix m = q;
        EXPECT_TRUE(near(m, fromImath(toImath(q).toMatrix44()), 4e-15));
        // Both extract with the same branches, so even the sign agrees.
        Tquaternion back;
        back = m;
        EXPECT_TRUE(near(back, fromImath(Imath::extractQuat(toImath(m))), 1e-15));
    }
}

} // namespace

#endif // KARVO_HAVE_IMATH
