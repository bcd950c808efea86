// pivot_transforms_test.cpp - TpostXformMatrix and TxformMatrix: components,
// pivots, decomposition and inverses, as cases and as properties over seeded
// random components.
#include <cmath>
#include <type_traits>

#include "geom_test_support.h"

namespace {

using geomtest::allFinite;
using geomtest::diagonal;
using geomtest::magnitude;
using geomtest::near;

static_assert(!std::is_convertible<TpostXformMatrix*, T4dDblMatrix*>::value,
              "the composed matrix is not reachable as a base");
static_assert(std::has_virtual_destructor<TpostXformMatrix>::value, "one virtual operation");
static_assert(!std::is_polymorphic<TxformMatrix>::value, "no virtual operation");

T4dDblMatrix shift(const T4dDblVector& v) {
    return v;
}

T4dDblMatrix scaleMatrix(const Tscale& s) {
    return s;
}

// The rotation by angle (radians) about the unit axis.
TunitQuaternion rotation(double angle, const T4dDblVector& axis) {
    TunitQuaternion q;
    return q.setToPivotAxis(angle, axis);
}

// x · F as a cartesian point.
T4dDblVector through(const T4dDblVector& x, const T4dDblMatrix& f) {
    return T4dDblVector(T3dDblPoint(x) * f);
}

T4dDblPoint point(const T4dDblVector& v) {
    return T4dDblPoint(v.x, v.y, v.z, 1.0);
}

T4dDblVector translationRow(const T4dDblMatrix& f) {
    T4dDblVector v;
    return v = f;
}

double factor(const Tscale& s, int i) {
    return i == 0 ? s.sx : i == 1 ? s.sy : s.sz;
}

// ---- TpostXformMatrix -------------------------------------------------------

TEST(TpostXformMatrixTest, DefaultAndDirtyFlag) {
    TpostXformMatrix m;
    EXPECT_EQ(m.inverse(), T4dDblMatrix::identity);
    EXPECT_EQ(m.dirty(), 0);
    EXPECT_EQ(m.translation(), T4dDblVector(0, 0, 0));
    EXPECT_EQ(m.rotation(), Tquaternion::identity);
    EXPECT_EQ(m.rotatePivotPoint(), T4dDblPoint::origin);
    EXPECT_EQ(m.scalePivotPoint(), T4dDblPoint::origin);

    m = T4dDblVector(1, 2, 3);
    EXPECT_EQ(m.dirty(), 1);
    EXPECT_EQ(m.inverse(), shift({-1, -2, -3}));
    EXPECT_EQ(m.dirty(), 0);
    EXPECT_EQ(m.inverse(), shift({-1, -2, -3})) << "the rebuilt matrix inverted again";

    // Pivots leave the flag; every component operation sets it, and copies
    // take it.
    m.setRotatePivotPoint(T4dDblPoint(1, 1, 1, 1)).setScalePivotPoint(T4dDblPoint(2, 2, 2, 1));
    EXPECT_EQ(m.dirty(), 0);
    void (*const ops[])(TpostXformMatrix&) = {
        [](TpostXformMatrix& x) { x = T4dDblVector(1, 0, 0); },
        [](TpostXformMatrix& x) { x += T4dDblVector(1, 0, 0); },
        [](TpostXformMatrix& x) {
            x = rotation(0.5, {0, 0, 1});
        },
        [](TpostXformMatrix& x) {
            x += rotation(0.5, {0, 0, 1});
        },
        [](TpostXformMatrix& x) { x = Tscale(2, 2, 2); },
        [](TpostXformMatrix& x) { x += Tscale(2, 2, 2); },
    };
    for (auto op : ops) {
        TpostXformMatrix x = m;
        op(x);
        EXPECT_EQ(x.dirty(), 1);
        TpostXformMatrix copy = x;
        EXPECT_EQ(copy.dirty(), 1);
        x.inverse();
        EXPECT_EQ(x.dirty(), 0);
    }
}

TEST(TpostXformMatrixTest, AddedRotationAndScaleActAboutThePivots) {
    TpostXformMatrix m;
    const TunitQuaternion quarter = rotation(std::acos(0.0), {0, 0, 1});
    m.setRotatePivotPoint(T4dDblPoint(1, 0, 0, 1));
    m += quarter;
    EXPECT_TRUE(near(m.translation(), T4dDblVector(1, -1, 0), 1e-15));
    EXPECT_EQ(m.rotation(), quarter);

    TpostXformMatrix n;
    n.setScalePivotPoint(T4dDblPoint(1, 0, 0, 1));
    n += Tscale(2, 2, 2);
    EXPECT_EQ(n.translation(), T4dDblVector(-1, 0, 0));
    EXPECT_EQ(n.scale().sx, 2.0);
    EXPECT_EQ(n.scale().sz, 2.0);

    // Products are kept away from zero here (TxformMatrix keeps them raw).
    TpostXformMatrix k;
    k = Tscale(0.01, 1, 1);
    k += Tscale(0.001, 1, 1);
    EXPECT_EQ(k.scale().sx, 1e-4);
    TxformMatrix x;
    x = Tscale(0.01, 1, 1);
    x += Tscale(0.001, 1, 1);
    EXPECT_DOUBLE_EQ(x.scale().sx, 1e-5);
}

TEST(TpostXformMatrixTest, AdditionsFollowTheCurrentTransform) {
    GEOM_SEED_TRACE();
    geomtest::Random random;
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        const T4dDblVector t(random.uniform(-5, 5), random.uniform(-5, 5), random.uniform(-5, 5));
        const TunitQuaternion q = random.unitQuaternion();
        const Tscale s(random.uniform(0.5, 3), random.uniform(0.5, 3), random.uniform(0.5, 3));
        const T4dDblPoint rp(random.uniform(-5, 5), random.uniform(-5, 5), random.uniform(-5, 5),
                             1);
        const T4dDblPoint sp(random.uniform(-5, 5), random.uniform(-5, 5), random.uniform(-5, 5),
                             1);
        TpostXformMatrix m;
        m = t;
        m = q;
        m = s;
        m.setRotatePivotPoint(rp).setScalePivotPoint(sp);
        const T4dDblMatrix f = scaleMatrix(s) * static_cast<T4dDblMatrix>(q) * shift(t);
        EXPECT_TRUE(near(m.inverse() * f, T4dDblMatrix::identity, 1e-13));

        // A rotation r about the rotate pivot after F.
        const TunitQuaternion r = random.unitQuaternion();
        const T4dDblMatrix fr =
            f * shift(-T4dDblVector(rp)) * static_cast<T4dDblMatrix>(r) * shift(T4dDblVector(rp));
        m += r;
        EXPECT_TRUE(near(m.inverse() * fr, T4dDblMatrix::identity, 1e-13));

        // A scale k along the object's rotated axes about the scale pivot.
        const Tscale k(random.uniform(0.5, 2), random.uniform(0.5, 2), random.uniform(0.5, 2));
        const TunitQuaternion q2 = m.rotation();
        const T4dDblMatrix fk = fr * shift(-T4dDblVector(sp)) *
                                static_cast<T4dDblMatrix>(q2.inverse()) * scaleMatrix(k) *
                                static_cast<T4dDblMatrix>(q2) * shift(T4dDblVector(sp));
        m += k;
        EXPECT_TRUE(near(m.inverse() * fk, T4dDblMatrix::identity, 1e-12));
        EXPECT_EQ(m.rotatePivotPoint(), rp);
        EXPECT_EQ(m.scalePivotPoint(), sp);
    }
}

