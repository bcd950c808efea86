// T4dDblMatrix_test.cpp - products, inversion, rotation, comparison,
// conversion and printing of the four-by-four matrix.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>

#include "geom_test_support.h"
#include "karvo_test.h"

using geomtest::allFinite;
using geomtest::near;

namespace {

// Lets the tests copy matrices by value and compare them freely, with no hidden members beyond the
// sixteen entries.
static_assert(std::is_trivially_copyable<T4dDblMatrix>::value, "T4dDblMatrix is a plain value");
static_assert(sizeof(T4dDblMatrix) == 16 * sizeof(double), "sixteen doubles and nothing else");

// Relies on setFromDouble returning the filled matrix, which is then returned by value.
T4dDblMatrix fromRows(const double (&rows)[4][4]) {
    T4dDblMatrix m;
    return m.setFromDouble(rows);
}

// Converts the vector to a matrix. The tests below treat the result as a translation by (x, y, z)
// and expect its inverse to be exactly translation(-x, -y, -z).
T4dDblMatrix translation(double x, double y, double z) {
    return T4dDblVector(x, y, z);
}

// Starts from the default identity, so only the three upper diagonal entries change and entry (3,
// 3) stays 1.
T4dDblMatrix scaling(double s) {
    T4dDblMatrix m;
    m[0][0] = m[1][1] = m[2][2] = s;
    return m;
}

TEST(T4dDblMatrixTest, DefaultIsIdentity) {
    const T4dDblMatrix m;
    EXPECT_EQ(m, T4dDblMatrix::identity);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(m(static_cast<short>(r), static_cast<short>(c)), r == c ? 1.0 : 0.0);
    T4dDblMatrix n = scaling(3);
    // setToIdentity overwrites a matrix that held a scaling and returns it for comparison.
    EXPECT_EQ(n.setToIdentity(), T4dDblMatrix::identity);
}

TEST(T4dDblMatrixTest, LeftFactorActsFirst) {
    // Translate then scale: (1, 0, 0) -> (2, 0, 0) -> (4, 0, 0).
    const T4dDblMatrix ts = translation(1, 0, 0) * scaling(2);
    // Points are row vectors multiplied on the left, so the left factor acts first. Reversed, (1,
    // 0, 0) is scaled to (2, 0, 0) and then moved to (3, 0, 0).
    EXPECT_EQ(T3dDblPoint(1, 0, 0) * ts, T3dDblPoint(4, 0, 0));
    EXPECT_EQ(T3dDblPoint(1, 0, 0) * (scaling(2) * translation(1, 0, 0)), T3dDblPoint(3, 0, 0));

    // postmultBy and *= append their argument on the right, and premultBy puts it on the left; all
    // three must equal the same translate-then-scale product.
    T4dDblMatrix post = translation(1, 0, 0);
    post.postmultBy(scaling(2));
    EXPECT_EQ(post, ts);
    T4dDblMatrix times = translation(1, 0, 0);
    times *= scaling(2);
    EXPECT_EQ(times, ts);
    T4dDblMatrix pre = scaling(2);
    pre.premultBy(translation(1, 0, 0));
    EXPECT_EQ(pre, ts);
}

TEST(T4dDblMatrixTest, ProductIsSafeWhenTheTargetIsAFactor) {
    const T4dDblMatrix a = fromRows({{1, 2, 0, 1}, {0, 1, 3, 0}, {2, 0, 1, 1}, {1, 1, 1, 1}});
    const T4dDblMatrix b = fromRows({{0, 1, 1, 2}, {3, 0, 1, 0}, {1, 2, 0, 1}, {0, 0, 1, 1}});
    T4dDblMatrix ab, aa;
    // The reference products use the plain triple loop. The entries are small integers, so every
    // sum is exact and EXPECT_EQ can compare bit for bit.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            ab[i][j] = aa[i][j] = 0;
            for (int k = 0; k < 4; ++k) {
                ab[i][j] += a[i][k] * b[k][j];
                aa[i][j] += a[i][k] * a[k][j];
            }
        }
    EXPECT_EQ(a * b, ab);
    T4dDblMatrix m = a;
    // setToProduct must give the true product even when the target is also a factor; writing
    // entries of the target before reading all of them would corrupt the rest.
    EXPECT_EQ(m.setToProduct(m, m), aa) << "target is both factors";
    m = a;
    EXPECT_EQ(m.setToProduct(m, b), ab) << "target is the left factor";
    m = b;
    EXPECT_EQ(m.setToProduct(a, m), ab) << "target is the right factor";
}

