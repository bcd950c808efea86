// imath_oracle_xform_test.cpp - differential tests of planes, boxes, the
// matrix builder and the decomposition of TxformMatrix against Imath.
//
// Differences, each pinned by a known case before the random comparisons
// rely on it:
//  - Imath's Line3 normalises its direction, so its ray parameter is a length
//    where ours counts multiples of dir: hit points are compared, and the
//    sign of the parameter.
//  - Imath's box test has no slack; ours allows 1e-6. Rays are compared only
//    where the answer does not change when the box grows or shrinks by 1e-4.
//  - A mirroring matrix: Imath negates all three scale factors and rows, ours
//    the z factor and row only. Quaternions are compared up to sign.
#if defined(KARVO_HAVE_IMATH)

#include <cmath>
#include <vector>

#include "imath_support.h"

namespace {

using geomtest::near;
using namespace imathtest;

constexpr int kCases = 200;

DoubleVec vec3(const Imath::V3d& v) {
    const double a[3] = {v.x, v.y, v.z};
    return DoubleVec(a, 3);
}

TEST(ImathXformOracleTest, KnownCasesFixTheDifferences) {
    // Line3 measures t along the unit direction.
    const Imath::Line3d line(Imath::V3d(0, 0, 5), Imath::V3d(0, 0, 3));
    Imath::Plane3d plane(Imath::V3d(0, 0, 0), Imath::V3d(0, 0, 1));
    double t = 0;
    ASSERT_TRUE(plane.intersectT(line, t));
    EXPECT_EQ(t, 5.0) << "ours: 2.5 multiples of (0, 0, -2)";
    T4dDblPoint hit;
    EXPECT_EQ(Tplane().intersection(T4dDblPoint(0, 0, 5, 1), T4dDblVector(0, 0, -2), hit), 2);
    EXPECT_EQ(hit, T4dDblPoint(0, 0, 0, 1));

    // A box edge: ours allows 1e-6, Imath nothing.
    const Imath::Box3d unit(Imath::V3d(0, 0, 0), Imath::V3d(1, 1, 1));
    const Imath::Line3d graze(Imath::V3d(-1, 1 + 0.5e-6, 0.5), Imath::V3d(0, 1 + 0.5e-6, 0.5));
    EXPECT_FALSE(Imath::intersects(unit, graze));
    const TboundingBox ours(vec3(unit.min), vec3(unit.max));
    EXPECT_EQ(ours.intersect(vec3(graze.pos), vec3(graze.dir), -1), 1);

    // The mirror diag(1, 1, -1).
    Imath::M44d mirror;
    mirror[2][2] = -1;
    Imath::V3d scl, shr;
    ASSERT_TRUE(Imath::extractAndRemoveScalingAndShear(mirror, scl, shr));
    EXPECT_EQ(scl, Imath::V3d(-1, -1, -1));
    T4dDblMatrix halfTurn; // the rows Imath leaves: a half turn about z
    halfTurn[0][0] = halfTurn[1][1] = -1;
    EXPECT_EQ(fromImath(mirror), halfTurn);
    T4dDblMatrix m;
    m[2][2] = -1;
    const TxformMatrix x(m);
    EXPECT_EQ(T4dDblVector(x.scale().sx, x.scale().sy, x.scale().sz), T4dDblVector(1, 1, -1));
    EXPECT_EQ(x.rotation(), Tquaternion::identity);
}

TEST(ImathXformOracleTest, PlaneIntersection) {
    GEOM_SEED_TRACE();
    geomtest::Random random;
    int compared = 0;
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE(i);
        const T4dDblVector n = random.unitVector() * random.uniform(0.5, 3);
        const T4dDblPoint p(random.uniform(-5, 5), random.uniform(-5, 5), random.uniform(-5, 5), 1);
        const T4dDblPoint from(random.uniform(-5, 5), random.uniform(-5, 5), random.uniform(-5, 5),
                               1);
        const T4dDblVector dir = random.unitVector() * random.uniform(0.5, 3);
        const Tplane ours(p, n, 1e-9);
        const Imath::Plane3d theirs(toImath(T4dDblVector(p)), toImath(n));
        if (std::fabs(dir.getNormal().dotProduct(n.getNormal())) < 1e-3)
            continue; // nearly parallel: the hit is ill-conditioned
        ++compared;
        T4dDblPoint hit;
        const int code = ours.intersection(from, dir, hit);
        const Imath::Line3d line(toImath(T4dDblVector(from)), toImath(T4dDblVector(from) + dir));
        double t = 0;
        ASSERT_TRUE(theirs.intersectT(line, t));
        EXPECT_EQ(code, t >= 0 ? 2 : 3);
        const double scale = 1 + std::fabs(t) * 1e3;
        EXPECT_TRUE(near(T4dDblVector(hit), fromImath(line(t)), 1e-13 * scale));
    }
    EXPECT_GT(compared, kCases * 9 / 10);
}