// ---- TxformMatrix -----------------------------------------------------------

// Reads the components, to build F from its formula.
class Exposed : public TxformMatrix {
  public:
    using TxformMatrix::TxformMatrix;
    using TxformMatrix::operator=;

    // F = T(e) · S · T(d + c) · R · T(b + a), product by product.
    T4dDblMatrix formula() const {
        return shift(fE) * scaleMatrix(fS) * shift(fD + fC) * static_cast<T4dDblMatrix>(fQ) *
               shift(fB + fA);
    }
    // S⁻¹ · T(-e), then T(-(d + c)), R⁻¹ and T(-(b + a)) put in front, with
    // the exact reciprocals of the kept-away factors.
    T4dDblMatrix chainInverse() const {
        using karvo::detail::keepAwayFromZero;
        T4dDblMatrix m = diagonal(1 / keepAwayFromZero(fS.sx), 1 / keepAwayFromZero(fS.sy),
                                  1 / keepAwayFromZero(fS.sz));
        m.postmultBy(shift(-fE));
        m.premultBy(shift(-(fD + fC)));
        m.premultBy(static_cast<T4dDblMatrix>(fQ.inverse()));
        m.premultBy(shift(-(fB + fA)));
        return m;
    }
    bool compensationsReset(bool rotate) const { return rotate ? fB == -fC : fD == -fE; }
};

