// Tests of the LU routines: exact small cases worked by hand, and differential
// checks against reference LAPACK on random matrices.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "kernels_support.h"
#include "linpack.h"

namespace {

using namespace karvo::kernels;
using kernels_test::kEps;
using kernels_test::Matrix;

// Reads the list in row-major order into m(i, j); the list must hold at least n * n values, since
// the iterator is advanced n * n times without a bound check.
Matrix fromRows(int n, std::initializer_list<double> rowMajor) {
    Matrix m(n, n);
    auto it = rowMajor.begin();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m(i, j) = *it++;
    return m;
}

TEST(LinpackLuTest, FactorsSolvesAndInvertsByHand) {
    // (2 1; 4 4): row 2 is the pivot, multiplier -1/2, U = (4 4; 0 -1).
    Matrix a = fromRows(2, {2, 1, 4, 4});
    int ipvt[2] = {0, 0};
    // A return of 0 means no zero pivot was met.
    EXPECT_EQ(dgefa(a.ptr(), a.ld, 2, ipvt), 0);
    // Pivot indices are 1-based: ipvt[0] = 2 brings row 2 (4 4) up, and the last step always
    // pivots on itself.
    EXPECT_EQ(ipvt[0], 2);
    EXPECT_EQ(ipvt[1], 2);
    EXPECT_EQ(a(0, 0), 4.0);
    EXPECT_EQ(a(0, 1), 4.0);
    // The multiplier is stored negated: after the swap, 2 / 4 = 0.5 is kept as -0.5, and U(1, 1) =
    // 1 - 0.5 * 4 = -1.
    EXPECT_EQ(a(1, 0), -0.5);
    EXPECT_EQ(a(1, 1), -1.0);

    double b[2] = {4, 12}; // A (1, 2)' = (4, 12)'
    // job 0 solves A x = b; job 1 solves A' x = b with the same factors.
    dgesl(a.ptr(), a.ld, 2, ipvt, b, 0);
    EXPECT_EQ(b[0], 1.0);
    EXPECT_EQ(b[1], 2.0);
    double bt[2] = {10, 9}; // A' (1, 2)' = (10, 9)'
    dgesl(a.ptr(), a.ld, 2, ipvt, bt, 1);
    EXPECT_EQ(bt[0], 1.0);
    EXPECT_EQ(bt[1], 2.0);

    double det[2] = {0, 0};
    double work[2];
    // Going by the jobs used here, the tens digit asks for the determinant and the units digit for
    // the inverse. det = 4 * -1 = -4, and the one exchange flips it to 4. The inverse is (1/4)(4
    // -1; -4 2).
    dgedi(a.ptr(), a.ld, 2, ipvt, det, work, 11);
    EXPECT_EQ(det[0], 4.0);
    // The determinant is det[0] * 10^det[1].
    EXPECT_EQ(det[1], 0.0);
    EXPECT_EQ(a(0, 0), 1.0);
    EXPECT_EQ(a(0, 1), -0.25);
    EXPECT_EQ(a(1, 0), -1.0);
    EXPECT_EQ(a(1, 1), 0.5);
}

TEST(LinpackLuTest, SymmetricExampleAndZeroPivot) {
    Matrix a = fromRows(2, {2, 1, 1, 3});
    int ipvt[2];
    ASSERT_EQ(dgefa(a.ptr(), a.ld, 2, ipvt), 0);
    double b[2] = {3, 4};
    dgesl(a.ptr(), a.ld, 2, ipvt, b, 0);
    EXPECT_EQ(b[0], 1.0);
    EXPECT_EQ(b[1], 1.0);
    double det[2];
    dgedi(a.ptr(), a.ld, 2, ipvt, det, nullptr, 10);
    EXPECT_EQ(det[0], 5.0);
    EXPECT_EQ(det[1], 0.0);

    // (1 2; 2 4) eliminates to an exact zero in the last pivot.
    Matrix s = fromRows(2, {1, 2, 2, 4});
    // The copy lets dgeco factor the original matrix, because dgefa has overwritten s.
    Matrix s2 = s;
    // Pivoting brings (2 4) up with multiplier 0.5, and 2 - 0.5 * 4 = 0; the 1-based index 2 of
    // that zero pivot is returned.
    EXPECT_EQ(dgefa(s.ptr(), s.ld, 2, ipvt), 2);
    EXPECT_EQ(s(1, 1), 0.0);
    dgedi(s.ptr(), s.ld, 2, ipvt, det, nullptr, 10);
    EXPECT_EQ(det[0], 0.0);
    double z[2];
    // An exactly singular matrix gives an estimated reciprocal condition of 0.
    EXPECT_EQ(dgeco(s2.ptr(), s2.ld, 2, ipvt, z), 0.0);

    // A zero first column: info names it, the elimination goes on.
    Matrix c = fromRows(2, {0, 1, 0, 2});
    EXPECT_EQ(dgefa(c.ptr(), c.ld, 2, ipvt), 1);
    // With n = 0 there is no pivot to test, so the result is 0.
    EXPECT_EQ(dgefa(c.ptr(), c.ld, 0, ipvt), 0);
}

TEST(LinpackLuTest, DeterminantStaysInRange) {
    struct Case {
        double d0, d1, d2;
        double mantissa, exponent;
    };
    // On a diagonal matrix no rows are exchanged, so the determinant is d0 * d1 * d2. The mantissa
    // is kept in [1, 10) with a separate power of ten: 1e200 * 1e200 * 3 is kept as 3 and 400, and
    // -0.5 * 4 * 1 as -2 and 0.
    const Case cases[] = {
        {1e200, 1e200, 3.0, 3.0, 400.0}, // the product would overflow
        {1e-200, 1e-200, 2.0, 2.0, -400.0},
        {-0.5, 4.0, 1.0, -2.0, 0.0},
    };
    for (const Case& k : cases) {
        Matrix a(3, 3);
        a(0, 0) = k.d0;
        a(1, 1) = k.d1;
        a(2, 2) = k.d2;
        int ipvt[3];
        ASSERT_EQ(dgefa(a.ptr(), a.ld, 3, ipvt), 0);
        double det[2];
        dgedi(a.ptr(), a.ld, 3, ipvt, det, nullptr, 10);
        // Repeated scaling by ten rounds the mantissa, so it is compared with a tolerance.
        EXPECT_NEAR(det[0], k.mantissa, 1e-13) << k.d0;
        EXPECT_EQ(det[1], k.exponent) << k.d0;
    }
}

TEST(LinpackLuTest, DeterminantOfNonFiniteFactorsTerminates) {
    // Scaling an infinite or NaN mantissa towards [1, 10) would never end.
    const double values[] = {std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    for (double v : values) {
        Matrix a(2, 2);
        a(0, 0) = 1.0;
        a(1, 1) = v;
        int ipvt[2];
        // The return value is ignored: only termination and a non-finite mantissa are checked.
        dgefa(a.ptr(), a.ld, 2, ipvt);
        double det[2];
        dgedi(a.ptr(), a.ld, 2, ipvt, det, nullptr, 10);
        EXPECT_FALSE(std::isfinite(det[0])) << v;
    }
}

#if KARVO_HAVE_LAPACK

// Each shape gives a label, the dimensions, the rank, the condition number and the seed that
// makeProblem receives.
const kernels_test::Shape kSquareShapes[] = {
    {"single", 1, 1, 1, 1.0, 11u},    {"small", 2, 2, 2, 10.0, 12u},
    {"medium", 17, 17, 17, 1e3, 13u}, {"larger", 40, 40, 40, 1e2, 14u},
    {"ill", 25, 25, 25, 1e10, 15u},   {"very ill", 12, 12, 12, 1e14, 16u},
};

TEST(LinpackLuOracleTest, MatchesReferenceLapack) {
    for (const kernels_test::Shape& shape : kSquareShapes) {
        SCOPED_TRACE(kernels_test::describe(shape));
        const Matrix a = kernels_test::makeProblem(shape);
        const int n = a.rows;
        const double cond = shape.cond;

        Matrix ours = a;
        std::vector<int> ipvt(n);
        EXPECT_EQ(dgefa(ours.ptr(), ours.ld, n, ipvt.data()), 0);
        Matrix ref = a;
        std::vector<int> ipiv(n);
        int info = -1;
        // Reference pivots are also 1-based, so the two pivot vectors can be compared directly.
        dgetrf_(&n, &n, ref.ptr(), &ref.ld, ipiv.data(), &info);
        ASSERT_EQ(info, 0);

        // The same pivots, and U to rounding (L is stored in another row
        // order: LAPACK applies later exchanges to earlier columns).
        EXPECT_EQ(ipvt, ipiv);
        EXPECT_LE(
            maxAbsDiff(kernels_test::upperPart(ours, n, n), kernels_test::upperPart(ref, n, n)),
            100 * n * kEps * maxAbs(a));

        // Solutions of A x = b and A' x = b.
        std::mt19937 rng(shape.seed);
        const Matrix b = kernels_test::randomMatrix(n, 1, rng);
        // The error of a solve grows with the condition number, so the tolerance scales with cond
        // as well as with n.
        const double solveTol = 100 * n * kEps * cond;
        for (int job = 0; job < 2; ++job) {
            Matrix x = b;
            dgesl(ours.ptr(), ours.ld, n, ipvt.data(), x.ptr(), job);
            Matrix y = b;
            const int one = 1;
            // The trailing 1 is the hidden length argument of the Fortran character parameter.
            dgetrs_(job == 0 ? "N" : "T", &n, &one, ref.ptr(), &ref.ld, ipiv.data(), y.ptr(), &y.ld,
                    &info, 1);
            EXPECT_LE(maxAbsDiff(x, y), solveTol * maxAbs(y)) << "job " << job;
        }

        // Determinant: the product of LAPACK's pivots with the exchanges' signs.
        double det[2];
        Matrix forDet = ours;
        dgedi(forDet.ptr(), forDet.ld, n, ipvt.data(), det, nullptr, 10);
        double logRef = 0.0;
        double signRef = 1.0;
        for (int i = 0; i < n; ++i) {
            logRef += std::log10(std::fabs(ref(i, i)));
            // One step contributes a factor of -1 when exactly one of two things holds: its pivot
            // is negative, or it exchanged rows. For example, a pivot of -3 with an exchange
            // leaves the sign unchanged.
            signRef *= (ref(i, i) < 0) != (ipiv[i] != i + 1) ? -1.0 : 1.0;
        }
        EXPECT_GE(std::fabs(det[0]), 1.0);
        EXPECT_LT(std::fabs(det[0]), 10.0);
        EXPECT_EQ(det[0] < 0, signRef < 0);
        // log10 of the mantissa plus the exponent gives log10 of |det|, and that is compared with
        // the sum of log10 |U(i, i)|.
        EXPECT_NEAR(std::log10(std::fabs(det[0])) + det[1], logRef, 1e-12 * n);

        // Inverse against dgetri.
        Matrix inv = ours;
        std::vector<double> work(n);
        // Job 1 forms the inverse only, using n entries of work.
        dgedi(inv.ptr(), inv.ld, n, ipvt.data(), det, work.data(), 1);
        Matrix refInv = ref;
        const int lwork = 64 * n;
        std::vector<double> rwork(lwork);
        dgetri_(&n, refInv.ptr(), &refInv.ld, ipiv.data(), rwork.data(), &lwork, &info);
        ASSERT_EQ(info, 0);
        EXPECT_LE(maxAbsDiff(inv, refInv), solveTol * maxAbs(refInv));

        // The condition estimate: a lower bound for ||A^-1||_1 makes rcond at
        // least the true value, and the estimate is rarely far off.
        Matrix forCond = a;
        std::vector<double> z(n);
        // dgeco refactors the original matrix and rewrites ipvt. Since it factors exactly as dgefa
        // does, the pivots stay the same.
        const double rcond = dgeco(forCond.ptr(), forCond.ld, n, ipvt.data(), z.data());
        double normA = 0.0;
        double normInv = 0.0;
        for (int j = 0; j < n; ++j) {
            double sa = 0.0;
            double si = 0.0;
            for (int i = 0; i < n; ++i) {
                sa += std::fabs(a(i, j));
                si += std::fabs(refInv(i, j));
            }
            normA = std::max(normA, sa);
            normInv = std::max(normInv, si);
        }
        // The 1-norm condition uses the reference inverse as the value of A^-1.
        const double trueRcond = 1.0 / (normA * normInv);
        // The 1e-6 slack absorbs rounding in the reference inverse.
        EXPECT_GE(rcond, trueRcond * (1 - 1e-6));
        EXPECT_LE(rcond, 100 * trueRcond);
        // dgeco factors exactly as dgefa does.
        EXPECT_EQ(forCond.data, ours.data);
    }
}

TEST(LinpackLuOracleTest, RankDeficientIsNumericallySingular) {
    const kernels_test::Shape shape = {"rank deficient", 20, 20, 15, 10.0, 21u};
    SCOPED_TRACE(kernels_test::describe(shape));
    Matrix a = kernels_test::makeProblem(shape);
    std::vector<int> ipvt(a.rows);
    std::vector<double> z(a.rows);
    const double rcond = dgeco(a.ptr(), a.ld, a.rows, ipvt.data(), z.data());
    // A 20 x 20 matrix of rank 15 must give an estimate near rounding level.
    EXPECT_LT(rcond, 1e-13);
}

#endif

} // namespace