TEST(ImathXformOracleTest, BoxExtentsAndRays) {
    GEOM_SEED_TRACE();
    geomtest::Random random;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        std::vector<double> data;
        Imath::Box3d theirs;
        for (int k = 0; k < 100; ++k) {
            const Imath::V3d v(random.uniform(-5, 5), random.uniform(-2, 3), random.uniform(-1, 9));
            theirs.extendBy(v);
            data.insert(data.end(), {v.x, v.y, v.z});
        }
        const TboundingBox ours(TtupleVector(3, 100, data.data()), 0);
        EXPECT_EQ(fromImath(theirs.min),
                  T4dDblVector(ours.minCorner()(0), ours.minCorner()(1), ours.minCorner()(2)));
        EXPECT_EQ(fromImath(theirs.max),
                  T4dDblVector(ours.maxCorner()(0), ours.maxCorner()(1), ours.maxCorner()(2)));
        const DoubleVec c = ours.center();
        EXPECT_EQ(fromImath(theirs.center()), T4dDblVector(c(0), c(1), c(2)));
        EXPECT_EQ(ours.size2(), theirs.size().length2());
        EXPECT_EQ(ours.maxSize(), theirs.size()[theirs.majorAxis()]);
    }

    // Unbounded rays, hits and misses, where the answer is clear of the slack.
    int hits = 0, misses = 0;
    for (int i = 0; i < 2000; ++i) {
        const Imath::V3d lo(random.uniform(-1, 0), random.uniform(-1, 0), random.uniform(-1, 0));
        const Imath::V3d hi =
            lo + Imath::V3d(random.uniform(0.1, 1), random.uniform(0.1, 1), random.uniform(0.1, 1));
        const Imath::V3d origin(random.uniform(-3, 3), random.uniform(-3, 3),
                                random.uniform(-3, 3));
        const Imath::V3d toward = (lo + hi) * 0.5 - origin;
        const Imath::V3d dir = toward + Imath::V3d(random.uniform(-1, 1), random.uniform(-1, 1),
                                                   random.uniform(-1, 1));
        const Imath::Line3d line(origin, origin + dir);
        const Imath::V3d margin(1e-4, 1e-4, 1e-4);
        const bool answer = Imath::intersects(Imath::Box3d(lo, hi), line);
        if (Imath::intersects(Imath::Box3d(lo - margin, hi + margin), line) != answer ||
            Imath::intersects(Imath::Box3d(lo + margin, hi - margin), line) != answer)
            continue;
        const TboundingBox ours(vec3(lo), vec3(hi));
        EXPECT_EQ(ours.intersect(vec3(origin), vec3(dir), -1), answer ? 1 : 0) << "ray " << i;
        ++(answer ? hits : misses);
    }
    EXPECT_GT(hits, 200);
    EXPECT_GT(misses, 200);
}

TEST(ImathXformOracleTest, BuilderTranslateScaleAndAxisRotation) {
    GEOM_SEED_TRACE();
    geomtest::Random random;
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE(i);
        const T4dDblMatrix start = random.matrix(-3, 3);
        const T4dDblVector v(random.uniform(-5, 5), random.uniform(-5, 5), random.uniform(-5, 5));

        // Both put the translation and the scale in front, element by element
        // in the same order: bit for bit.
        TgenXformMatrix ours(start);
        ours.translate(v.array());
        Imath::M44d theirs = toImath(start);
        theirs.translate(toImath(v));
        EXPECT_TRUE(near(ours, fromImath(theirs), 0.0));
        ours.scale(v.array());
        theirs.scale(toImath(v));
        EXPECT_TRUE(near(ours, fromImath(theirs), 0.0));

        const T4dDblVector axis = random.unitVector();
        const double angle = random.uniform(-7, 7);
        Tangle a;
        a.radians(angle);
        TgenXformMatrix rotation;
        rotation.rotateAxis(axis.array(), a);
        Imath::M44d irotation;
        irotation.setAxisAngle(toImath(axis), angle);
        EXPECT_TRUE(near(rotation, fromImath(irotation), 2e-15));
    }
}

TEST(ImathXformOracleTest, DecompositionOfShearFreeMatrices) {
    GEOM_SEED_TRACE();
    geomtest::Random random;
    for (int i = 0; i < kCases; ++i) {
        SCOPED_TRACE(i);
        T4dDblMatrix m = random.unitQuaternion();
        const double f[3] = {random.uniform(0.01, 100), random.uniform(0.01, 100),
                             random.uniform(0.01, 100)};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                m[r][c] *= f[r];
            m[3][r] = random.uniform(-10, 10);
        }
        const TxformMatrix ours(m);
        Imath::M44d theirs = toImath(m);
        Imath::V3d scl, shr;
        ASSERT_TRUE(Imath::extractAndRemoveScalingAndShear(theirs, scl, shr));
        EXPECT_NEAR(shr.length(), 0.0, 1e-12);
        const Tscale s = ours.scale();
        EXPECT_TRUE(near(T4dDblVector(s.sx, s.sy, s.sz), fromImath(scl), 1e-13 * 100));
        const Tquaternion q = ours.rotation();
        const Tquaternion iq = fromImath(Imath::extractQuat(theirs));
        EXPECT_TRUE(near(q, iq, 1e-14) || near(-q, iq, 1e-14)) << ::testing::PrintToString(q);
        T4dDblVector a;
        a = m;
        EXPECT_TRUE(near(fromImath(Imath::V3d(theirs[3][0], theirs[3][1], theirs[3][2])), a, 0.0));
    }
}

} // namespace

#endif // KARVO_HAVE_IMATH