// The inverse is F⁻¹, and the closed form is the chain bit for bit.
::testing::AssertionResult inverseHolds(const Exposed& x, double tol) {
    const T4dDblMatrix inv = x.inverse();
    if (!near(inv, x.chainInverse(), 0.0))
        return ::testing::AssertionFailure()
               << "inverse() differs from the chain: " << ::testing::PrintToString(inv) << " vs "
               << ::testing::PrintToString(x.chainInverse());
    return near(inv * x.formula(), T4dDblMatrix::identity, tol);
}

TEST(TxformMatrixTest, DecomposesScaleRotationTranslation) {
    const TunitQuaternion q = rotation(0.7, T4dDblVector(1, 2, 2) * (1.0 / 3));
    const T4dDblMatrix sr = diagonal(2, 3, 4) * static_cast<T4dDblMatrix>(q);
    const T4dDblMatrix m = sr * shift({5, 6, 7});
    const Exposed x(m);
    EXPECT_EQ(x.changed(), 0);
    EXPECT_NEAR(x.scale().sx, 2, 1e-15);
    EXPECT_NEAR(x.scale().sy, 3, 1e-15);
    EXPECT_NEAR(x.scale().sz, 4, 1e-15);
    const TunitQuaternion got = x.rotation();
    EXPECT_TRUE(near(got, q, 1e-15) || near(-got, q, 1e-15)) << ::testing::PrintToString(got);
    EXPECT_TRUE(near(x.formula(), m, 1e-14)) << "recomposes";
    EXPECT_TRUE(near(x.composedMatrix(), x.formula(), 0.0));
    EXPECT_EQ(x.scalePivotPoint(), T4dDblPoint::origin);
    EXPECT_TRUE(near(T4dDblVector(x.rotatePivotPoint()), T4dDblVector(0, 0, 0), 0.0));
    EXPECT_TRUE(inverseHolds(x, 1e-14));
    // translation() is a · (S · R)⁻¹ over the upper-left blocks.
    EXPECT_TRUE(near(x.translation(), T4dDblVector(5, 6, 7) * sr.inverse(), 1e-14));

    // The same through assignment, which also resets pivots and the flag.
    Exposed y;
    y.setScalePivotPoint(T4dDblPoint(1, 2, 3, 1));
    EXPECT_EQ(y.changed(), 1);
    y = m;
    EXPECT_EQ(y.changed(), 0);
    EXPECT_EQ(y.scalePivotPoint(), T4dDblPoint::origin);
    EXPECT_TRUE(near(y.formula(), x.formula(), 0.0));
}

TEST(TxformMatrixTest, MirrorNegatesZOnly) {
    const Exposed x(diagonal(1, 1, -1));
    EXPECT_EQ(x.scale().sx, 1.0);
    EXPECT_EQ(x.scale().sy, 1.0);
    EXPECT_EQ(x.scale().sz, -1.0);
    EXPECT_EQ(x.rotation(), Tquaternion::identity);

    GEOM_SEED_TRACE();
    geomtest::Random random;
    for (int i = 0; i < 20; ++i) {
        const T4dDblMatrix m =
            diagonal(-random.uniform(0.5, 3), random.uniform(0.5, 3), random.uniform(0.5, 3)) *
            static_cast<T4dDblMatrix>(random.unitQuaternion());
        const Exposed y(m);
        EXPECT_LT(y.scale().sz, 0.0);
        EXPECT_GT(y.scale().sx, 0.0);
        EXPECT_NEAR(static_cast<T4dDblMatrix>(y.rotation()).det3x3(), 1.0, 1e-14);
        EXPECT_TRUE(near(y.formula(), m, 1e-14)) << "case " << i;
    }
}

