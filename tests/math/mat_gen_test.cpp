// mat_gen_test.cpp - the general matrices: construction, access and views,
// resize, copy semantics, elementwise arithmetic, products, conversions and
// picks.
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "karvo/math/DoubleGenMat.h"
#include "karvo/math/DoubleLowerTriMat.h"
#include "karvo/math/DoubleSymMat.h"
#include "karvo/math/DoubleUpperTriMat.h"
#include "karvo/math/IntGenMat.h"
#include "mat_test_util.h"

namespace {

using mat_test::randomMatrix;
using mat_test::rowsOf;

// ASSERT_EQ stops the check before any element is read when the lengths differ. Elements are then
// compared in order, and the failure message shows i - 1 because v(i++) has already advanced i.
void expectVec(const DoubleVec& v, std::initializer_list<double> expected) {
    ASSERT_EQ(v.length(), expected.size());
    int i = 0;
    for (double x : expected)
        EXPECT_EQ(v(i++), x) << "element " << i - 1;
}

// The vector holds 1..6, and the matrix reads it column-major: element (i, j) is v(i + 2j). So row
// 0 is 1, 3, 5 and (1, 2) is v(5) = 6. The write to v(0) shows up in a(0, 0), so the matrix uses
// v's storage rather than a copy of it.
TEST(DoubleGenMatTest, MatrixOverVectorIsColumnMajorAndShared) {
    DoubleVec v(6, 1.0, 1.0);
    DoubleGenMat a(v, 2, 3);
    expectVec(a.row(0), {1, 3, 5});
    expectVec(a.col(2), {5, 6});
    EXPECT_EQ(a(1, 2), 6.0);
    v(0) = 10.0;
    EXPECT_EQ(a(0, 0), 10.0);

    // The array constructor is also column-major: (1, 0) is values[1] = 2 and (0, 1) is values[2]
    // = 3.
    const double values[] = {1, 2, 3, 4};
    const DoubleGenMat b(values, 2, 2);
    EXPECT_EQ(b(1, 0), 2.0);
    EXPECT_EQ(b.bcval(0, 1), 3.0);
    // The fill constructor must equal a matrix built over a constant 6-element vector of the same
    // shape.
    EXPECT_EQ(DoubleGenMat(2, 3, 0.5), DoubleGenMat(DoubleVec(6, 0.5), 2, 3));
    const DoubleGenMat empty;
    EXPECT_EQ(empty.rows(), 0u);
    EXPECT_EQ(empty.cols(), 0u);
}

TEST(DoubleGenMatTest, StridedElementVectorIsHonoured) {
    DoubleVec v(12, 0.0, 1.0);
    // slice(1, 6, 2) takes six elements from index 1 in steps of 2. So (1, 0) is the slice's
    // element 1, which is 3, and (0, 2) is element 4, which is 9.
    DoubleGenMat a(v.slice(1, 6, 2), 2, 3); // 1 3 5 7 9 11
    EXPECT_EQ(a(1, 0), 3.0);
    EXPECT_EQ(a.val(0, 2), 9.0);
    expectVec(a.row(1), {3, 7, 11});
    // (1, 1) is element 3 of the slice, which sits at 1 + 2 * 3 = 7 in v, so the write lands in
    // v(7).
    a.set(1, 1, -1.0);
    EXPECT_EQ(v(7), -1.0);
    // Over the reversed vector 4, 3, 2, 1, (0, 1) is index 2, which is 2. The diagonal takes
    // indices 0 and 3, giving 4 and 1.
    DoubleGenMat r(reverse(DoubleVec(4, 1.0, 1.0)), 2, 2); // 4 3 2 1
    EXPECT_EQ(r(0, 1), 2.0);
    expectVec(r.diagonal(), {4, 1});
}

TEST(DoubleGenMatTest, ViewsWriteThroughAndConstViewsAreCopies) {
    // rowsOf lists the elements row by row, as the diagonal checks show: diagonal(-1) is (1,0)=4
    // and (2,1)=8. Offsets whose size is at least the matrix's give an empty vector, not an error.
    DoubleGenMat a = rowsOf(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    expectVec(a.diagonal(-1), {4, 8});
    expectVec(a.diagonal(2), {3});
    expectVec(a.diagonal(0), {1, 5, 9});
    EXPECT_EQ(a.diagonal(5).length(), 0u);
    EXPECT_EQ(a.diagonal(-3).length(), 0u);

    // On a non-const matrix, row, col and diagonal views write into the matrix. col(1)(2) is
    // element (2, 1).
    a.col(1)(2) = 80.0;
    EXPECT_EQ(a(2, 1), 80.0);
    a.row(0) = DoubleVec(3, 0.0);
    EXPECT_EQ(a(0, 2), 0.0);
    // bcdiagonal(1)(1) is element (1, 2).
    a.bcdiagonal(1)(1) = 60.0;
    EXPECT_EQ(a(1, 2), 60.0);
    a.bcref(2, 2) = 90.0;
    // bcset returns the value it stored, so (2, 0) becomes 70 and, with 90 at (2, 2), the sum is
    // 160.
    EXPECT_EQ(a.bcset(2, 0, 70.0), 70.0);
    EXPECT_EQ(a(2, 0) + a(2, 2), 160.0);

    const DoubleGenMat& c = a;
    // Through a const reference, col() gives an independent vector, so writing it leaves a(0, 0)
    // at the 0 set by the row assignment above.
    DoubleVec copied = c.col(0);
    copied(0) = 123.0;
    EXPECT_EQ(a(0, 0), 0.0);

    // Shapes that are not square: the diagonals stop at the shorter side.
    DoubleGenMat wide = rowsOf(2, 4, {1, 2, 3, 4, 5, 6, 7, 8});
    // In the 2 x 4 matrix, diagonal(1) is (0,1)=2 and (1,2)=7, diagonal(-1) is (1,0)=5, and
    // diagonal(3) is (0,3)=4.
    expectVec(wide.diagonal(1), {2, 7});
    expectVec(wide.diagonal(-1), {5});
    expectVec(wide.diagonal(3), {4});
}

TEST(DoubleGenMatTest, ResizeKeepsTheTopLeftBlock) {
    struct Case {
        unsigned m, n;
    };
    // The cases grow, shrink, keep each side, and also empty the matrix entirely.
    const Case cases[] = {{3, 3}, {2, 3}, {1, 1}, {3, 1}, {1, 3}, {0, 0}, {2, 1}, {4, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m << "x" << c.n);
        const DoubleGenMat original = rowsOf(2, 2, {1, 2, 3, 4});
        // Each case resizes a fresh deep copy, so one case's resize cannot affect the next.
        DoubleGenMat a = original.copy();
        a.resize(c.m, c.n);
        ASSERT_EQ(a.rows(), c.m);
        ASSERT_EQ(a.cols(), c.n);
        for (unsigned i = 0; i < c.m; ++i) {
            for (unsigned j = 0; j < c.n; ++j) {
                // Positions inside the old 2 x 2 keep their values; every new position must read
                // 0.
                const double expected = i < 2 && j < 2 ? original(int(i), int(j)) : 0.0;
                EXPECT_EQ(a(int(i), int(j)), expected) << i << "," << j;
            }
        }
    }
    // (1 2; 3 4) -> 3 x 3 as in the documentation, and over a strided view.
    DoubleVec v(8, 0.0, 1.0);
    // The slice holds 0, 2, 4, 6, laid out column-major as (0 4; 2 6). Resizing to 3 x 2 appends a
    // zero row and gives s new storage, so v is not written.
    DoubleGenMat s(v.slice(0, 4, 2), 2, 2); // 0 4 / 2 6
    s.resize(3, 2);
    EXPECT_EQ(s, rowsOf(3, 2, {0, 4, 2, 6, 0, 0}));
    EXPECT_EQ(v(2), 2.0); // the view was left alone
}

// A copy constructed from a keeps sharing after a resize to the same shape. A different shape
// gives b new storage, so a keeps the 5 written earlier, and b's new column reads 0.
TEST(DoubleGenMatTest, ResizeToTheSameShapeKeepsSharing) {
    DoubleGenMat a(2, 2, 1.0);
    DoubleGenMat b(a);
    b.resize(2, 2);
    b(0, 0) = 5.0;
    EXPECT_EQ(a(0, 0), 5.0);
    b.resize(2, 3); // same rows: new storage, kept prefix
    b(0, 0) = 6.0;
    EXPECT_EQ(a(0, 0), 5.0);
    EXPECT_EQ(b(1, 2), 0.0);
}

TEST(DoubleGenMatTest, EqualityNeedsEqualShapesAndElements) {
    const DoubleVec v(6, 1.0, 1.0);
    // The same six elements as 2 x 3 and as 3 x 2 compare unequal because the shapes differ. Equal
    // elements in separate storage compare equal.
    EXPECT_NE(DoubleGenMat(v, 2, 3), DoubleGenMat(v, 3, 2));
    EXPECT_EQ(DoubleGenMat(v, 2, 3), DoubleGenMat(v.copy(), 2, 3));
    DoubleGenMat other(v.copy(), 2, 3);
    other(1, 1) = 0.0;
    EXPECT_NE(DoubleGenMat(v, 2, 3), other);
}

TEST(DoubleGenMatTest, CopySemantics) {
    DoubleGenMat a(2, 2, 1.0);
    // The copy constructor shares storage and copy() does not. deepenShallowCopy then detaches
    // shallow, which keeps the 7 it saw before a was set to 8.
    DoubleGenMat shallow(a);
    DoubleGenMat deep = a.copy();
    a(0, 1) = 7.0;
    EXPECT_EQ(shallow(0, 1), 7.0);
    EXPECT_EQ(deep(0, 1), 1.0);
    shallow.deepenShallowCopy();
    a(0, 1) = 8.0;
    EXPECT_EQ(shallow(0, 1), 7.0);

    // Assignment copies into the existing (shared) storage.
    DoubleGenMat view(a);
    // Assignment writes into a's existing block instead of rebinding a, so view, which shares that
    // block, sees the new values. Scalar assignment and zero() work the same way.
    a = DoubleGenMat(2, 2, 3.0);
    EXPECT_EQ(view(1, 1), 3.0);
    a = 4.0;
    EXPECT_EQ(view(0, 0), 4.0);
    view.zero();
    EXPECT_EQ(a(1, 0), 0.0);

    DoubleGenMat r;
    // reference() rebinds r onto deep's storage and shape, so writes through r reach deep.
    r.reference(deep);
    EXPECT_EQ(r.rows(), 2u);
    r(1, 1) = 9.0;
    EXPECT_EQ(deep(1, 1), 9.0);

    // Overlapping views of one vector assign the values the source had.
    DoubleVec v(5, 1.0, 1.0);
    // target views v(1..4) and the source views v(0..3). Copying front to back would give 1, 1, 1,
    // 1, 1. The expected 1, 1, 2, 3, 4 shows each target element receives the source's value from
    // before the assignment.
    DoubleGenMat target(v.slice(1, 4, 1), 2, 2);
    target = DoubleGenMat(v.slice(0, 4, 1), 2, 2);
    expectVec(v, {1, 1, 2, 3, 4});
}

TEST(DoubleGenMatTest, ElementwiseArithmetic) {
    const DoubleGenMat a = rowsOf(2, 2, {1, 2, 3, 4});
    const DoubleGenMat b = rowsOf(2, 2, {2, 4, 8, 16});
    EXPECT_EQ(a + b, rowsOf(2, 2, {3, 6, 11, 20}));
    EXPECT_EQ(b - a, rowsOf(2, 2, {1, 2, 5, 12}));
    // Here * and / act elementwise, not as matrix products; for example b / a at (1, 0) is 8 / 3.
    EXPECT_EQ(a * b, rowsOf(2, 2, {2, 8, 24, 64}));
    EXPECT_EQ(b / a, rowsOf(2, 2, {2, 2, 8.0 / 3.0, 4}));
    EXPECT_EQ(-a, rowsOf(2, 2, {-1, -2, -3, -4}));
    EXPECT_EQ(a + 1.0, 1.0 + a);
    EXPECT_EQ(a - 1.0, rowsOf(2, 2, {0, 1, 2, 3}));
    EXPECT_EQ(10.0 - a, rowsOf(2, 2, {9, 8, 7, 6}));
    EXPECT_EQ(2.0 * a, a * 2.0);
    // This equality is exact, so scalar division must produce the same bits as multiplication by
    // the reciprocal.
    EXPECT_EQ(a / 3.0, a * (1.0 / 3.0)); // multiplication by the reciprocal
    EXPECT_EQ(12.0 / a, rowsOf(2, 2, {12, 6, 4, 3}));
    EXPECT_EQ(abs(-a), a);
    EXPECT_EQ(a.apply([](double x) { return x * x; }), a * a);

    // view shares c, so each compound operator must modify c in place. The steps take c to a + b -
    // a = b, then to b * 2 / 4 = (1 2; 4 8), and the +1/-1 pairs restore it. Every intermediate
    // value is a small binary fraction, so exact comparison holds.
    DoubleGenMat c = a.copy();
    DoubleGenMat view(c);
    c += b;
    c -= a;
    c *= 2.0;
    c /= 4.0;
    ++c;
    --c;
    c += 1.0;
    c -= 1.0;
    EXPECT_EQ(view, b * 0.5);
    c *= b;
    c /= b;
    EXPECT_EQ(view, b * 0.5);
}

// Each element of a product equals dot() of its row and column exactly: the
// kernel computes elements side by side but keeps every sum in index order.
TEST(DoubleGenMatTest, ProductElementsAreDotsInIndexOrder) {
    struct Case {
        unsigned m, k, n;
    };
    // Sizes around the kernel's tile (4 x 6) and block (128 rows, 256 inner)
    // edges.
    const Case cases[] = {{1, 1, 1},  {2, 3, 2},     {5, 7, 3},     {4, 6, 6},
                          {9, 1, 13}, {130, 300, 7}, {3, 257, 385}, {129, 2, 1}};
    // The seed is fixed and printed in the trace, so a failing case can be rerun.
    const unsigned seed = 20240611u;
    std::mt19937 rng(seed);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m << "x" << c.k << "x" << c.n << " seed " << seed);
        const DoubleGenMat a = randomMatrix(c.m, c.k, rng);
        const DoubleGenMat b = randomMatrix(c.k, c.n, rng);
        // at is k x m, so transposeProduct(at, b) has the same m x n shape as product(a, b).
        const DoubleGenMat at = randomMatrix(c.k, c.m, rng);
        const DoubleGenMat p = product(a, b);
        const DoubleGenMat tp = transposeProduct(at, b);
        ASSERT_EQ(p.rows(), c.m);
        ASSERT_EQ(p.cols(), c.n);
        ASSERT_EQ(tp.rows(), c.m);
        ASSERT_EQ(tp.cols(), c.n);
        int mismatches = 0;
        for (unsigned i = 0; i < c.m; ++i) {
            for (unsigned j = 0; j < c.n; ++j) {
                // The comparison is exact rather than within a tolerance, so any reordering of the
                // summation counts as a mismatch. Counting mismatches keeps a failure to one
                // message for the large cases.
                mismatches += p(int(i), int(j)) != dot(a.row(int(i)), b.col(int(j)));
                mismatches += tp(int(i), int(j)) != dot(at.col(int(i)), b.col(int(j)));
            }
        }
        EXPECT_EQ(mismatches, 0);

        // Matrix-vector and vector-matrix products are held to the same exact rule. x is a column
        // of b and y a column of at, both of length k.
        const DoubleVec x = b.col(0);
        const DoubleVec ax = product(a, x);
        for (unsigned i = 0; i < c.m; ++i)
            mismatches += ax(int(i)) != dot(a.row(int(i)), x);
        const DoubleVec y = at.col(0);
        const DoubleVec yb = product(y, b);
        for (unsigned j = 0; j < c.n; ++j)
            mismatches += yb(int(j)) != dot(y, b.col(int(j)));
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(DoubleGenMatTest, ProductOfStridedOperands) {
    std::mt19937 rng(7u);
    const DoubleGenMat dense = randomMatrix(6, 10, rng);
    // A matrix viewing every second element backwards, and one over a row.
    const DoubleVec backwards = reverse(dense.dataVec()).slice(0, 30, 2);
    const DoubleGenMat a(backwards, 5, 6);
    const DoubleGenMat b(dense.dataVec().slice(1, 18, 3), 6, 3);
    const DoubleGenMat p = product(a, b);
    // The reference result uses contiguous deep copies, so strided access must not change even one
    // bit of the product.
    const DoubleGenMat expected = product(a.copy(), b.copy());
    EXPECT_EQ(p, expected);
    // b is 6 x 3 and transpose(a) is 6 x 5, so this is b transposed times a transposed, a 3 x 5
    // result.
    EXPECT_EQ(transposeProduct(b, transpose(a)), transposeProduct(b.copy(), transpose(a)));
    // A row of the 6-row column-major matrix has stride 6. Its first 6 elements match a's 6
    // columns, and the 5-element slice on the next line matches a's 5 rows.
    const DoubleVec x = dense.row(1).slice(0, 6, 1); // stride 6
    EXPECT_EQ(product(a, x), product(a.copy(), x.copy()));
    EXPECT_EQ(product(x.slice(0, 5, 1), a), product(x.copy().slice(0, 5, 1), a.copy()));
}

TEST(DoubleGenMatTest, ProductKeepsNonFiniteArithmetic) {
    const double inf = std::numeric_limits<double>::infinity();
    const DoubleGenMat a = rowsOf(1, 2, {0.0, 1.0});
    const DoubleGenMat b = rowsOf(2, 1, {inf, 2.0});
    // A zero factor does not skip the infinite term, so 0 * inf yields NaN.
    EXPECT_TRUE(std::isnan(product(a, b)(0, 0))); // 0 * inf, as dot() gives
    // With an inner dimension of 0, every element is an empty sum, so the result is a 2 x 3 matrix
    // of zeros.
    const DoubleGenMat empty = product(DoubleGenMat(2, 0), DoubleGenMat(0, 3));
    EXPECT_EQ(empty, DoubleGenMat(2, 3, 0.0));
    EXPECT_EQ(product(DoubleGenMat(0, 4), DoubleGenMat(4, 2)).rows(), 0u);
}

TEST(DoubleGenMatTest, TransposeAndKronecker) {
    const DoubleGenMat a = rowsOf(2, 3, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(transpose(a), rowsOf(3, 2, {1, 4, 2, 5, 3, 6}));
    // Each element of the first operand scales a copy of the second: (1 2) with B gives (B 2B).
    const DoubleGenMat k = kronecker(rowsOf(1, 2, {1, 2}), rowsOf(2, 2, {1, 2, 3, 4}));
    EXPECT_EQ(k, rowsOf(2, 4, {1, 2, 2, 4, 3, 4, 6, 8}));
    EXPECT_EQ(kronecker(a, DoubleGenMat()).rows(), 0u);
}

TEST(DoubleGenMatTest, Conversions) {
    const DoubleGenMat a = rowsOf(2, 2, {1, 2, 4, 3});
    // toSymMat averages each off-diagonal pair: (2 + 4) / 2 = 3. The triangle conversions keep the
    // diagonal and zero the other side.
    const DoubleSymMat s = toSymMat(a);
    EXPECT_EQ(s(0, 1), 3.0);
    EXPECT_EQ(s(1, 0), 3.0);
    EXPECT_EQ(s(1, 1), 3.0);
    EXPECT_EQ(DoubleGenMat(toLowerTriMat(a)), rowsOf(2, 2, {1, 0, 4, 3}));
    EXPECT_EQ(DoubleGenMat(toUpperTriMat(a)), rowsOf(2, 2, {1, 2, 0, 3}));
    EXPECT_EQ(DoubleGenMat(s), rowsOf(2, 2, {1, 3, 3, 3}));

    // toInt truncates toward zero, so -1.7 gives -1 and 1.7 gives 1.
    const IntGenMat i = toInt(rowsOf(1, 3, {-1.7, 1.7, 2.0}));
    EXPECT_EQ(i(0, 0), -1);
    EXPECT_EQ(i(0, 1), 1);
    EXPECT_EQ(DoubleGenMat(i), rowsOf(1, 3, {-1, 1, 2}));
}

TEST(IntGenMatTest, IntegerArithmeticAndProducts) {
    const int values[] = {7, -7, 3, 4}; // column-major: (7 3; -7 4)
    const IntGenMat a(values, 2, 2);
    // Matrix division by 2 must match IntVec division of the same values. Integer division
    // truncates, so -7 / 2 is -3.
    EXPECT_EQ(a / 2, IntGenMat(IntVec(4, 0), 2, 2) + IntGenMat(IntVec(values, 4) / 2, 2, 2));
    EXPECT_EQ((a / 2)(0, 0), 3);
    EXPECT_EQ((a / 2)(1, 0), -3); // truncation
    // 100 / a(1, 1) = 100 / 4 = 25, and 1 - a(0, 1) = 1 - 3 = -2.
    EXPECT_EQ((100 / a)(1, 1), 25);
    EXPECT_EQ((1 - a)(0, 1), -2);
    const IntGenMat p = product(a, a);
    EXPECT_EQ(p(0, 0), 7 * 7 + 3 * -7);
    EXPECT_EQ(p(1, 1), -7 * 3 + 4 * 4);
    EXPECT_EQ(transposeProduct(a, a)(0, 1), 7 * 3 + -7 * 4);
    // Multiplying by a vector of ones gives row sums (row 1: -7 + 4 = -3) from the right and
    // column sums (column 1: 3 + 4 = 7) from the left.
    EXPECT_EQ(product(a, IntVec(2, 1))(1), -3);
    EXPECT_EQ(product(IntVec(2, 1), a)(1), 7);
    EXPECT_EQ(transpose(a)(0, 1), -7);
    EXPECT_EQ(kronecker(a, IntGenMat(1, 1, 2))(1, 0), -14);

    // Wrapping arithmetic, as IntVec's.
    const IntGenMat big(1, 1, std::numeric_limits<int>::max());
    // int arithmetic wraps: max + 1 gives min, and max * 2 gives -2.
    EXPECT_EQ((big + 1)(0, 0), std::numeric_limits<int>::min());
    EXPECT_EQ(product(big, IntGenMat(1, 1, 2))(0, 0), -2);

    IntGenMat c = a.copy();
    // Resizing the 2 x 2 to 3 x 1 keeps column 0 (7, -7) and zero-fills the new row.
    c.resize(3, 1);
    EXPECT_EQ(c.col(0)(0), 7);
    EXPECT_EQ(c(1, 0), -7);
    EXPECT_EQ(c(2, 0), 0);
    // d shares c, so doubling and incrementing d turns c(0, 0) from 7 into 15.
    IntGenMat d(c);
    d *= 2;
    ++d;
    EXPECT_EQ(c(0, 0), 15);
}

TEST(GenMatPickTest, PicksViewTheMatrix) {
    DoubleGenMat a = rowsOf(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    const int r[] = {2, 0};
    const int c[] = {1};
    const IntVec rows(r, 2), cols(c, 1);
    // Indexing with two IntVecs gives a pick of rows 2 and 0 of column 1, that is 8 and 2.
    // Assigning to the pick writes those positions of a.
    DoubleGenMatPick p = a(rows, cols);
    EXPECT_EQ(p.rows(), 2u);
    EXPECT_EQ(p.cols(), 1u);
    EXPECT_EQ(p(0, 0), 8.0);
    EXPECT_EQ(DoubleGenMat(p), rowsOf(2, 1, {8, 2}));

    p = rowsOf(2, 1, {-8, -2});
    EXPECT_EQ(a(2, 1), -8.0);
    EXPECT_EQ(a(0, 1), -2.0);
    p = 0.5;
    EXPECT_EQ(a(2, 1), 0.5);
    // A copied pick still addresses a, so zero() through it clears a's elements.
    DoubleGenMatPick copy(p);
    copy.zero();
    EXPECT_EQ(a(0, 1), 0.0);

    DoubleGenMat target(2, 1, 9.0);
    // Assigning a pick to a matrix copies the picked values, which are 0 after the zero() above.
    target = p;
    EXPECT_EQ(target, DoubleGenMat(2, 1, 0.0));

    // Pick to pick within one matrix: the source values from before.
    const int s[] = {0, 1};
    DoubleGenMatPick column0 = a.matPick(IntVec(s, 2), IntVec(1, 0));
    // IntVec(2, 1, 1) selects rows 1 and 2. Row 1 is in both picks, so copying element by element
    // would give row 2 the already-overwritten 1 instead of 4.
    DoubleGenMatPick column0Down = a.matPick(IntVec(2, 1, 1), IntVec(1, 0));
    column0Down = column0; // (1, 4) into rows 1 and 2
    EXPECT_EQ(a(1, 0), 1.0);
    EXPECT_EQ(a(2, 0), 4.0);

    IntGenMat i(2, 2, 3);
    // The pick covers row 1, columns 0 and 1, so the fill leaves row 0 at 3.
    IntGenMatPick ip = i.matPick(IntVec(1, 1), IntVec(2, 0, 1));
    ip = 5;
    EXPECT_EQ(i(1, 1), 5);
    EXPECT_EQ(i(0, 1), 3);
    EXPECT_EQ(IntGenMat(ip), IntGenMat(1, 2, 5));
}

} // namespace
