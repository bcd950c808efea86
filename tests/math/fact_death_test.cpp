// fact_death_test.cpp - the checks of the factorisation classes that end the
// process, each printing the catalogue's exact message first.
#include <limits>

#include <gtest/gtest.h>

#include "fact_test_util.h"
#include "karvo/math/DoubleChDecomp.h"
#include "karvo/math/DoubleGenFact.h"
#include "karvo/math/DoubleLeastSqQR.h"
#include "karvo/math/DoubleQRDecomp.h"
#include "mat_test_util.h"

namespace {

using fact_test::vec;
using mat_test::rowsOf;
using mat_test::terminated;

// The one message that every solve() and inverse() in this file ends with when the factorisation
// did not succeed: a singular LU, a semidefinite or unfactored Cholesky, a QR with a zero
// diagonal, or least squares with no columns.
const char* const kCantSolve =
    "Can't solve system of equations, matrix not successfully factorized";

// Covers LU construction, solve and inverse on bad input, and assignment between factorisations of
// different shapes.
TEST(DoubleGenFactDeathTest, ShapeLengthAndSingularity) {
    // The 2x3 shape is refused when the object is built, and the message names it as rows x cols.
    EXPECT_DEATH(DoubleGenFact(DoubleGenMat(2, 3, 1.0), 0),
                 terminated("Can't factorize, 2x3 matrix not square"));
    const DoubleGenFact lu(rowsOf(2, 2, {2, 1, 1, 3}), 0);
    // The message gives the length of b first and the matrix order second.
    EXPECT_DEATH(lu.solve(vec({1, 2, 3})), terminated("b vector length wrong (3!=2)"));
    // The second row is exactly twice the first, so 1*4 - 2*2 = 0 and elimination meets an exact
    // zero pivot; both solve() and inverse() end.
    const DoubleGenFact singular(rowsOf(2, 2, {1, 2, 2, 4}), 0);
    EXPECT_DEATH(singular.solve(vec({1, 2})), terminated(kCantSolve));
    EXPECT_DEATH(singular.inverse(), terminated(kCantSolve));
    // A default-constructed factorisation counts as not factored, so inverse() ends with the same
    // message as a singular one.
    EXPECT_DEATH(DoubleGenFact().inverse(), terminated(kCantSolve));
    // Assignment copies elements and so needs equal shapes.
    DoubleGenFact empty;
    // The message gives the source's shape, 2x2, before the target's shape, 0x0.
    EXPECT_DEATH(empty = lu, terminated("Matrix sizes don't match (2x2) vs (0x0)"));
}

TEST(DoubleChDecompDeathTest, FactorAndSolve) {
    EXPECT_DEATH(DoubleChDecomp(DoubleGenMat(2, 3, 1.0)),
                 terminated("Matrix must have more rows than cols to be factorizable, but 2<3"));
    // This matrix is positive definite: 4 > 0 and 4*3 - 2*2 = 8 > 0.
    const DoubleChDecomp ch(rowsOf(2, 2, {4, 2, 2, 3}));
    EXPECT_DEATH(ch.partialSolve(vec({1}), 2), terminated("b vector length wrong (1!=2)"));
    EXPECT_DEATH(ch.permute(vec({1, 2, 3})), terminated("vector wrong length to permute (3!=2)"));
    EXPECT_DEATH(ch.unpermute(vec({1})), terminated("vector wrong length to permute (1!=2)"));
    // A short b in solve() ends in the permute check rather than a length check on b.
    EXPECT_DEATH(ch.solve(vec({1})), terminated("vector wrong length to permute (1!=2)"));
    // This matrix has rank 1 and its second pivot is zero, so a full solve() ends while the
    // one-column partialSolve() below completes.
    const DoubleChDecomp semidefinite(rowsOf(2, 2, {1, 0, 0, 0}));
    EXPECT_DEATH(semidefinite.solve(vec({1, 1})), terminated(kCantSolve));
    // With no factor at all, the not-factored message comes even though the lengths 0 and 0 agree.
    EXPECT_DEATH(DoubleChDecomp().partialSolve(DoubleVec(), 0), terminated(kCantSolve));
    semidefinite.partialSolve(vec({1}), 1); // the leading positive part solves
}

TEST(DoubleChDecompDeathTest, PivotingPositions) {
    DoubleChDecomp ch;
    // On a default-constructed object the value 2 is refused, and the message names only the
    // value, not the position 3.
    EXPECT_DEATH(ch.setPivoting(3, 2), terminated("Pivoting position specifier must be "
                                                  "INITIAL,FREE, or FINAL, not 2"));
    ch.setPivoting(1, 0);
    // After setPivoting(1, 0) succeeds, the index -1 is caught by the vector's own range check
    // [0->1], not by a pivoting message.
    EXPECT_DEATH(ch.setPivoting(-1, 0),
                 terminated("[INDEX: IntVec]: Index (-1) out of range [0->1]"));
    // Constraints given after factoring are no permutation: permuting with
    // them ends with the index message instead of reading outside x.
    DoubleChDecomp factored(rowsOf(2, 2, {4, 2, 2, 3}));
    // setPivoting() accepts -1 here, where it refused 2, and permute() then uses that value as an
    // index into x.
    factored.setPivoting(0, -1);
    EXPECT_DEATH(factored.permute(vec({1, 2})),
                 terminated("[INDEX: DoubleVec]: Index (-1) out of range [0->1]"));
}

TEST(DoubleChDecompDeathTest, UpdateChecksInOrder) {
    DoubleChDecomp ch(rowsOf(2, 2, {4, 2, 2, 3}));
    const DoubleVec x = vec({1, 1});
    DoubleGenMat z3(3, 1, 0.0), z(2, 2, 0.0);
    DoubleVec c3(3, 0.0), c(2, 0.0), y1(1, 0.0), y2(2, 0.0), rho2(2, 1.0);
    DoubleVec wide(4, 0.0);
    // Two elements of wide with stride 2, used to trigger the stride == 1 requirement on the
    // vector arguments.
    DoubleVec strided = wide.slice(0, 2, 2);
    // Z's height comes before the sines' length.
    EXPECT_DEATH(ch.update(x, &z3, nullptr, nullptr, &c3),
                 terminated("Data matrix wrong height (3!=2)"));
    EXPECT_DEATH(ch.downdate(x, nullptr, nullptr, nullptr, &c, &c3),
                 terminated("Vector to hold sines or cosines wrong length (3!=2)"));
    // Only the strided rho breaks a rule here: Z is 2x2 and y has two entries.
    EXPECT_DEATH(ch.update(x, &z, &y2, &strided), terminated("vec pointers must have stride == 1"));
    EXPECT_DEATH(ch.update(vec({1, 1, 1})), terminated("b vector length wrong (3!=2)"));
    EXPECT_DEATH(ch.update(x, &z, &y1, &rho2),
                 terminated("Different number of residuals than data columns (1!=2)"));
    // When rho is omitted it counts as zero residuals against Z's two columns.
    EXPECT_DEATH(ch.update(x, &z, &y2),
                 terminated("Different number of residuals than data columns (0!=2)"));
    // When Z is omitted it counts as zero data columns, so a single y of length 1 is refused.
    EXPECT_DEATH(ch.downdate(x, nullptr, &y1),
                 terminated("Different number of residuals than data columns (1!=0)"));
}

TEST(DoubleChDecompDeathTest, ShiftChecksInOrder) {
    // The leading 2x2 block is the positive definite {4,2,2,3}, and the last diagonal entry 1
    // stands alone.
    DoubleChDecomp ch(rowsOf(3, 3, {4, 2, 0, 2, 3, 0, 0, 0, 1}));
    DoubleGenMat z2(2, 1, 0.0);
    DoubleVec s1(1, 0.0);
    // Equal columns k = l are refused, with (k,l) given in the message.
    EXPECT_DEATH(ch.shift(1, 1, 1), terminated("Invalid Cholesky shift columns (1,1)"));
    // The columns (0,2) are valid here, so only the direction 3 is at fault.
    EXPECT_DEATH(ch.shift(0, 2, 3), terminated("Invalid Cholesky shift direction"));
    EXPECT_DEATH(ch.shift(-1, 2, 0), terminated("Invalid Cholesky shift columns (-1,2)"));
    // l must be below the order 3.
    EXPECT_DEATH(ch.shift(0, 3, 0), terminated("Invalid Cholesky shift columns (0,3)"));
    // Z has 2 rows instead of 3 and s has 1 entry instead of l - k = 2; the height is reported
    // first.
    EXPECT_DEATH(ch.shift(0, 2, 0, &z2, nullptr, &s1),
                 terminated("Data matrix wrong height (2!=3)"));
    EXPECT_DEATH(ch.shift(0, 2, 0, nullptr, nullptr, &s1),
                 terminated("Vector to hold sines or cosines wrong length (1!=2)"));
}

TEST(DoubleQRDecompDeathTest, LengthAndZeroDiagonal) {
    const DoubleQRDecomp qr(rowsOf(3, 2, {1, 0, 2, 0, 3, 0})); // second column zero
    const char* const length = "b vector length wrong (2!=3)";
    EXPECT_DEATH(qr.computeQy(vec({1, 2}), 1), terminated(length));
    EXPECT_DEATH(qr.computeQTy(vec({1, 2}), 1), terminated(length));
    EXPECT_DEATH(qr.computeResidualVec(vec({1, 2}), 1), terminated(length));
    EXPECT_DEATH(qr.computeXb(vec({1, 2}), 1), terminated(length));
    EXPECT_DEATH(qr.partialSolve(vec({1, 2}), 1), terminated(length));
    EXPECT_DEATH(qr.solve(vec({1, 2})), terminated(length));
    // With the right length, the zero second diagonal element ends the full solve, so the length
    // check runs before the factor check.
    EXPECT_DEATH(qr.solve(vec({1, 2, 3})), terminated(kCantSolve));
    // permute() checks against the column count 2, not the row count 3.
    EXPECT_DEATH(qr.permute(vec({1})), terminated("vector wrong length to permute (1!=2)"));
    qr.partialSolve(vec({1, 2, 3}), 1); // the first column alone solves
}

TEST(DoubleLeastSqQRDeathTest, LengthAndNoColumns) {
    const DoubleLeastSqQR ls(rowsOf(2, 2, {1, 0, 0, 1}));
    EXPECT_DEATH(ls.solve(vec({1})), terminated("b vector length wrong (1!=2)"));
    EXPECT_DEATH(ls.residual(vec({1, 2, 3})), terminated("b vector length wrong (3!=2)"));
    // With no columns, both solve() and residual() end even though the length of b matches the 2
    // rows.
    const DoubleLeastSqQR none(DoubleGenMat(2, 0));
    EXPECT_DEATH(none.solve(vec({1, 2})), terminated(kCantSolve));
    EXPECT_DEATH(none.residual(vec({1, 2})), terminated(kCantSolve));
    // Without pivoting a zero diagonal element before the free ones cannot
    // be solved around.
    DoubleLeastSqQR plain;
    // doPivoting(0) is set before factor() so that it governs that factorisation.
    plain.doPivoting(0);
    plain.factor(rowsOf(2, 2, {0, 1, 0, 1}));
    EXPECT_DEATH(plain.solve(vec({1, 1})), terminated(kCantSolve));
}

TEST(DoubleLeastSqQRDeathTest, ZeroDiagonalBeforeTheFreeColumnsWithPivoting) {
    // Pivoting orders R's diagonal only for finite input under a tolerance
    // that is not negative; otherwise a zero diagonal element can come before
    // the free columns, and solve() ends.
    const double inf = std::numeric_limits<double>::infinity();
    const DoubleLeastSqQR infinite(rowsOf(2, 2, {inf, 0, 1, 0}));
    // The sign a caller can test first: a zero diagonal element outside the
    // free columns.
    EXPECT_LT(infinite.rank(), 2u - infinite.numFreeCols());
    EXPECT_DEATH(infinite.solve(DoubleVec(2u, 1.0)), terminated(kCantSolve));
    DoubleLeastSqQR negative(DoubleGenMat(2, 2, 0.0));
    // With a negative tolerance the all-zero matrix frees no columns, yet its rank is below 2.
    negative.setTolerance(-1.0);
    EXPECT_EQ(negative.numFreeCols(), 0u);
    EXPECT_LT(negative.rank(), 2u);
    EXPECT_DEATH(negative.solve(vec({1, 1})), terminated(kCantSolve));
    // A second factor() reads the permutation (0, 1) as constraints: column
    // 1, now zero, is held in front.
    DoubleLeastSqQR again(rowsOf(2, 2, {1, 0, 0, 1}));
    again.factor(rowsOf(2, 2, {1, 0, 1, 0}));
    // With the zero column held in front and no column freed, the rank drops below 2 and solve()
    // ends, as in the two cases above.
    EXPECT_EQ(again.numFreeCols(), 0u);
    EXPECT_LT(again.rank(), 2u);
    EXPECT_DEATH(again.solve(vec({1, 1})), terminated(kCantSolve));
}

} // namespace