// A matrix with flattened axes: no NaN, and a right-handed frame completed
// from the usable rows.
TEST(TxformMatrixTest, FlattenedAxesDecomposeSoundly) {
    const T4dDblMatrix r = rotation(0.9, T4dDblVector(2, -1, 2) * (1.0 / 3));
    struct Case {
        const char* name;
        T4dDblMatrix block;
        bool recomposes; // the input is a scale times a rotation
    };
    T4dDblMatrix parallel;
    parallel[0][0] = 1;
    parallel[1][0] = 2;
    parallel[1][1] = 0;
    parallel[2][2] = 0;
    const Case cases[] = {
        {"x flat", diagonal(0, 2, 3) * r, true},
        {"y flat", diagonal(2, 0, 3) * r, true},
        {"z flat", diagonal(2, 3, 0) * r, true},
        {"y tiny", diagonal(2, 1e-10, 3) * r, true},
        {"x and z flat", diagonal(0, 2, 0) * r, true},
        {"all flat", diagonal(0, 0, 0), true},
        {"parallel rows", parallel, false},
        {"mirrored, z flat", diagonal(2, -3, 0) * r, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T4dDblMatrix m = c.block;
        m[3][0] = 4;
        m[3][1] = -5;
        m[3][2] = 6;
        const Exposed x(m);
        const T4dDblMatrix rq = x.rotation();
        EXPECT_TRUE(near(rq * rq.transpose(), T4dDblMatrix::identity, 1e-15)) << "orthonormal";
        EXPECT_NEAR(rq.det3x3(), 1.0, 1e-15) << "right-handed";
        for (int i = 0; i < 3; ++i) {
            const T4dDblVector row(m[i][0], m[i][1], m[i][2]);
            const double len = row.length();
            if (!c.recomposes)
                continue;
            EXPECT_NEAR(std::fabs(factor(x.scale(), i)), len, 1e-15) << "measured factor";
            if (len > 1e-9) {
                EXPECT_TRUE(near(T4dDblVector(rq[i][0], rq[i][1], rq[i][2]) * factor(x.scale(), i),
                                 row, 1e-15))
                    << "usable row " << i;
            }
        }
        EXPECT_TRUE(allFinite(x.inverse()));
        EXPECT_TRUE(std::isfinite(x.translation().length()));
        EXPECT_TRUE(inverseHolds(x, 1e-11));
        if (c.recomposes) {
            EXPECT_TRUE(near(x.formula(), m, 3e-4 * magnitude(m)))
                << "flattened factors act as 1e-4";
        }
    }
}

TEST(TxformMatrixTest, LargeScaleInvertsExactly) {
    // s = (2e5, 1, 1), no scale pivot: the rotate pivot reads back and the
    // inverse is F⁻¹ (a reciprocal kept away from zero would make it 1e-4).
    Exposed x(diagonal(2e5, 1, 1));
    x.setRotatePivotPoint(T4dDblPoint(1, 2, 3, 1));
    EXPECT_TRUE(near(T4dDblVector(x.rotatePivotPoint()), T4dDblVector(1, 2, 3), 1e-15));
    EXPECT_TRUE(inverseHolds(x, 1e-10));
    x += T4dDblVector(1, 1, 1);
    EXPECT_TRUE(near(x.translation(), T4dDblVector(1, 1, 1), 1e-15));
    EXPECT_TRUE(inverseHolds(x, 1e-10));
    // Tscale's own inverse keeps its documented rule.
    EXPECT_EQ(x.scale().inverse().sx, 1e-4);
}

TEST(TxformMatrixTest, TranslationWithoutPivotsIsWhatWasSet) {
    Exposed x(diagonal(2, 3, 4) * static_cast<T4dDblMatrix>(rotation(1.1, {0, 0.6, 0.8})));
    x = T4dDblVector(1, 2, 3);
    EXPECT_EQ(x.changed(), 1);
    EXPECT_TRUE(near(x.translation(), T4dDblVector(1, 2, 3), 1e-15));
    x += T4dDblVector(0.5, 0.25, -1);
    EXPECT_TRUE(near(x.translation(), T4dDblVector(1.5, 2.25, 2), 1e-15));
}

// Random components and non-zero pivots; after every operation the inverse is
// the chain and F⁻¹, and F moves as the operation says.
TEST(TxformMatrixTest, PivotPropertiesOverRandomComponents) {
    GEOM_SEED_TRACE();
    geomtest::Random random;
    auto vector = [&random](double r) {
        return T4dDblVector(random.uniform(-r, r), random.uniform(-r, r), random.uniform(-r, r));
    };
    auto randomFactor = [&random]() {
        const double f = random.uniform(0.5, 3);
        return random.uniform(0, 1) < 0.2 ? -f : f;
    };
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        const Tscale s0(randomFactor(), randomFactor(), randomFactor());
        const T4dDblMatrix m =
            scaleMatrix(s0) * static_cast<T4dDblMatrix>(random.unitQuaternion()) * shift(vector(5));
        Exposed x(m);
        EXPECT_TRUE(near(x.formula(), m, 1e-13));

        // Moving a pivot does not move the object; the pivot reads back.
        const T4dDblPoint sp = point(vector(5));
        T4dDblMatrix f = x.formula();
        x.setScalePivotPoint(sp);
        EXPECT_EQ(x.changed(), 1);
        EXPECT_EQ(x.scalePivotPoint(), sp);
        EXPECT_TRUE(near(x.formula(), f, 1e-12));
        EXPECT_TRUE(inverseHolds(x, 1e-12));

        const T4dDblPoint rp = point(vector(5));
        f = x.formula();
        x.setRotatePivotPoint(rp);
        EXPECT_TRUE(near(T4dDblVector(x.rotatePivotPoint()), T4dDblVector(rp), 1e-13));
        EXPECT_TRUE(near(x.formula(), f, 1e-12));
        EXPECT_TRUE(inverseHolds(x, 1e-12));

        // An added rotation turns about the rotate pivot: p·F stays, and F
        // becomes T(-p) · S · R(r) · S⁻¹ · T(p) · F.
        const TunitQuaternion r = random.unitQuaternion();
        f = x.formula();
        const T4dDblMatrix sm = scaleMatrix(x.scale());
        x += r;
        EXPECT_TRUE(
            near(through(T4dDblVector(rp), x.formula()), through(T4dDblVector(rp), f), 1e-12));
        EXPECT_TRUE(near(x.formula(),
                         shift(-T4dDblVector(rp)) * sm * static_cast<T4dDblMatrix>(r) *
                             sm.inverse() * shift(T4dDblVector(rp)) * f,
                         1e-11));
        EXPECT_TRUE(inverseHolds(x, 1e-12));

        // An added scale acts about the scale pivot: F becomes T(-p)·K·T(p)·F.
        const Tscale k(randomFactor(), randomFactor(), randomFactor());
        f = x.formula();
        x += k;
        EXPECT_TRUE(near(x.formula(),
                         shift(-T4dDblVector(sp)) * scaleMatrix(k) * shift(T4dDblVector(sp)) * f,
                         1e-11));
        EXPECT_TRUE(inverseHolds(x, 1e-11));

        // Translations: += moves F's translation row by v · L, = sets it to it.
        const T4dDblVector v = vector(3);
        f = x.formula();
        x += v;
        EXPECT_TRUE(near(translationRow(x.formula()), translationRow(f) + v * f, 1e-11));
        x = v;
        EXPECT_TRUE(near(translationRow(x.formula()), v * f, 1e-11));
        EXPECT_TRUE(inverseHolds(x, 1e-11));

        // Assigned rotation and scale reset their compensations.
        x = random.unitQuaternion();
        EXPECT_TRUE(x.compensationsReset(true));
        EXPECT_TRUE(inverseHolds(x, 1e-11));
        x = Tscale(randomFactor(), randomFactor(), randomFactor());
        EXPECT_TRUE(x.compensationsReset(false));
        EXPECT_TRUE(inverseHolds(x, 1e-11));
        EXPECT_EQ(x.changed(), 1);
        EXPECT_TRUE(near(x.composedMatrix(), x.formula(), 0.0));
    }
}

} // namespace
