// Tests of the QR routines: hand-worked reductions, column constraints, the
// products and solutions of the compact form, and differential checks
// against reference LAPACK.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "kernels_support.h"
#include "linpack.h"

namespace {

using namespace karvo::kernels;
using kernels_test::kEps;
using kernels_test::Matrix;

enum : int { kQy = 10000, kQty = 1000, kB = 100, kRsd = 10, kXb = 1 };

TEST(LinpackQrTest, HandExample) {
    // (3, 4)': one reflection, R = -5, v = (1.6, 0.8).
    Matrix x(2, 1);
    x(0, 0) = 3;
    x(1, 0) = 4;
    double qraux[1], work[1];
    dqrdc(x.ptr(), x.ld, 2, 1, qraux, nullptr, work, 0);
    EXPECT_NEAR(x(0, 0), -5.0, 1e-15);
    EXPECT_NEAR(x(1, 0), 0.8, 1e-15);
    EXPECT_NEAR(qraux[0], 1.6, 1e-15);

    const Matrix before = x;
    const double y[2] = {6, 8};
    double qy[2], qty[2], b[1], rsd[2], xb[2];
    EXPECT_EQ(
        dqrsl(x.ptr(), x.ld, 2, 1, qraux, y, qy, qty, b, rsd, xb, kQy + kQty + kB + kRsd + kXb), 0);
    EXPECT_EQ(x.data, before.data); // the diagonal is restored
    EXPECT_NEAR(qty[0], -10.0, 1e-14);
    EXPECT_NEAR(qty[1], 0.0, 1e-14);
    EXPECT_NEAR(b[0], 2.0, 1e-15);
    EXPECT_NEAR(rsd[0], 0.0, 1e-14);
    EXPECT_NEAR(rsd[1], 0.0, 1e-14);
    EXPECT_NEAR(xb[0], 6.0, 1e-14);
    EXPECT_NEAR(xb[1], 8.0, 1e-14);
    // Q is its own inverse here (one reflector): Q y = Q' y.
    EXPECT_EQ(qy[0], qty[0]);
    EXPECT_EQ(qy[1], qty[1]);
}

TEST(LinpackQrTest, PivotingHonoursConstraints) {
    struct Case {
        std::vector<int> constraints;
        std::vector<int> order;
    };
    // Orthogonal columns of norms 1, 3, 2: free columns go by decreasing norm.
    const Case cases[] = {
        {{0, 0, 0}, {2, 3, 1}},  {{1, 0, 0}, {1, 2, 3}}, {{0, -1, 0}, {3, 1, 2}},
        {{-1, 1, 0}, {2, 3, 1}}, {{0, 1, 1}, {2, 3, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::PrintToString(k.constraints));
        Matrix x(4, 3);
        x(0, 0) = 1;
        x(1, 1) = 3;
        x(2, 2) = 2;
        std::vector<int> jpvt = k.constraints;
        double qraux[3], work[3];
        dqrdc(x.ptr(), x.ld, 4, 3, qraux, jpvt.data(), work, 1);
        EXPECT_EQ(jpvt, k.order);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(std::fabs(x(i, i)), (std::vector<double>{1, 3, 2})[k.order[i] - 1]);
    }
}

TEST(LinpackQrTest, LastRowOfWideMatrixIsPivoted) {
    // (1 0 0; 0 2 3): column 3 leads; after its reflection columns 1 and 2
    // have remaining norms 1 and 0 in the last row, so column 1 comes second
    // even though that step reflects nothing.
    Matrix x(2, 3);
    x(0, 0) = 1;
    x(1, 1) = 2;
    x(1, 2) = 3;
    int jpvt[3] = {0, 0, 0};
    double qraux[3] = {-7, -7, -7}, work[3];
    dqrdc(x.ptr(), x.ld, 2, 3, qraux, jpvt, work, 1);
    EXPECT_EQ(std::vector<int>(jpvt, jpvt + 3), (std::vector<int>{3, 1, 2}));
    // R = (-3 0 -2; 0 -1 0), the reflector v = (1, 1) with qraux 1.
    EXPECT_EQ(x.data, (std::vector<double>{-3, 1, 0, -1, -2, 0}));
    EXPECT_EQ(qraux[0], 1.0);
    EXPECT_EQ(qraux[1], 0.0);

    // R's leading 2 x 2 is regular: X P b = y is solved exactly.
    const double y[2] = {1, 2};
    double qty[2], b[2];
    EXPECT_EQ(dqrsl(x.ptr(), x.ld, 2, 2, qraux, y, nullptr, qty, b, nullptr, nullptr, kB), 0);
    EXPECT_EQ(b[0], 2.0 / 3.0);
    EXPECT_EQ(b[1], 1.0);
}

TEST(LinpackQrTest, PivotingIsGreedyAtEveryStep) {
    // At step k the column brought to position k has the largest remaining
    // norm: |R(k, k)| is at least the norm of rows k.. of every later column
    // at that step, which the later reflectors (rows k + 1..) keep, so it is
    // the norm of R(k..min(j, n - 1), j). The step that reaches the last row
    // of a wide or square matrix pivots too and sets its qraux to 0.
    const kernels_test::Shape shapes[] = {
        {"wide", 7, 30, 7, 10.0, 191u},     {"wide", 5, 9, 5, 100.0, 192u},
        {"wide", 8, 15, 8, 10.0, 93u},      {"square", 6, 6, 6, 10.0, 193u},
        {"single row", 1, 4, 1, 1.0, 194u}, {"tall", 9, 4, 4, 10.0, 195u},
    };
    for (const kernels_test::Shape& shape : shapes) {
        SCOPED_TRACE(kernels_test::describe(shape));
        Matrix x = kernels_test::makeProblem(shape);
        const int n = x.rows, p = x.cols, q = std::min(n, p);
        std::vector<double> qraux(p, -7.0), work(p);
        std::vector<int> jpvt(p, 0);
        dqrdc(x.ptr(), x.ld, n, p, qraux.data(), jpvt.data(), work.data(), 1);
        for (int k = 0; k < q; ++k) {
            for (int j = k + 1; j < p; ++j) {
                double sum = 0.0;
                for (int i = k; i <= std::min(j, n - 1); ++i)
                    sum += x(i, j) * x(i, j);
                EXPECT_GE(std::fabs(x(k, k)), std::sqrt(sum) * (1.0 - 1e-10))
                    << "step " << k << " column " << j;
            }
        }
        if (n <= p) {
            EXPECT_EQ(qraux[n - 1], 0.0);
        }
    }
}

TEST(LinpackQrTest, SolveEdgeCases) {
    // A zero column met without pivoting: info names it, the residual is
    // still computed.
    Matrix x(3, 3);
    x(0, 0) = 1;
    x(1, 0) = 1;
    x(0, 2) = 2;
    x(2, 2) = 1;
    double qraux[3], work[3];
    dqrdc(x.ptr(), x.ld, 3, 3, qraux, nullptr, work, 0);
    EXPECT_EQ(x(1, 1), 0.0);
    EXPECT_EQ(qraux[1], 0.0);
    const double y[3] = {1, 2, 3};
    double qty[3], b[3], rsd[3] = {-1, -1, -1};
    EXPECT_EQ(dqrsl(x.ptr(), x.ld, 3, 3, qraux, y, nullptr, qty, b, rsd, nullptr, kB + kRsd), 2);
    for (double r : rsd)
        EXPECT_NEAR(r, 0.0, 1e-15);

    // No columns: Q is the identity, everything is residual.
    double qy[3], xb[3] = {-1, -1, -1};
    EXPECT_EQ(dqrsl(x.ptr(), x.ld, 3, 0, qraux, y, qy, qty, nullptr, rsd, xb,
                    kQy + kQty + kB + kRsd + kXb),
              0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(qy[i], y[i]);
        EXPECT_EQ(qty[i], y[i]);
        EXPECT_EQ(rsd[i], y[i]);
        EXPECT_EQ(xb[i], 0.0);
    }

    // A single row.
    Matrix one(1, 2);
    one(0, 0) = 2;
    one(0, 1) = 5;
    dqrdc(one.ptr(), one.ld, 1, 2, qraux, nullptr, work, 0);
    const double y1 = 3;
    double b1 = 0, r1 = -1, xb1 = 0, qty1 = 0;
    EXPECT_EQ(
        dqrsl(one.ptr(), one.ld, 1, 1, qraux, &y1, nullptr, &qty1, &b1, &r1, &xb1, kB + kRsd + kXb),
        0);
    EXPECT_EQ(b1, 1.5);
    EXPECT_EQ(r1, 0.0);
    EXPECT_EQ(xb1, 3.0);
    one(0, 0) = 0;
    EXPECT_EQ(dqrsl(one.ptr(), one.ld, 1, 1, qraux, &y1, nullptr, &qty1, &b1, nullptr, nullptr, kB),
              1);
}

// Q (n x n) of a compact QR, column by column from Q e_i.
Matrix explicitQ(Matrix& qr, int k, const std::vector<double>& qraux) {
    const int n = qr.rows;
    Matrix q(n, n);
    for (int i = 0; i < n; ++i) {
        std::vector<double> e(n, 0.0);
        e[i] = 1.0;
        dqrsl(qr.ptr(), qr.ld, n, k, qraux.data(), e.data(), q.col(i), nullptr, nullptr, nullptr,
              nullptr, kQy);
    }
    return q;
}

const kernels_test::Shape kQrShapes[] = {
    {"tall", 30, 10, 10, 10.0, 91u}, {"square", 12, 12, 12, 100.0, 92u},
    {"wide", 8, 15, 8, 10.0, 93u},   {"rank deficient", 20, 10, 6, 10.0, 94u},
    {"ill", 25, 8, 8, 1e8, 95u},     {"column", 9, 1, 1, 1.0, 96u},
};

TEST(LinpackQrTest, FactorsReconstructAndResidualsAreOrthogonal) {
    for (const kernels_test::Shape& shape : kQrShapes) {
        for (int job = 0; job < 2; ++job) {
            SCOPED_TRACE(kernels_test::describe(shape) + " job " + std::to_string(job));
            const Matrix x = kernels_test::makeProblem(shape);
            const int n = x.rows, p = x.cols, q = std::min(n, p);
            Matrix qr = x;
            std::vector<double> qraux(p), work(p);
            std::vector<int> jpvt(p, 0);
            dqrdc(qr.ptr(), qr.ld, n, p, qraux.data(), jpvt.data(), work.data(), job);
            if (job == 0)
                for (int j = 0; j < p; ++j)
                    jpvt[j] = j + 1;

            // Q orthogonal and Q R = X P.
            const Matrix qm = explicitQ(qr, q, qraux);
            EXPECT_LE(kernels_test::orthogonalityError(qm, n), 50 * n * kEps);
            const Matrix rebuilt = kernels_test::multiply(qm, kernels_test::upperPart(qr, n, p));
            EXPECT_LE(maxAbsDiff(rebuilt, kernels_test::permuteColumns(x, jpvt)), 50 * n * kEps);

            // Beyond the rank, R's diagonal is at rounding level with pivoting.
            if (job == 1) {
                for (int i = shape.rank; i < q; ++i)
                    EXPECT_LE(std::fabs(qr(i, i)), 1e-13) << i;
            }

            // Residual orthogonal to the columns used; fit + residual = y.
            std::mt19937 rng(shape.seed);
            const Matrix y = kernels_test::randomMatrix(n, 1, rng);
            const int k = std::min(q, shape.rank);
            std::vector<double> qty(n), rsd(n), xb(n);
            dqrsl(qr.ptr(), qr.ld, n, k, qraux.data(), y.data.data(), nullptr, qty.data(), nullptr,
                  rsd.data(), xb.data(), kRsd + kXb);
            const Matrix xp = kernels_test::permuteColumns(x, jpvt);
            for (int j = 0; j < k; ++j) {
                double dot = 0.0;
                for (int i = 0; i < n; ++i)
                    dot += xp(i, j) * rsd[i];
                EXPECT_LE(std::fabs(dot), 100 * n * kEps) << "column " << j;
            }
            for (int i = 0; i < n; ++i)
                EXPECT_NEAR(xb[i] + rsd[i], y(i, 0), 20 * n * kEps);
        }
    }
}

#if KARVO_HAVE_LAPACK

TEST(LinpackQrOracleTest, MatchesReferenceLapack) {
    for (const kernels_test::Shape& shape : kQrShapes) {
        SCOPED_TRACE(kernels_test::describe(shape));
        const Matrix x = kernels_test::makeProblem(shape);
        const int n = x.rows, p = x.cols, q = std::min(n, p);
        const double tol = 100 * n * kEps * maxAbs(x);
        int info = -1;
        const int lwork = 64 * (n + p + 1);
        std::vector<double> lwk(lwork);

        // Without pivoting: R and the reflectors' scale factors of dgeqrf
        // (same sign convention: R's diagonal opposes the column's lead).
        Matrix ours = x;
        std::vector<double> qraux(p), work(p);
        dqrdc(ours.ptr(), ours.ld, n, p, qraux.data(), nullptr, work.data(), 0);
        Matrix ref = x;
        std::vector<double> tau(q);
        dgeqrf_(&n, &p, ref.ptr(), &ref.ld, tau.data(), lwk.data(), &lwork, &info);
        ASSERT_EQ(info, 0);
        // Beyond the rank the reflectors are made of rounding errors.
        EXPECT_LE(
            maxAbsDiff(kernels_test::upperPart(ours, q, p), kernels_test::upperPart(ref, q, p)),
            tol);
        for (int l = 0; l < std::min({n - 1, p, shape.rank}); ++l)
            EXPECT_NEAR(qraux[l], tau[l], 100 * n * kEps * shape.cond) << l;

        // With pivoting: dgeqp3's order over the numerically independent
        // columns, the last row of a wide matrix included, and the same
        // leading block of R.
        Matrix piv = x;
        std::vector<int> jpvt(p, 0);
        dqrdc(piv.ptr(), piv.ld, n, p, qraux.data(), jpvt.data(), work.data(), 1);
        Matrix refPiv = x;
        std::vector<int> refOrder(p, 0);
        dgeqp3_(&n, &p, refPiv.ptr(), &refPiv.ld, refOrder.data(), tau.data(), lwk.data(), &lwork,
                &info);
        ASSERT_EQ(info, 0);
        const int compared = std::min(shape.rank, q);
        for (int i = 0; i < compared; ++i)
            EXPECT_EQ(jpvt[i], refOrder[i]) << i;
        EXPECT_LE(maxAbsDiff(kernels_test::upperPart(piv, compared, compared),
                             kernels_test::upperPart(refPiv, compared, compared)),
                  tol);

        // Least squares of full-rank tall problems against dgels.
        if (n >= p && shape.rank == p) {
            std::mt19937 rng(shape.seed + 1);
            const Matrix y = kernels_test::randomMatrix(n, 1, rng);
            std::vector<double> qty(n), b(p), rsd(n);
            EXPECT_EQ(dqrsl(piv.ptr(), piv.ld, n, p, qraux.data(), y.data.data(), nullptr,
                            qty.data(), b.data(), rsd.data(), nullptr, kB + kRsd),
                      0);
            std::vector<double> solution(p);
            for (int j = 0; j < p; ++j)
                solution[jpvt[j] - 1] = b[j];
            Matrix a = x;
            Matrix yref = y;
            const int one = 1;
            dgels_("N", &n, &p, &one, a.ptr(), &a.ld, yref.ptr(), &yref.ld, lwk.data(), &lwork,
                   &info, 1);
            ASSERT_EQ(info, 0);
            double scale = 0.0;
            for (int j = 0; j < p; ++j)
                scale = std::max(scale, std::fabs(yref(j, 0)));
            for (int j = 0; j < p; ++j)
                EXPECT_NEAR(solution[j], yref(j, 0), 100 * n * kEps * shape.cond * scale) << j;
        }
    }
}

#endif

} // namespace