TEST(T4dDblMatrixTest, Inversion) {
    struct Case {
        const char* name;
        T4dDblMatrix m;
    };
    // The cases drive the pivot choice: a zero at (0, 0) needs a row exchange, the anti-diagonal
    // needs a search in every column, and the tie case has 1 and -1 of equal size in column 0.
    const Case cases[] = {
        {"translation", translation(1, 2, 3)},
        {"zero in (0,0): row exchange",
         fromRows({{0, 1, 0, 0}, {2, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})},
        {"every column pivots", fromRows({{0, 0, 0, 1}, {0, 0, 2, 0}, {0, 3, 0, 0}, {4, 0, 0, 0}})},
        {"general", fromRows({{2, -1, 0, 0.5}, {1, 3, 1, 0}, {0, 1, 4, 1}, {1, 0, 2, 5}})},
        {"tie in the pivot column",
         fromRows({{1, 2, 0, 0}, {-1, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const T4dDblMatrix inv = c.m.inverse();
        EXPECT_TRUE(near(c.m * inv, T4dDblMatrix::identity, 1e-15));
        EXPECT_TRUE(near(inv * c.m, T4dDblMatrix::identity, 1e-15));
        T4dDblMatrix in = c.m;
        // invertIt works in place, returns the matrix itself and must give exactly the same bits
        // as inverse().
        EXPECT_EQ(&in.invertIt(), &in);
        EXPECT_EQ(in, inv);
    }
    const T4dDblMatrix t = translation(1, 2, 3).inverse();
    EXPECT_EQ(t, translation(-1, -2, -3)) << "exact";
    const T4dDblMatrix swap =
        fromRows({{0, 1, 0, 0}, {2, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}).inverse();
    // Rows (0, 1) and (2, 0) invert to (0, 0.5) and (1, 0); every value is exact, so equality can
    // be bitwise.
    EXPECT_EQ(swap, fromRows({{0, 0.5, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}));
}

TEST(T4dDblMatrixTest, SingularInversesAreNonFinite) {
    // A singular matrix raises no error; the test asks only that some entry of the result is not
    // finite. In rankThree, row 1 is twice row 0.
    const T4dDblMatrix zero = fromRows({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    const T4dDblMatrix a = zero.inverse();
    EXPECT_FALSE(allFinite(a));
    const T4dDblMatrix rankThree =
        fromRows({{1, 2, 3, 0}, {2, 4, 6, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}});
    EXPECT_FALSE(allFinite(rankThree.inverse()));
    // With a tolerance of 0, equal finite matrices are still equivalent, but a matrix holding a
    // non-finite entry fails even against itself, since comparisons with NaN are false.
    EXPECT_EQ(zero.equivalent(zero, 0.0), 1);
    EXPECT_EQ(a.equivalent(a, 1e300), 0) << "a non-finite matrix is never equivalent";
}

TEST(T4dDblMatrixTest, RandomInverseRoundTrip) {
    GEOM_SEED_TRACE();
    geomtest::Random random;
    for (int i = 0; i < 100; ++i) {
        T4dDblMatrix m = random.matrix(-1, 1);
        for (int d = 0; d < 4; ++d)
            m[d][d] += 3.0; // diagonally dominant, so well conditioned
        EXPECT_TRUE(near(m * m.inverse(), T4dDblMatrix::identity, 1e-14)) << "case " << i;
        const T4dDblMatrix a = random.affine();
        // Affine matrices from the generator get a looser bound (1e-13) than the shifted random
        // ones.
        EXPECT_TRUE(near(a.inverse() * a, T4dDblMatrix::identity, 1e-13)) << "case " << i;
    }
}

TEST(T4dDblMatrixTest, Transpose) {
    const T4dDblMatrix m =
        fromRows({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}});
    const T4dDblMatrix t = m.transpose();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(t[r][c], m[c][r]);
    T4dDblMatrix n = m;
    // transposeIt returns the matrix for chaining, and transposing twice must restore it bit for
    // bit.
    EXPECT_EQ(n.transposeIt().transposeIt(), m);
}

TEST(T4dDblMatrixTest, AxisRotation) {
    const double halfPi = std::acos(0.0);
    T4dDblMatrix r;
    // Row 0 is the image of the x axis: a quarter turn about z maps x to (0, 1, 0). The 1e-16
    // bound absorbs cos(pi/2), about 6.1e-17.
    r.setToAxisRotate(T4dDblVector(0, 0, 1), halfPi);
    EXPECT_TRUE(
        near(r, fromRows({{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}), 1e-16));
    // Right-handed about each axis: x towards y about z, y towards z about x,
    // z towards x about y.
    EXPECT_TRUE(near(T4dDblVector(0, 1, 0) * r.setToAxisRotate(T4dDblVector(1, 0, 0), halfPi),
                     T4dDblVector(0, 0, 1), 1e-16));
    EXPECT_TRUE(near(T4dDblVector(0, 0, 1) * r.setToAxisRotate(T4dDblVector(0, 1, 0), halfPi),
                     T4dDblVector(1, 0, 0), 1e-16));

    r = scaling(5);
    // setToAxisRotate replaces the whole matrix, including the earlier scaling; with angle 0 and
    // the unit axis (0.6, 0, 0.8) it must give the identity exactly.
    EXPECT_EQ(r.setToAxisRotate(T4dDblVector(0.6, 0, 0.8), 0.0), T4dDblMatrix::identity);
    const T4dDblMatrix before = translation(1, 2, 3) * scaling(0.1);
    T4dDblMatrix m = before;
    EXPECT_EQ(m.axisRotateIt(T4dDblVector(1, 0, 0), 0.0), before) << "bit for bit";

    // The rotation goes in front: a point is rotated, then moved.
    m = translation(10, 0, 0);
    // Traced: (1, 0, 0) turns to (0, 1, 0) and then moves to (10, 1, 0). Had the rotation gone
    // after, the point would move to (11, 0, 0) and turn to (0, 11, 0).
    m.axisRotateIt(T4dDblVector(0, 0, 1), halfPi);
    EXPECT_TRUE(near(T4dDblVector(T3dDblPoint(1, 0, 0) * m), T4dDblVector(10, 1, 0), 1e-15));
}

TEST(T4dDblMatrixTest, Determinant) {
    EXPECT_EQ(T4dDblMatrix::identity.det3x3(), 1.0);
    // Row 3 and column 3 do not count.
    const T4dDblMatrix m = fromRows({{2, 0, 1, 9}, {1, 3, 2, 9}, {1, 1, 1, 9}, {9, 9, 9, 9}});
    // Expansion along row 0 of the upper 3 x 3 block [2 0 1; 1 3 2; 1 1 1] gives 2 - 0 - 2 = 0.
    // The nines would show any use of row or column 3.
    EXPECT_EQ(m.det3x3(), 2.0 * (3 - 2) - 0.0 + 1.0 * (1 - 3));
    // Only the three scaled diagonal entries count: 2 * 2 * 2 = 8. The final 1 plays no part.
    EXPECT_EQ(scaling(2).det3x3(), 8.0);
}

TEST(T4dDblMatrixTest, EquivalentAndEquality) {
    const T4dDblMatrix a = translation(1, 2, 3);
    T4dDblMatrix b = a;
    b[2][1] += 0.5;
    // Entry (2, 1) of the translation is 0, so it becomes exactly 0.5; the test shows that a
    // difference equal to the tolerance passes and the next larger one fails.
    EXPECT_EQ(a.equivalent(b, 0.5), 1) << "a difference equal to tol passes";
    b[2][1] = a[2][1] + 0.5000001;
    EXPECT_EQ(a.equivalent(b, 0.5), 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, translation(1, 2, 3));
    b = a;
    // A NaN in any entry, even the corner (3, 3), defeats equivalence at any tolerance.
    b[3][3] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(a.equivalent(b, 1e300), 0);
}

TEST(T4dDblMatrixTest, ElementAccess) {
    T4dDblMatrix m;
    m[2][3] = 7;
    m(1, 0) = 5;
    const T4dDblMatrix& c = m;
    EXPECT_EQ(c(2, 3), 7.0);
    EXPECT_EQ(c[1][0], 5.0);
    // operator() and operator[] yield references into the same storage, so a write through either
    // is seen through the other.
    EXPECT_EQ(&m[1][0], &m(1, 0)) << "accessors point into the matrix";
}

TEST(T4dDblMatrixTest, FloatAndDoubleArrays) {
    const T4dDblMatrix m =
        fromRows({{0.1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 1e40}});
    float f[4][4];
    m.copyToFloat(f);
    // Narrowing rounds 0.1 to the nearest float, and 1e40 is beyond the float range, so it becomes
    // infinity.
    EXPECT_EQ(f[0][0], 0.1f);
    EXPECT_EQ(f[2][1], 10.0f);
    EXPECT_TRUE(std::isinf(f[3][3])) << "out of float range";
    T4dDblMatrix back;
    back.setFromFloat(f);
    // Widening back is exact, so the result holds the float's value of 0.1 and not the original
    // double.
    EXPECT_EQ(back[0][0], static_cast<double>(0.1f));
    EXPECT_EQ(back[1][2], 7.0);
}

TEST(T4dDblMatrixTest, PrintWritesFourLines) {
    const std::string path = karvo_test::makeTempDir() + "matrix.txt";
    // Binary mode keeps "\n" as a single byte on every platform, so the text can be compared byte
    // for byte.
    std::FILE* file = std::fopen(path.c_str(), "wb"); // no newline translation
    ASSERT_NE(file, nullptr);
    T4dDblMatrix::identity.print(file);
    fromRows({{0.5, -2, 1e-7, 123456789}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}).print(file);
    std::fclose(file);
    const std::string text = karvo_test::readFile(path);
    std::remove(path.c_str());
    // The expected text follows %g formatting: six significant digits, so 123456789 prints as
    // 1.23457e+08 and 1e-7 as 1e-07.
    EXPECT_EQ(text, "1 0 0 0\n0 1 0 0\n0 0 1 0\n0 0 0 1\n"
                    "0.5 -2 1e-07 1.23457e+08\n0 0 0 0\n0 0 0 0\n0 0 0 0\n");
}

} // namespace
