// mat_packed_test.cpp - the packed triangular and symmetric matrices: the
// storage rule, element references, transposes and leading submatrices that
// share storage, resize, arithmetic and products.
#include <gtest/gtest.h>

#include "karvo/math/DoubleGenMat.h"
#include "karvo/math/DoubleLowerTriMat.h"
#include "karvo/math/DoubleSymMat.h"
#include "karvo/math/DoubleUpperTriMat.h"
#include "mat_test_util.h"

namespace {

using mat_test::rowsOf;

// The stored elements 1, 2, ... of an order-3 matrix of each class, shown as
// the full matrix they describe.
TEST(PackedMatTest, StorageRule) {
    // Order 3 stores 3 * 4 / 2 = 6 elements. The lower matrix packs row by row, the upper column
    // by column, and the symmetric matrix mirrors the upper layout.
    const DoubleVec v(6, 1.0, 1.0);
    EXPECT_EQ(DoubleGenMat(DoubleLowerTriMat(v, 3, 3)), rowsOf(3, 3, {1, 0, 0, 2, 3, 0, 4, 5, 6}));
    EXPECT_EQ(DoubleGenMat(DoubleUpperTriMat(v, 3, 3)), rowsOf(3, 3, {1, 2, 4, 0, 3, 5, 0, 0, 6}));
    EXPECT_EQ(DoubleGenMat(DoubleSymMat(v, 3, 3)), rowsOf(3, 3, {1, 2, 4, 2, 3, 5, 4, 5, 6}));

    const DoubleLowerTriMat lower(3, 3);
    EXPECT_EQ(lower.dataVec().length(), 6u);
    EXPECT_EQ(lower.rows(), 3u);
    EXPECT_EQ(lower.cols(), 3u);
    // val() outside the stored triangle reads 0 without touching storage.
    EXPECT_EQ(lower.val(0, 2), 0.0);
    EXPECT_EQ(DoubleSymMat(2, 2, 1.5), DoubleSymMat(DoubleVec(3, 1.5), 2, 2));

    // A strided element vector is honoured.
    DoubleVec wide(12, 1.0, 1.0);
    // The slice holds 1, 3, 5, 7, 9, 11. (2, 1) maps to stored index 2 * 3 / 2 + 1 = 4, which is
    // 9, and a write there lands at 0 + 2 * 4 = 8 in wide.
    DoubleSymMat s(wide.slice(0, 6, 2), 3, 3); // 1 3 5 7 9 11
    EXPECT_EQ(s(2, 1), 9.0);
    s(1, 2) = -9.0;
    EXPECT_EQ(wide(8), -9.0);
}

TEST(PackedMatTest, TriangleReferencesAreReadOnlyOutside) {
    DoubleUpperTriMat u(DoubleVec(3, 1.0, 1.0), 2, 2); // (1 2; 0 3)
    // Inside the triangle the reference is writable, and both assignment and += reach the stored
    // element.
    RODoubleRef inside = u(0, 1);
    EXPECT_EQ(inside.isReadOnly(), 0);
    inside = 20.0;
    EXPECT_EQ(u.val(0, 1), 20.0);
    inside += 1.0;
    EXPECT_EQ(u.bcval(0, 1), 21.0);
    // Below the diagonal, bcref returns a read-only reference that reads 0.
    const RODoubleRef outside = u.bcref(1, 0);
    EXPECT_EQ(outside.isReadOnly(), 1);
    EXPECT_EQ(double(outside), 0.0);
    u.set(1, 1, 30.0);
    EXPECT_EQ(u.bcset(0, 0, 10.0), 10.0);
    EXPECT_EQ(DoubleGenMat(u), rowsOf(2, 2, {10, 21, 0, 30}));

    DoubleSymMat s(2, 2, 0.0);
    // (1, 0) and (0, 1) of a symmetric matrix are one stored element, so set(0, 1) replaces the 4
    // in both positions.
    s.ref(1, 0) = 4.0;
    EXPECT_EQ(s(0, 1), 4.0);
    s.set(0, 1, 5.0); // checked, stores the one element
    s.bcref(1, 1) = 6.0;
    EXPECT_EQ(DoubleGenMat(s), rowsOf(2, 2, {0, 5, 5, 6}));
}

TEST(PackedMatTest, TransposeOfATriangleSharesItsElements) {
    DoubleLowerTriMat lower(DoubleVec(6, 1.0, 1.0), 3, 3);
    // The lower row-by-row layout equals the upper column-by-column layout, so the transpose
    // reuses the same vector. upper(0, 1) and lower(1, 0) are one element.
    DoubleUpperTriMat upper = transpose(lower);
    EXPECT_EQ(DoubleGenMat(upper), transpose(DoubleGenMat(lower)));
    upper(0, 1) = 50.0;
    EXPECT_EQ(lower(1, 0), 50.0);
    DoubleLowerTriMat back = transpose(upper);
    EXPECT_EQ(back, lower);
    back.set(2, 2, 60.0);
    EXPECT_EQ(upper(2, 2), 60.0);

    DoubleSymMat s(DoubleVec(3, 1.0, 1.0), 2, 2);
    // A symmetric matrix is its own transpose, so t shares s's storage.
    DoubleSymMat t = transpose(s);
    t(1, 1) = 7.0;
    EXPECT_EQ(s(1, 1), 7.0);
}

TEST(PackedMatTest, LeadingSubmatrixViewsThePrefix) {
    DoubleSymMat s(DoubleVec(6, 1.0, 1.0), 3, 3);
    // Both layouts place the order-2 block first, so the leading submatrix views the first 3
    // stored elements, and its writes reach s.
    DoubleSymMat lead = s.leadingSubmatrix(2);
    EXPECT_EQ(lead.rows(), 2u);
    EXPECT_EQ(lead.dataVec().length(), 3u);
    EXPECT_EQ(DoubleGenMat(lead), rowsOf(2, 2, {1, 2, 2, 3}));
    lead(0, 1) = -2.0;
    EXPECT_EQ(s(1, 0), -2.0);
    EXPECT_EQ(s.leadingSubmatrix(0).rows(), 0u);
    EXPECT_EQ(s.leadingSubmatrix(3), s);

    // On a const matrix, leadingSubmatrix returns a copy, so changing copied leaves c at 2. The
    // temporary stays alive because it is bound to a const reference.
    const DoubleLowerTriMat& c = DoubleLowerTriMat(DoubleVec(6, 1.0, 1.0), 3, 3);
    DoubleLowerTriMat copied = c.leadingSubmatrix(2);
    copied.set(1, 0, 0.0);
    EXPECT_EQ(c(1, 0), 2.0);
}

TEST(PackedMatTest, ResizeKeepsTheLeadingSubmatrix) {
    DoubleUpperTriMat u(DoubleVec(3, 1.0, 1.0), 2, 2);
    // Growing keeps the 2 x 2 block and zero-fills the new column. Shrinking to order 1 keeps (0,
    // 0).
    u.resize(3, 3);
    EXPECT_EQ(DoubleGenMat(u), rowsOf(3, 3, {1, 2, 0, 0, 3, 0, 0, 0, 0}));
    u.resize(1, 1);
    EXPECT_EQ(DoubleGenMat(u), rowsOf(1, 1, {1}));
}

TEST(PackedMatTest, CopySemanticsAndArithmetic) {
    const DoubleVec v(3, 1.0, 1.0);
    DoubleLowerTriMat a(v.copy(), 2, 2); // (1 0; 2 3)
    const DoubleLowerTriMat b(DoubleVec(3, 2.0), 2, 2);
    EXPECT_EQ(DoubleGenMat(a + b), rowsOf(2, 2, {3, 0, 4, 5}));
    EXPECT_EQ(DoubleGenMat(a - b), rowsOf(2, 2, {-1, 0, 0, 1}));
    EXPECT_EQ(DoubleGenMat(a * b), rowsOf(2, 2, {2, 0, 4, 6}));
    // Only stored elements are divided: 2/1, 2/2 and 2/3. The upper zeros stay 0 rather than
    // becoming 0 / 0.
    EXPECT_EQ(DoubleGenMat(b / a), rowsOf(2, 2, {2, 0, 1, 2.0 / 3.0}));
    EXPECT_EQ(DoubleGenMat(-a), rowsOf(2, 2, {-1, 0, -2, -3}));
    EXPECT_EQ(2.0 * a, a * 2.0);
    EXPECT_EQ(a / 4.0, a * 0.25);
    EXPECT_EQ(abs(-a), a);

    // The steps +2 -2, *2 /2 and *3 /3 on 1, 2, 3 are exact, so shallow, which shares a, ends
    // equal to the untouched deep copy.
    DoubleLowerTriMat shallow(a);
    DoubleLowerTriMat deep = a.deepCopy();
    a += b;
    a -= b;
    a *= b;
    a /= b;
    a *= 3.0;
    a /= 3.0;
    EXPECT_EQ(shallow, deep);
    a = b;
    EXPECT_EQ(shallow, b);
    a.zero();
    EXPECT_EQ(shallow(1, 0), 0.0);
    // After shallow detaches, reference() rebinds a onto deep, so a.set writes deep while shallow
    // keeps the zeros.
    shallow.deepenShallowCopy();
    a.reference(deep);
    a.set(0, 0, 9.0);
    EXPECT_EQ(deep(0, 0), 9.0);
    EXPECT_EQ(shallow(0, 0), 0.0);
    // Matrices of different order compare unequal.
    EXPECT_NE(DoubleLowerTriMat(v, 2, 2), DoubleLowerTriMat(DoubleVec(1, 1.0), 1, 1));

    DoubleSymMat s(v.copy(), 2, 2); // (1 2; 2 3)
    EXPECT_EQ(DoubleGenMat(s + 1.0), rowsOf(2, 2, {2, 3, 3, 4}));
    EXPECT_EQ(1.0 + s, s + 1.0);
    EXPECT_EQ(DoubleGenMat(s - 1.0), rowsOf(2, 2, {0, 1, 1, 2}));
    EXPECT_EQ(DoubleGenMat(6.0 - s), rowsOf(2, 2, {5, 4, 4, 3}));
    // Scalar operations apply to each stored element: 6 / (1 2 3) gives 6, 3, 2.
    EXPECT_EQ(DoubleGenMat(6.0 / s), rowsOf(2, 2, {6, 3, 3, 2}));
    EXPECT_EQ(s.apply([](double x) { return x * x; }), s * s);
    // view shares s, so the in-place steps, which cancel out, and the scalar fill are all seen
    // through view.
    DoubleSymMat view(s);
    ++s;
    s += 2.0;
    s -= 2.0;
    --s;
    EXPECT_EQ(DoubleGenMat(view), rowsOf(2, 2, {1, 2, 2, 3}));
    s = 4.0;
    EXPECT_EQ(view(0, 1), 4.0);
}

TEST(PackedMatTest, ProductsUseTheFullMatrix) {
    const DoubleVec v(6, 1.0, 1.0);
    const DoubleVec x(3, 1.0, 1.0);
    const DoubleLowerTriMat lower(v, 3, 3);
    const DoubleUpperTriMat upper(v, 3, 3);
    const DoubleSymMat sym(v, 3, 3);
    // Each product must equal the product with the full expanded matrix, including its implicit
    // zeros and mirrored elements. Row 1 of lower, (2 3 0), times (1 2 3) gives 8.
    EXPECT_EQ(product(lower, x), product(DoubleGenMat(lower), x));
    EXPECT_EQ(product(x, lower), product(x, DoubleGenMat(lower)));
    EXPECT_EQ(product(upper, x), product(DoubleGenMat(upper), x));
    EXPECT_EQ(product(x, upper), product(x, DoubleGenMat(upper)));
    EXPECT_EQ(product(sym, x), product(DoubleGenMat(sym), x));
    EXPECT_EQ(product(x, sym), product(x, DoubleGenMat(sym)));
    EXPECT_EQ(product(lower, x)(1), 2.0 * 1 + 3.0 * 2);
}

TEST(PackedMatTest, ConversionsFromGeneralTakeTheTriangle) {
    const DoubleGenMat a = rowsOf(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_EQ(DoubleGenMat(toLowerTriMat(a)), rowsOf(3, 3, {1, 0, 0, 4, 5, 0, 7, 8, 9}));
    EXPECT_EQ(DoubleGenMat(toUpperTriMat(a)), rowsOf(3, 3, {1, 2, 3, 0, 5, 6, 0, 0, 9}));
    // The symmetric conversion averages mirrored pairs: (2+4)/2, (3+7)/2 and (6+8)/2.
    EXPECT_EQ(DoubleGenMat(toSymMat(a)), rowsOf(3, 3, {1, 3, 5, 3, 5, 7, 5, 7, 9}));
}

} // namespace
