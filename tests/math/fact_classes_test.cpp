// fact_classes_test.cpp - the factorisation classes on small hand-made
// matrices: results, queries, the warnings that continue, the persistence of
// pivot constraints and of the SVD job, and the sharing of copies.
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "fact_test_util.h"
#include "karvo/math/DoubleChDecomp.h"
#include "karvo/math/DoubleGenFact.h"
#include "karvo/math/DoubleLeastSqQR.h"
#include "karvo/math/DoubleQRDecomp.h"
#include "karvo/math/DoubleSVDecomp.h"
#include "karvo/math/RWFactorError.h"
#include "karvo_test.h"
#include "mat_test_util.h"

namespace {

using fact_test::ChPeek;
using fact_test::continued;
using fact_test::doubles;
using fact_test::ints;
using fact_test::vec;
using karvo_test::KarvoTest;
using mat_test::rowsOf;

class FactCatalogueTest : public KarvoTest {};

TEST_F(FactCatalogueTest, CatalogueFiveHasItsNineteenEntries) {
    const char* const formats[] = {
        "Internal error, you've found a bug",
        "Condition number not calculated",
        "b vector length wrong (%u!=%u)",
        "diagonal of Hermetian matrix being factorized is non-real",
        "vector wrong length to permute (%u!=%u)",
        "Invalid Cholesky shift direction",
        "Invalid Cholesky shift columns (%d,%d)",
        "Data matrix wrong height (%u!=%u)",
        "Vector to hold sines or cosines wrong length (%u!=%u)",
        "Different number of residuals than data columns (%u!=%u)",
        "Internal error: The normal equations are not positive definite",
        "Data %d doesn't exist, only %d data columns",
        "vec pointers must have stride == 1",
        "Can't factorize, %ux%u matrix not square",
        "Can't factorize, bandwidth %d too big for %dx%d matrix",
        "Called factor, but a factorization has already been computed",
        "Matrix must have more rows than cols to be factorizable, but %d<%d",
        "Can't solve system of equations, matrix not successfully factorized",
        "Pivoting position specifier must be INITIAL,FREE, or FINAL, not %d",
    };
    for (std::uint16_t k = 0; k < 19; ++k) {
        const RWMessageEntry* entry = RWFindMessage(std::uint16_t(0x5000 + k));
        ASSERT_NE(entry, nullptr) << k;
        EXPECT_STREQ(entry->format, formats[k]);
        const bool continues = k == 0 || k == 1 || k == 3 || k == 15;
        EXPECT_EQ(entry->severity == 0, continues) << k;
    }
    EXPECT_EQ(RWFindMessage(0x5013), nullptr);
    {
        RWFACTInit extra;
        RWFACTInit copied(extra);
        copied = extra;
    }
    // The library's own initialisers keep the catalogue registered.
    EXPECT_NE(RWFindMessage(RWFACT_CANTSOLVE), nullptr);
}

// Every element of x is 1 up to rounding.
void expectOnes(const DoubleVec& x) {
    for (unsigned i = 0; i < x.length(); ++i)
        EXPECT_NEAR(x(int(i)), 1.0, 1e-15) << i;
}

TEST(FactClassNameTest, ExportedNames) {
    EXPECT_STREQ(DoubleGenFact::className, "DoubleGenFact");
    EXPECT_STREQ(DoubleChDecomp::className, "DoubleChDecomp");
    EXPECT_STREQ(DoubleQRDecomp::className, "DoubleQRDecomp");
    EXPECT_STREQ(DoubleSVDecomp::className, "DoubleSVDecomp");
    EXPECT_STREQ(DoubleLeastSqQR::className, "DoubleLeastSqQR");
}

class DoubleGenFactTest : public KarvoTest {};

TEST_F(DoubleGenFactTest, SolvesWithoutConditionEstimate) {
    const DoubleGenFact lu(rowsOf(2, 2, {2, 1, 1, 3}), 0);
    EXPECT_EQ(lu.determinant(), 5.0);
    EXPECT_EQ(doubles(lu.solve(vec({3, 4}))), (std::vector<double>{1, 1}));
    EXPECT_EQ(lu.isSingular(), 0);
    EXPECT_EQ(lu.good(), 1);
    EXPECT_EQ(lu.condition(), -1.0);
    EXPECT_EQ(reports.errors(), continued("Condition number not calculated"));
    // A strided right-hand side gives the same solution.
    const DoubleVec b = vec({3, 0, 4});
    EXPECT_EQ(doubles(lu.solve(b.slice(0, 2, 2))), (std::vector<double>{1, 1}));
}

TEST_F(DoubleGenFactTest, ZeroPivotIsSingular) {
    for (int estimate : {0, 1}) {
        const DoubleGenFact lu(rowsOf(2, 2, {1, 2, 2, 4}), estimate);
        EXPECT_EQ(lu.isSingular(), 1) << estimate;
        EXPECT_EQ(lu.fail(), 1);
        EXPECT_EQ(lu.determinant(), 0.0);
        EXPECT_EQ(lu.condition(), 0.0);
    }
    EXPECT_EQ(reports.errors(), "");
}

TEST_F(DoubleGenFactTest, ConditionEstimateAndInverse) {
    DoubleGenFact lu(rowsOf(2, 2, {4, 7, 2, 6}), 1);
    const double rcond = lu.condition();
    EXPECT_GT(rcond, 0.0);
    EXPECT_LE(rcond, 1.0);
    EXPECT_EQ(lu.isSingular(), 0);
    // det 10; the inverse is (0.6 -0.7; -0.2 0.4).
    EXPECT_DOUBLE_EQ(lu.determinant(), 10.0);
    const DoubleGenMat inv = lu.inverse();
    const double expected[2][2] = {{0.6, -0.7}, {-0.2, 0.4}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            EXPECT_NEAR(inv(i, j), expected[i][j], 1e-15);
    // A nearly singular matrix counts as singular only with the estimate.
    const DoubleGenMat near = rowsOf(2, 2, {1, 1, 1, 1 + 1e-17 * 8});
    lu.factor(near, 1);
    EXPECT_EQ(lu.isSingular(), 1);
    // Large exponents: the determinant keeps its scale.
    lu.factor(rowsOf(2, 2, {1e200, 0, 0, 1e-150}), 0);
    EXPECT_DOUBLE_EQ(lu.determinant(), 1e50);
}

TEST_F(DoubleGenFactTest, EmptyFactorisation) {
    const DoubleGenFact none;
    EXPECT_EQ(none.fail(), 1);
    EXPECT_EQ(none.isSingular(), 0);
    EXPECT_EQ(none.determinant(), 0.0);
    const DoubleGenFact empty(DoubleGenMat(0, 0), 1);
    EXPECT_EQ(empty.fail(), 1);
    EXPECT_EQ(empty.determinant(), 0.0);
}

class DoubleChDecompTest : public KarvoTest {};

TEST_F(DoubleChDecompTest, PositiveDefiniteWithPivoting) {
    const ChPeek ch(rowsOf(2, 2, {4, 2, 2, 3}));
    EXPECT_EQ(ch.isPD(), 1);
    EXPECT_EQ(ch.lastPosFactor(), 1);
    EXPECT_EQ(ch.fail(), 0);
    EXPECT_EQ(ints(ch.pivots()), (std::vector<int>{0, 1}));
    EXPECT_EQ(ch.factorMatrix()(0, 0), 2.0);
    EXPECT_EQ(ch.factorMatrix()(1, 1), std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(ch.condition(), 0.5);
    expectOnes(ch.solve(vec({6, 5})));
    EXPECT_EQ(reports.errors(), "");
}

TEST_F(DoubleChDecompTest, SemidefiniteAndIndefinite) {
    struct Case {
        double a11;
        int pivoting;
        int isPD, lastPos, fail;
    };
    const Case cases[] = {
        {0.0, 1, 0, 0, 0},  // (1 0; 0 0): the remaining diagonal is 0, not negative
        {0.0, 0, 0, 0, 0},  //
        {-1.0, 1, 0, 0, 1}, // (1 0; 0 -1): indefinite
        {-1.0, 0, 0, 0, 1}, //
    };
    for (const Case& c : cases) {
        DoubleChDecomp ch;
        ch.doPivoting(c.pivoting);
        ch.factor(rowsOf(2, 2, {1, 0, 0, c.a11}));
        EXPECT_EQ(ch.isPD(), c.isPD) << c.a11 << " " << c.pivoting;
        EXPECT_EQ(ch.lastPosFactor(), c.lastPos);
        EXPECT_EQ(ch.fail(), c.fail);
        if (c.pivoting) {
            EXPECT_EQ(ch.condition(), 0.0);
        }
    }
    // Not one positive pivot counts as failed; the zero matrix included.
    for (double d : {0.0, -1.0}) {
        const DoubleChDecomp ch(rowsOf(2, 2, {d, 0, 0, d}));
        EXPECT_EQ(ch.lastPosFactor(), -1);
        EXPECT_EQ(ch.fail(), 1) << d;
    }
    // Before any factorisation and for an empty one nothing has failed.
    EXPECT_EQ(DoubleChDecomp().fail(), 0);
    const DoubleChDecomp empty{DoubleGenMat(0, 0)};
    EXPECT_EQ(empty.fail(), 0);
    EXPECT_EQ(empty.isPD(), 1);
    EXPECT_EQ(empty.condition(), 0.0);
    EXPECT_EQ(empty.solve(DoubleVec()).length(), 0u);
}

TEST_F(DoubleChDecompTest, ConditionWithoutPivotingWarns) {
    DoubleChDecomp ch;
    EXPECT_EQ(ch.doPivoting(0), 1);
    ch.factor(rowsOf(2, 2, {4, 2, 2, 3}));
    EXPECT_EQ(ch.condition(), -1.0);
    EXPECT_EQ(reports.errors(), continued("Condition number not calculated"));
    // The permutation is the identity: a view of x comes back.
    DoubleVec x = vec({1, 2});
    DoubleVec same = ch.permute(x);
    same(0) = 9.0;
    EXPECT_EQ(x(0), 9.0);
}

TEST_F(DoubleChDecompTest, TallMatrixFactorsItsLeadingSquare) {
    // Rows below the p x p triangle are kept and never read.
    const ChPeek ch(rowsOf(3, 2, {4, 2, 2, 3, 7, 7}));
    EXPECT_EQ(ch.isPD(), 1);
    EXPECT_EQ(ch.fail(), 0);
    EXPECT_EQ(ch.factorMatrix()(2, 0), 7.0);
    expectOnes(ch.solve(vec({6, 5})));
}

TEST_F(DoubleChDecompTest, PivotConstraintsAndTheirPersistence) {
    DoubleChDecomp ch;
    EXPECT_EQ(ch.setPivoting(3, 1), 0);
    EXPECT_EQ(ints(ch.pivots()), (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(ch.setPivoting(3, -1), 1);
    EXPECT_EQ(ch.setPivoting(1, 1), 0);
    EXPECT_EQ(ints(ch.pivots()), (std::vector<int>{0, 1, 0, -1}));

    const DoubleGenMat increasing = rowsOf(3, 3, {1, 0, 0, 0, 2, 0, 0, 0, 3});
    // A fresh object chooses freely: the largest diagonal first.
    const DoubleChDecomp fresh(increasing);
    EXPECT_EQ(ints(fresh.pivots()), (std::vector<int>{2, 1, 0}));
    for (int k = 0; k < 3; ++k)
        ch.setPivoting(k, 0);
    ch.factor(increasing);
    EXPECT_EQ(ints(ch.pivots()), (std::vector<int>{2, 1, 0}));
    // Factoring again reads (2, 1, 0) as constraints: columns 0 and 1 are
    // INITIAL, in their order, and column 2 is FREE.
    ch.factor(increasing);
    EXPECT_EQ(ints(ch.pivots()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ch.isPD(), 1);
    // A FINAL column goes last even when it is the largest.
    for (int k = 0; k < 3; ++k)
        ch.setPivoting(k, 0);
    ch.setPivoting(2, -1);
    ch.factor(increasing);
    EXPECT_EQ(ints(ch.pivots()), (std::vector<int>{1, 0, 2}));
    expectOnes(ch.solve(vec({1, 2, 3})));
}

TEST_F(DoubleChDecompTest, WithoutPivotingTheConstraintsStay) {
    DoubleChDecomp ch;
    ch.setPivoting(1, 1);
    ch.doPivoting(0);
    ch.factor(rowsOf(2, 2, {4, 2, 2, 3}));
    ch.factor(rowsOf(2, 2, {4, 2, 2, 3}));
    EXPECT_EQ(ints(ch.pivots()), (std::vector<int>{0, 1}));
    // Turning pivoting on afterwards concerns the next factor only: the
    // factorisation held now still solves without a permutation.
    ch.doPivoting(1);
    expectOnes(ch.solve(vec({6, 5})));
    ch.factor(rowsOf(2, 2, {4, 2, 2, 3}));
    EXPECT_EQ(ints(ch.pivots()), (std::vector<int>{1, 0})); // column 1 INITIAL
}

TEST_F(DoubleChDecompTest, CopiesShareUntilFactored) {
    const DoubleGenMat a = rowsOf(2, 2, {1, 0, 0, 2});
    DoubleChDecomp original(a);
    IntVec seen = original.pivots();
    EXPECT_EQ(ints(seen), (std::vector<int>{1, 0}));
    DoubleChDecomp copy(original);
    // Factoring the copy anew leaves the original's permutation alone.
    copy.factor(rowsOf(2, 2, {3, 0, 0, 1}));
    EXPECT_EQ(ints(original.pivots()), (std::vector<int>{1, 0}));
    // (1, 0) read as constraints: column 0 INITIAL, column 1 FREE.
    EXPECT_EQ(ints(copy.pivots()), (std::vector<int>{0, 1}));
    expectOnes(original.solve(vec({1, 2})));
    // Assignment needs equal shapes and copies the state.
    DoubleChDecomp other(rowsOf(2, 2, {9, 0, 0, 1}));
    other = original;
    expectOnes(other.solve(vec({1, 2})));
}

TEST_F(DoubleChDecompTest, PermuteAndUnpermute) {
    const DoubleChDecomp ch(rowsOf(3, 3, {1, 0, 0, 0, 3, 0, 0, 0, 2})); // pivots (1, 2, 0)
    ASSERT_EQ(ints(ch.pivots()), (std::vector<int>{1, 2, 0}));
    const DoubleVec x = vec({10, 20, 30});
    EXPECT_EQ(doubles(ch.permute(x)), (std::vector<double>{20, 30, 10}));
    EXPECT_EQ(doubles(ch.unpermute(x)), (std::vector<double>{30, 10, 20}));
    EXPECT_EQ(doubles(ch.unpermute(ch.permute(x))), doubles(x));
}

class DoubleQRDecompTest : public KarvoTest {};

TEST_F(DoubleQRDecompTest, TallFullRankLeastSquares) {
    const DoubleGenMat a = rowsOf(3, 2, {1, 1, 1, 2, 1, 3});
    const DoubleQRDecomp qr(a);
    EXPECT_EQ(qr.rank(), 2u);
    EXPECT_EQ(qr.isSingular(), 0);
    // The line through (1, 1), (2, 2), (3, 4): intercept -2/3, slope 3/2.
    const DoubleVec y = vec({1, 2, 4});
    const DoubleVec x = qr.solve(y);
    ASSERT_EQ(x.length(), 2u);
    EXPECT_NEAR(x(0), -2.0 / 3.0, 1e-14);
    EXPECT_NEAR(x(1), 1.5, 1e-14);
    const DoubleVec r = qr.computeResidualVec(y, 2);
    for (int j = 0; j < 2; ++j) {
        double d = 0.0;
        for (int i = 0; i < 3; ++i)
            d += a(i, j) * r(i);
        EXPECT_NEAR(d, 0.0, 1e-14) << j;
    }
    // Fitted values and residual add up to y; Q Q'y is y.
    const DoubleVec xb = qr.computeXb(y, 2);
    const DoubleVec qqty = qr.computeQy(qr.computeQTy(y, 2), 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(xb(i) + r(i), y(i), 1e-14);
        EXPECT_NEAR(qqty(i), y(i), 1e-14);
    }
    // k beyond min(n, p), or negative, means min(n, p).
    EXPECT_EQ(doubles(qr.computeQTy(y, 5)), doubles(qr.computeQTy(y, 2)));
    EXPECT_EQ(doubles(qr.computeQTy(y, -1)), doubles(qr.computeQTy(y, 2)));
    // k = 0 uses no column: the residual is y itself.
    EXPECT_EQ(doubles(qr.computeResidualVec(y, 0)), doubles(y));
}

TEST_F(DoubleQRDecompTest, RankAndSingularity) {
    struct Case {
        unsigned m, n;
        std::vector<double> rows;
        unsigned rank;
        int singular;
    };
    const Case cases[] = {
        {2, 2, {1, 2, 3, 4}, 2, 0},
        {3, 2, {1, 0, 2, 0, 3, 0}, 1, 1}, // a zero column
        {2, 3, {1, 2, 3, 4, 5, 6}, 2, 0}, // wide, full row rank
        {2, 3, {1, 0, 0, 0, 0, 0}, 1, 1}, // wide, rank 1
        {3, 3, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1},
        {0, 3, {}, 0, 0},
    };
    for (const Case& c : cases) {
        DoubleGenMat a(c.m, c.n);
        for (unsigned k = 0; k < c.rows.size(); ++k)
            a(int(k / c.n), int(k % c.n)) = c.rows[k];
        const DoubleQRDecomp qr(a);
        EXPECT_EQ(qr.rank(), c.rank) << c.m << "x" << c.n;
        EXPECT_EQ(qr.isSingular(), c.singular) << c.m << "x" << c.n;
        EXPECT_EQ(qr.pivots().length(), c.n);
    }
}

TEST_F(DoubleQRDecompTest, PivotsWithAndWithoutPivoting) {
    const DoubleGenMat a = rowsOf(2, 3, {1, 0, 3, 0, 2, 0}); // norms 1, 2, 3
    DoubleQRDecomp qr(a);
    EXPECT_EQ(ints(qr.pivots()), (std::vector<int>{2, 1, 0}));
    // Wide: the solution is zero on the column pivoted last.
    const DoubleVec x = qr.solve(vec({3, 4}));
    EXPECT_EQ(x(0), 0.0);
    EXPECT_NEAR(x(1), 2.0, 1e-15);
    EXPECT_NEAR(x(2), 1.0, 1e-15);
    // Without pivoting the columns stay in place and the constraints stay.
    DoubleQRDecomp plain;
    plain.doPivoting(0);
    plain.factor(a);
    EXPECT_EQ(plain.pivots().length(), 0u);
    EXPECT_EQ(doubles(plain.permute(vec({1, 2, 3}))), (std::vector<double>{1, 2, 3}));
}

TEST_F(DoubleQRDecompTest, WideMatrixPivotsAtTheLastRow) {
    // Column 2 leads; then the last row holds 1 in column 0 and 0 in column
    // 1, so column 0 comes second and R's leading 2 x 2 is regular.
    const DoubleGenMat a = rowsOf(2, 3, {1, 0, 0, 0, 2, 3});
    const fact_test::QRPeek qr(a);
    EXPECT_EQ(ints(qr.pivots()), (std::vector<int>{2, 0, 1}));
    ASSERT_EQ(qr.rank(), 2u);
    EXPECT_EQ(qr.isSingular(), 0);
    EXPECT_EQ(qr.qraux()(1), 0.0);
    const std::vector<double> basic = {1, 0, 2.0 / 3.0};
    EXPECT_EQ(doubles(qr.solve(vec({1, 2}))), basic);
    DoubleLeastSqQR ls(a);
    EXPECT_EQ(ls.numFreeCols(), 1u);
    EXPECT_EQ(doubles(ls.solve(vec({1, 2}))), basic);
}

class DoubleLeastSqQRTest : public KarvoTest {};

TEST_F(DoubleLeastSqQRTest, RankDecisionByTolerance) {
    // Rank 2: column 2 = 2 column 1 - column 0, so R(2, 2) is rounding noise.
    DoubleLeastSqQR ls(rowsOf(3, 3, {1, 4, 7, 2, 5, 8, 3, 6, 10}));
    EXPECT_EQ(ls.numFreeCols(), 0u);
    ls.factor(rowsOf(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(ls.numEquations(), 3u);
    EXPECT_EQ(ls.setTolerance(1e-10), 0.0);
    EXPECT_EQ(ls.numFreeCols(), 1u);
    EXPECT_EQ(ls.isUnderDetermined(), 1);
    const DoubleVec b = vec({1, 1, 1}); // = column 1 - column 0 ... consistent
    const DoubleVec x = ls.solve(b);
    const int last = ls.pivots()(2);
    EXPECT_EQ(x(last), 0.0);
    const DoubleVec r = ls.residual(b);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(r(i), 0.0, 1e-13);
    // factor resets the tolerance.
    ls.factor(rowsOf(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(ls.setTolerance(0.0), 0.0);
}

TEST_F(DoubleLeastSqQRTest, ExactAndTinyDiagonalWithZeroTolerance) {
    // A zero column gives an exactly zero R(2, 2): one free column at tol 0.
    DoubleLeastSqQR exact(rowsOf(3, 3, {1, 4, 0, 2, 5, 0, 3, 7, 0}));
    EXPECT_EQ(exact.numFreeCols(), 1u);
    const DoubleVec x = exact.solve(vec({1, 2, 3}));
    EXPECT_EQ(x(2), 0.0);
    // A tiny but non-zero one counts at tol 0 as a column of its own.
    DoubleLeastSqQR tiny(rowsOf(3, 3, {1, 4, 1e-20, 2, 5, 0, 3, 7, 0}));
    EXPECT_EQ(tiny.numFreeCols(), 0u);
    EXPECT_EQ(tiny.isUnderDetermined(), 0);
    tiny.setTolerance(1e-10);
    EXPECT_EQ(tiny.numFreeCols(), 1u);
}

TEST_F(DoubleLeastSqQRTest, WideMatrixHasFreeColumns) {
    DoubleLeastSqQR ls(rowsOf(2, 3, {1, 0, 3, 0, 2, 0}));
    EXPECT_EQ(ls.numFreeCols(), 1u);
    const DoubleVec x = ls.solve(vec({3, 4}));
    EXPECT_EQ(x(0), 0.0);
    EXPECT_NEAR(x(1), 2.0, 1e-15);
    EXPECT_NEAR(x(2), 1.0, 1e-15);
}

class DoubleSVDecompTest : public KarvoTest {};

TEST_F(DoubleSVDecompTest, JobDecidesTheVectors) {
    const DoubleGenMat a = rowsOf(3, 2, {3, 0, 0, 4, 0, 0});
    DoubleSVDecomp svd(a);
    EXPECT_EQ(svd.leftVecs().rows(), 3u);
    EXPECT_EQ(svd.leftVecs().cols(), 3u);
    EXPECT_EQ(svd.rightVecs().rows(), 2u);
    EXPECT_EQ(svd.rightVecs().cols(), 2u);
    EXPECT_EQ(doubles(svd.singularValues()), (std::vector<double>{4, 3}));
    EXPECT_EQ(svd.numSVsFound(), 2u);
    EXPECT_EQ(svd.good(), 1);
    EXPECT_EQ(svd.eValues().length(), 2u);

    EXPECT_EQ(svd.computeAllLeftVecs(0), 1);
    svd.factor(a);
    EXPECT_EQ(svd.leftVecs().cols(), 2u);
    EXPECT_EQ(svd.computeAllLeftVecs(1), 0);
    EXPECT_EQ(svd.computeLeftVecs(0), 1);
    EXPECT_EQ(svd.computeAllLeftVecs(1), 0); // left vectors off: nothing happens
    EXPECT_EQ(svd.computeRightVecs(0), 1);
    svd.factor(a);
    EXPECT_EQ(svd.leftVecs().rows(), 0u);
    EXPECT_EQ(svd.rightVecs().rows(), 0u);
    EXPECT_EQ(doubles(svd.singularValues()), (std::vector<double>{4, 3}));
    // The job persists: turning the vectors on again brings back all of them.
    EXPECT_EQ(svd.computeLeftVecs(1), 0);
    EXPECT_EQ(svd.computeRightVecs(1), 0);
    svd.factor(a);
    EXPECT_EQ(svd.leftVecs().cols(), 3u);
    EXPECT_EQ(svd.rightVecs().cols(), 2u);
}

TEST_F(DoubleSVDecompTest, EmptyAndDegenerateShapes) {
    const DoubleSVDecomp none;
    EXPECT_EQ(none.good(), 0);
    EXPECT_EQ(none.numSVsFound(), 0u);
    const DoubleSVDecomp noCols(DoubleGenMat(3, 0));
    EXPECT_EQ(noCols.fail(), 1);
    EXPECT_EQ(noCols.singularValues().length(), 0u);
    EXPECT_EQ(noCols.leftVecs().rows(), 3u);
    EXPECT_EQ(noCols.leftVecs()(2, 2), 1.0);
    const DoubleSVDecomp zero(DoubleGenMat(2, 2, 0.0));
    EXPECT_EQ(doubles(zero.singularValues()), (std::vector<double>{0, 0}));
    EXPECT_EQ(zero.good(), 1);
}

TEST_F(DoubleSVDecompTest, CopiesKeepTheirResults) {
    const DoubleSVDecomp first(rowsOf(2, 2, {2, 0, 0, 1}));
    DoubleSVDecomp copy(first);
    copy.factor(rowsOf(2, 2, {5, 0, 0, 7}));
    EXPECT_EQ(doubles(first.singularValues()), (std::vector<double>{2, 1}));
    EXPECT_EQ(doubles(copy.singularValues()), (std::vector<double>{7, 5}));
}

} // namespace
