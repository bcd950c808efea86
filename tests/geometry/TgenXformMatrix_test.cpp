// TgenXformMatrix_test.cpp - the matrix builder and the scale triple.
#include <cmath>
#include <type_traits>

#include "geom_test_support.h"

namespace {

using geomtest::near;

// The equal sizes mean TgenXformMatrix adds no data to T4dDblMatrix, so the casts to T4dDblMatrix&
// below see the whole object.
static_assert(sizeof(TgenXformMatrix) == sizeof(T4dDblMatrix), "the matrix and nothing else");
static_assert(std::is_base_of<T4dDblMatrix, TgenXformMatrix>::value, "usable as a T4dDblMatrix");
// Tscale has a virtual destructor, so it is not a plain trivially destructible value.
static_assert(std::has_virtual_destructor<Tscale>::value, "the scale's one virtual operation");

// Takes v by value, transforms its array in place through the one-array transformVector and
// returns the copy, so the caller's vector is unchanged.
T4dDblVector apply(const TgenXformMatrix& m, T4dDblVector v) {
    m.transformVector(v.array());
    return v;
}

// A general matrix with a translation and a non-trivial column 3.
TgenXformMatrix randomStart(geomtest::Random& random) {
    // Every element is drawn from [-2, 2), row 3 and column 3 included, so the builders are
    // checked against a start that is not affine.
    return TgenXformMatrix(random.matrix(-2, 2));
}

// Checks the composition order: each builder call acts on a point before the transforms already in
// the matrix.
TEST(TgenXformMatrixTest, NewestOperationActsFirst) {
    const TgenXformMatrix fresh;
    EXPECT_EQ(apply(fresh, {1, 2, 3}), T4dDblVector(1, 2, 3));

    TgenXformMatrix m;
    Tangle quarter(90L);
    m.translate(10, 0, 0);
    // Trace: the rotation added last acts first, turning (1, 0, 0) to (0, 1, 0), and the older
    // translation then gives (10, 1, 0); the other order would give (0, 11, 0).
    m.rotatez(quarter);
    EXPECT_TRUE(near(apply(m, {1, 0, 0}), T4dDblVector(10, 1, 0), 1e-15));

    TgenXformMatrix n;
    n.scale(2);
    // Here the translation acts first, taking (0, 0, 0) to (1, 1, 1), and the scale then doubles
    // it to (2, 2, 2); scaling first would give (1, 1, 1).
    n.translate(1, 1, 1);
    EXPECT_EQ(apply(n, {0, 0, 0}), T4dDblVector(2, 2, 2));

    // multiplyBy puts its factor in front, like every builder.
    GEOM_SEED_TRACE();
    geomtest::Random random;
    const T4dDblMatrix e = random.matrix(-1, 1);
    TgenXformMatrix g = randomStart(random);
    const T4dDblMatrix before = g;
    g.multiplyBy(e);
    // Points are multiplied as rows against the translation row, so in e * before the factor e
    // reaches a point first, the same newest-first order as the builders above.
    EXPECT_EQ(static_cast<const T4dDblMatrix&>(g), e * before);
}

TEST(TgenXformMatrixTest, AxisRotationsTurnLikeTheVectorRotations) {
    GEOM_SEED_TRACE();
    geomtest::Random random;
    struct Case {
        const char* name;
        // Member pointers let one loop body drive each axis; both rotate forms take a non-const
        // Tangle&, so every angle is an lvalue.
        void (TgenXformMatrix::*rotate)(Tangle&);
        T4dDblVector& (T4dDblVector::*vectorRotate)(Tangle&);
        T4dDblVector from, quarterTo;
    };
    // Each quarter turn maps one axis onto the next in cyclic order: y to z about x, z to x about
    // y, and x to y about z.
    const Case cases[] = {
        {"x", &TgenXformMatrix::rotatex, &T4dDblVector::rotateItX, {0, 1, 0}, {0, 0, 1}},
        {"y", &TgenXformMatrix::rotatey, &T4dDblVector::rotateItY, {0, 0, 1}, {1, 0, 0}},
        {"z", &TgenXformMatrix::rotatez, &T4dDblVector::rotateItZ, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TgenXformMatrix m;
        Tangle quarter(90L);
        (m.*c.rotate)(quarter);
        EXPECT_EQ(apply(m, c.from), c.quarterTo) << "exact table cosine and sine";

        // For an arbitrary angle, the matrix result is compared with the same turn made by the
        // vector's own rotateIt method, within 1e-14.
        Tangle a(random.uniform(-200, 200));
        const T4dDblVector v(random.uniform(-3, 3), random.uniform(-3, 3), random.uniform(-3, 3));
        TgenXformMatrix r;
        (r.*c.rotate)(a);
        T4dDblVector expected = v;
        (expected.*c.vectorRotate)(a);
        EXPECT_TRUE(near(apply(r, v), expected, 1e-14));
    }
}

TEST(TgenXformMatrixTest, RotateAxisUsesTheAxisAsGiven) {
    GEOM_SEED_TRACE();
    geomtest::Random random;
    // The non-unit axis (1, 2, 3) and the zero axis go unchanged to both rotateAxis and
    // setToAxisRotate, and the tolerance 0 demands the same bits, so rotateAxis adds no
    // normalising of its own.
    const double axes[][3] = {{0, 0, 1}, {0.6, 0, 0.8}, {1, 2, 3}, {0, 0, 0}};
    for (const auto& axis : axes) {
        const double angle = random.uniform(-3, 3);
        Tangle a;
        a.radians(angle);
        TgenXformMatrix m;
        // m starts as the identity, so the product is the rotation matrix itself.
        m.rotateAxis(axis, a);
        T4dDblMatrix expected;
        expected.setToAxisRotate(T4dDblVector(axis[0], axis[1], axis[2]), angle);
        EXPECT_TRUE(near(m, expected, 0.0)) << axis[0] << " " << axis[1] << " " << axis[2];
    }
    // About z it is rotatez; put in front of what is there.
    Tangle a(37.0);
    TgenXformMatrix byAxis = randomStart(random), byZ = byAxis;
    const double z[3] = {0, 0, 1};
    byAxis.rotateAxis(z, a);
    byZ.rotatez(a);
    // Agreement to 1e-15 on a general start shows that rotateAxis, like rotatez, puts its factor
    // in front.
    EXPECT_TRUE(near(byAxis, byZ, 1e-15));
    // No special case for a zero angle: cosine 1 and sine 0 through the formula.
    Tangle zero;
    TgenXformMatrix same = randomStart(random);
    const T4dDblMatrix before = same;
    same.rotateAxis(z, zero);
    // Tolerance 0: a zero angle must leave the random start bit-identical.
    EXPECT_TRUE(near(same, before, 0.0));
}

TEST(TgenXformMatrixTest, TranslateAndScaleAreTheProductsInFront) {
    GEOM_SEED_TRACE();
    geomtest::Random random;
    // Twenty random starts and vectors; each component lies in [-5, 5), so negative and near-zero
    // factors occur.
    for (int i = 0; i < 20; ++i) {
        const TgenXformMatrix start = randomStart(random);
        const double v[3] = {random.uniform(-5, 5), random.uniform(-5, 5), random.uniform(-5, 5)};

        TgenXformMatrix t = start, t3 = start;
        t.translate(v);
        t3.translate(v[0], v[1], v[2]);
        EXPECT_EQ(static_cast<T4dDblMatrix&>(t),
                  T4dDblMatrix(T4dDblVector(v[0], v[1], v[2])) * start);
        EXPECT_EQ(static_cast<T4dDblMatrix&>(t3), static_cast<T4dDblMatrix&>(t));

        const T4dDblMatrix s = geomtest::diagonal(v[0], v[1], v[2]);
        TgenXformMatrix k = start, k3 = start, k1 = start;
        k.scale(v);
        k3.scale(v[0], v[1], v[2]);
        EXPECT_EQ(static_cast<T4dDblMatrix&>(k), s * start);
        EXPECT_EQ(static_cast<T4dDblMatrix&>(k3), static_cast<T4dDblMatrix&>(k));
        // The one-argument scale applies the same factor on all three axes.
        k1.scale(v[0]);
        EXPECT_EQ(static_cast<T4dDblMatrix&>(k1), geomtest::diagonal(v[0], v[0], v[0]) * start);
    }
    // A zero factor is used as given.
    TgenXformMatrix flat;
    // Unlike Tscale below, which lifts small factors to 1e-4, the builder keeps the 0, so y is
    // flattened.
    flat.scale(1, 0, 1);
    EXPECT_EQ(apply(flat, {3, 4, 5}), T4dDblVector(3, 0, 5));
}

TEST(TgenXformMatrixTest, AlignVectorWithZAxisAndBack) {
    GEOM_SEED_TRACE();
    geomtest::Random random;
    struct Case {
        const char* name;
        T4dDblVector v;
    };
    // The cases cover both signs of y, -z (the direction opposite the target) and lengths other
    // than 1, so the length must end up on the z axis.
    const Case cases[] = {
        {"x", {1, 0, 0}},   {"+y", {0, 2, 0}},    {"-y", {0, -3, 0}},
        {"-z", {0, 0, -1}}, {"mixed", {0, 3, 4}}, {"random", random.unitVector() * 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double len = c.v.length();
        TgenXformMatrix toZ;
        toZ.alignVectorWithZAxis(c.v.array());
        // The tolerance grows with the length because rounding scales with the size of the result;
        // for length 2.5 it is 3.5e-15.
        EXPECT_TRUE(near(apply(toZ, c.v), T4dDblVector(0, 0, len), 1e-15 * (1 + len)));
        // A 3x3 determinant of 1 means the alignment is a proper rotation with no scale or mirror.
        EXPECT_NEAR(toZ.det3x3(), 1.0, 1e-15);

        TgenXformMatrix fromZ;
        fromZ.alignZAxisWithVector(c.v.array());
        // fromZ sends the unit z axis onto the direction of v, not onto v itself, so v is divided
        // by its length.
        EXPECT_TRUE(near(apply(fromZ, {0, 0, 1}), c.v * (1 / len), 1e-15));
        // toZ * fromZ being the identity shows that the two alignments are each other's inverse.
        EXPECT_TRUE(near(toZ * fromZ, T4dDblMatrix::identity, 1e-15));
    }
    TgenXformMatrix m;
    const double v[3] = {0, 3, 4};
    m.alignZAxisWithVector(v);
    // Worked case: (0, 3, 4) has length 5, so the z axis lands on (0, 0.6, 0.8).
    EXPECT_TRUE(near(apply(m, {0, 0, 1}), T4dDblVector(0, 0.6, 0.8), 1e-16));

    // The zero vector adds nothing, bit for bit.
    const double zero[3] = {0, 0, 0};
    const TgenXformMatrix start = randomStart(random);
    TgenXformMatrix a = start, b = start;
    a.alignVectorWithZAxis(zero);
    b.alignZAxisWithVector(zero);
    EXPECT_TRUE(near(a, start, 0.0));
    EXPECT_TRUE(near(b, start, 0.0));
}

TEST(TgenXformMatrixTest, SetOrientationWritesColumnsOnly) {
    GEOM_SEED_TRACE();
    geomtest::Random random;
    // A unit quaternion converts to an orthonormal rotation, so its rows a, b and c are
    // orthonormal.
    const T4dDblMatrix rotation = random.unitQuaternion();
    const T4dDblVector a(rotation[0][0], rotation[0][1], rotation[0][2]);
    const T4dDblVector b(rotation[1][0], rotation[1][1], rotation[1][2]);
    const T4dDblVector c(rotation[2][0], rotation[2][1], rotation[2][2]);
    const TgenXformMatrix start = randomStart(random);
    TgenXformMatrix m = start;
    // The three vectors become columns 0, 1 and 2 of the upper 3x3 block: m[i][0] = a[i], m[i][1]
    // = b[i] and m[i][2] = c[i].
    m.setOrientation(a.array(), b.array(), c.array());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m[i][0], a[i]);
        EXPECT_EQ(m[i][1], b[i]);
        EXPECT_EQ(m[i][2], c[i]);
        EXPECT_EQ(m[i][3], start[i][3]) << "column 3 stays";
    }
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(m[3][j], start[3][j]) << "row 3 stays";

    TgenXformMatrix o;
    o.setOrientation(a.array(), b.array(), c.array());
    // With orthonormal columns, a times the matrix gives (a·a, a·b, a·c) = (1, 0, 0); likewise b
    // and c reach y and z.
    EXPECT_TRUE(near(apply(o, a), T4dDblVector(1, 0, 0), 1e-15));
    EXPECT_TRUE(near(apply(o, b), T4dDblVector(0, 1, 0), 1e-15));
    EXPECT_TRUE(near(apply(o, c), T4dDblVector(0, 0, 1), 1e-15));
}

TEST(TgenXformMatrixTest, PointsAndVectorsThroughATranslation) {
    TgenXformMatrix m;
    m.translate(10, 20, 30);

    // The fourth entry is the weight; with weight 0 the translation row adds nothing, so (1, 1, 1)
    // stays.
    const double point[4] = {1, 1, 1, 0};
    double out[3];
    m.transformPoint(point, out);
    EXPECT_EQ(T4dDblVector(out[0], out[1], out[2]), T4dDblVector(1, 1, 1)) << "weight 0: not moved";
    const double vector[3] = {1, 1, 1};
    // The three-array input is treated as having weight 1, so the translation is added: (11, 21,
    // 31).
    m.transformVector(vector, out);
    EXPECT_EQ(T4dDblVector(out[0], out[1], out[2]), T4dDblVector(11, 21, 31));

    // The weight multiplies the translation row and is not divided out.
    double weighted[4] = {1, 1, 1, 2};
    // Trace with weight 2: x = 1 + 2 * 10 = 21, y = 1 + 2 * 20 = 41, z = 1 + 2 * 30 = 61, and the
    // weight stays 2.
    m.transformPoint(weighted);
    EXPECT_EQ(T4dDblPoint(weighted[0], weighted[1], weighted[2], weighted[3]),
              T4dDblPoint(21, 41, 61, 2));

    // In-place forms give what the two-array forms give.
    GEOM_SEED_TRACE();
    geomtest::Random random;
    const TgenXformMatrix g = randomStart(random);
    double v[4] = {random.uniform(-3, 3), random.uniform(-3, 3), random.uniform(-3, 3), 0.5};
    double twoArray[3];
    g.transformPoint(v, twoArray);
    double inPlace[4] = {v[0], v[1], v[2], v[3]};
    g.transformPoint(inPlace);
    // The in-place weight keeps its input value v[3] even though g has a non-trivial column 3, so
    // the in-place transformPoint does not rewrite the weight.
    EXPECT_EQ(T4dDblPoint(inPlace[0], inPlace[1], inPlace[2], inPlace[3]),
              T4dDblPoint(twoArray[0], twoArray[1], twoArray[2], v[3]));
    g.transformVector(v, twoArray);
    // The two-array call left v unchanged, so the in-place call sees the same input.
    g.transformVector(v);
    EXPECT_EQ(T4dDblVector(v[0], v[1], v[2]), T4dDblVector(twoArray[0], twoArray[1], twoArray[2]));
}

// ---- Tscale -----------------------------------------------------------------

T4dDblVector factors(const Tscale& s) {
    // sx, sy and sz are public fields and are read directly.
    return T4dDblVector(s.sx, s.sy, s.sz);
}

TEST(TscaleTest, FactorsAreKeptAwayFromZero) {
    struct Case {
        double in;
        double kept;
    };
    // Any factor whose magnitude is below 1e-4 becomes +1e-4 whatever its sign, -0.0 and -1e-300
    // included; factors of magnitude 1e-4 or more keep their sign and value.
    const Case cases[] = {
        {0.0, 1e-4},    {-0.0, 1e-4}, {-0.00005, 1e-4}, {0.99e-4, 1e-4}, {1e-4, 1e-4},
        {-1e-4, -1e-4}, {-2.0, -2.0}, {2e5, 2e5},       {-1e-300, 1e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // The constructor, set(x, y, z) and set(s) all apply the same limit; set returns the
        // Tscale, so its factors can be read at once.
        EXPECT_EQ(factors(Tscale(c.in, 1, c.in)), T4dDblVector(c.kept, 1, c.kept));
        Tscale s;
        EXPECT_EQ(factors(s.set(1, c.in, 1)), T4dDblVector(1, c.kept, 1));
        EXPECT_EQ(factors(s.set(c.in)), T4dDblVector(c.kept, c.kept, c.kept));
        // Written directly, the factor is kept away again by the conversion.
        Tscale raw;
        raw.sz = c.in;
        // Conversion to T4dDblMatrix applies the limit again, so a raw 0 written to sz still
        // appears as 1e-4 in m[2][2].
        const T4dDblMatrix m = raw;
        EXPECT_EQ(m[2][2], c.kept);
    }
    EXPECT_EQ(factors(Tscale()), T4dDblVector(1, 1, 1));
    EXPECT_EQ(factors(Tscale::identity), T4dDblVector(1, 1, 1));
    const T4dDblMatrix m = Tscale(2, 3, 4);
    EXPECT_EQ(m, geomtest::diagonal(2, 3, 4));
}

TEST(TscaleTest, InverseKeepsAwayAfterwardsInvertItDoesNot) {
    struct Case {
        double in;
        double inverse;
        double invertIt;
    };
    // inverse limits both the factor it divides by and the quotient: 1 / 2e5 = 5e-6 is lifted to
    // 1e-4, and -5e-6 becomes +1e-4. invertIt limits only the factor, so it returns 5e-6 and
    // -5e-6. A raw 0 becomes 1e-4 first, so both methods give 1e4.
    const Case cases[] = {
        {2e5, 1e-4, 5e-6}, {-2e5, 1e-4, -5e-6}, {4, 0.25, 0.25},
        {0, 1e4, 1e4},     {1e4, 1e-4, 1e-4},   {-0.5, -2, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        Tscale s(c.in, 1, 2);
        s.sx = c.in; // also a raw 0, as invertIt or a direct write may leave
        // inverse leaves s unchanged: invertIt on the next line still sees c.in, as its different
        // results for ±2e5 show.
        EXPECT_EQ(factors(s.inverse()), T4dDblVector(c.inverse, 1, 0.5));
        EXPECT_EQ(factors(s.invertIt()), T4dDblVector(c.invertIt, 1, 0.5));
    }
}

TEST(TscaleTest, EquivalentAndProportional) {
    struct Case {
        Tscale a, b;
        double tol;
        int equivalent;
    };
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1 + 5e-5}, 0.0, 1}, // tol 0 counts as 1e-4
        {{1, 1, 1}, {1, 1, 1 + 2e-4}, 0.0, 0},
        {{1, 1, 1}, {1, 1.01, 1}, 0.02, 1},
        {{1, 1, 1}, {1, 1.01, 1}, 0.005, 0},
        {{1, 1, 1}, {1, 1, 1}, -1.0, 0}, // a negative tolerance outside the band stays
        {{-2, 1, 1}, {2, 1, 1}, 4.0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a.equivalent(c.b, c.tol), c.equivalent) << c.b.sy << " " << c.tol;

    // A spread of 1e-10 among the factors still counts as proportional, a 1e-3 difference in any
    // position does not, and three equal negative factors count.
    EXPECT_EQ(Tscale(2, 2, 2 + 1e-10).proportionalScale(), 1);
    EXPECT_EQ(Tscale(2, 2, 2.001).proportionalScale(), 0);
    EXPECT_EQ(Tscale(2, 2.001, 2).proportionalScale(), 0);
    EXPECT_EQ(Tscale(2.001, 2, 2).proportionalScale(), 0);
    EXPECT_EQ(Tscale(-1, -1, -1).proportionalScale(), 1);
}

} // namespace
