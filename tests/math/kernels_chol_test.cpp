// Tests of the Cholesky routines: factorisation with and without pivoting and
// constraints, solving, and the update, downdate and column exchange of a
// factor checked against the changed matrix.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "kernels_support.h"
#include "blas1.h"
#include "linpack.h"

namespace {

using namespace karvo::kernels;
using kernels_test::kEps;
using kernels_test::Matrix;

// A' A + shift I for a random m x p matrix A: symmetric positive definite.
Matrix randomSpd(int p, unsigned seed, double shift = 0.0) {
    std::mt19937 rng(seed);
    const Matrix a = kernels_test::randomMatrix(p + 3, p, rng);
    Matrix s = kernels_test::multiply(kernels_test::transpose(a), a);
    for (int i = 0; i < p; ++i)
        s(i, i) += shift;
    return s;
}

Matrix diagonal(std::initializer_list<double> d) {
    Matrix m(static_cast<int>(d.size()), static_cast<int>(d.size()));
    int i = 0;
    for (double v : d) {
        m(i, i) = v;
        ++i;
    }
    return m;
}

// R'R of the leading k rows of the upper triangle of r.
Matrix gram(const Matrix& r, int k) {
    const Matrix u = kernels_test::upperPart(r, k, r.cols);
    return kernels_test::multiply(kernels_test::transpose(u), u);
}

TEST(LinpackCholeskyTest, HandExamples) {
    // (4 2; 2 3): R = (2 1; 0 sqrt 2) whether or not pivoting is asked for.
    for (int job = 0; job < 2; ++job) {
        Matrix a(2, 2);
        a(0, 0) = 4;
        a(0, 1) = 2;
        a(1, 1) = 3;
        a(1, 0) = 99; // the lower triangle is not referenced
        int jpvt[2] = {0, 0};
        double work[2];
        EXPECT_EQ(dchdc(a.ptr(), a.ld, 2, work, job ? jpvt : nullptr, job), 2);
        EXPECT_EQ(a(0, 0), 2.0);
        EXPECT_EQ(a(0, 1), 1.0);
        EXPECT_EQ(a(1, 1), std::sqrt(2.0));
        EXPECT_EQ(a(1, 0), 99.0);
        if (job) {
            EXPECT_EQ(jpvt[0], 1);
            EXPECT_EQ(jpvt[1], 2);
        }
        double b[2] = {6, 5};
        dposl(a.ptr(), a.ld, 2, b);
        EXPECT_NEAR(b[0], 1.0, 1e-15);
        EXPECT_NEAR(b[1], 1.0, 1e-15);
    }
    // Semidefinite (4 2; 2 1): one positive pivot, an exact 0 remains.
    Matrix s(2, 2);
    s(0, 0) = 4;
    s(0, 1) = 2;
    s(1, 1) = 1;
    double work[2];
    EXPECT_EQ(dchdc(s.ptr(), s.ld, 2, work, nullptr, 0), 1);
    EXPECT_EQ(s(1, 1), 0.0);
    // Indefinite: stops at the negative pivot and leaves it.
    Matrix d = diagonal({1, -1});
    EXPECT_EQ(dchdc(d.ptr(), d.ld, 2, work, nullptr, 0), 1);
    EXPECT_EQ(d(1, 1), -1.0);
    // A zero first pivot: no positive pivot at all.
    Matrix z = diagonal({0, 1});
    EXPECT_EQ(dchdc(z.ptr(), z.ld, 2, work, nullptr, 0), 0);
}

TEST(LinpackCholeskyTest, PivotingHonoursConstraints) {
    struct Case {
        std::vector<int> constraints;
        std::vector<int> order;
    };
    // Diagonal 1, 9, 4, 16: free columns go by decreasing diagonal;
    // INITIAL ones lead in their own order, FINAL ones trail.
    const Case cases[] = {
        {{0, 0, 0, 0}, {4, 2, 3, 1}},  {{0, 0, 1, -1}, {3, 2, 1, 4}},
        {{1, 0, 1, 0}, {1, 3, 4, 2}},  {{-1, 0, 0, -1}, {2, 3, 1, 4}},
        {{-1, 0, 0, 0}, {4, 2, 3, 1}}, {{5, 7, 0, -2}, {1, 2, 3, 4}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "constraints " << testing::PrintToString(k.constraints));
        Matrix a = diagonal({1, 9, 4, 16});
        std::vector<int> jpvt = k.constraints;
        double work[4];
        EXPECT_EQ(dchdc(a.ptr(), a.ld, 4, work, jpvt.data(), 1), 4);
        EXPECT_EQ(jpvt, k.order);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(a(i, i) * a(i, i), (std::vector<double>{1, 9, 4, 16})[k.order[i] - 1]);
    }
    // The same on a full matrix, checked by P'AP = R'R.
    const Matrix spd = randomSpd(7, 31u);
    const std::vector<int> constraints = {0, -1, 1, 0, 0, 1, -1};
    Matrix a = spd;
    std::vector<int> jpvt = constraints;
    std::vector<double> work(7);
    ASSERT_EQ(dchdc(a.ptr(), a.ld, 7, work.data(), jpvt.data(), 1), 7);
    EXPECT_EQ(jpvt[0], 3);
    EXPECT_EQ(jpvt[1], 6);
    EXPECT_EQ(jpvt[5], 2);
    EXPECT_EQ(jpvt[6], 7);
    EXPECT_LE(maxAbsDiff(gram(a, 7), kernels_test::permuteSymmetric(spd, jpvt)),
              100 * kEps * maxAbs(spd));
}

// A least-squares state (R, Z, rho) for data X (m x p) and Y (m x nz), built
// with the QR routines: R'R = X'X, R'Z = X'Y, rho_j^2 + |z_j|^2 = |y_j|^2.
struct LeastSquaresState {
    Matrix r, z;
    std::vector<double> rho;
};

LeastSquaresState stateOf(const Matrix& x, const Matrix& y) {
    const int m = x.rows, p = x.cols, nz = y.cols;
    LeastSquaresState st{Matrix(p, p), Matrix(p, nz), std::vector<double>(nz)};
    Matrix qr = x;
    std::vector<double> qraux(p), work(p), qty(m);
    dqrdc(qr.ptr(), qr.ld, m, p, qraux.data(), nullptr, work.data(), 0);
    st.r = kernels_test::upperPart(qr, p, p);
    for (int j = 0; j < nz; ++j) {
        Matrix yj = y;
        dqrsl(qr.ptr(), qr.ld, m, p, qraux.data(), yj.col(j), nullptr, qty.data(), nullptr, nullptr,
              nullptr, 1000);
        for (int i = 0; i < p; ++i)
            st.z(i, j) = qty[i];
        st.rho[j] = dnrm2(m - p, &qty[p], 1);
    }
    return st;
}

// Checks that (r, z, rho) describes the data x, y.
void expectDescribes(const LeastSquaresState& st, const Matrix& x, const Matrix& y, double tol) {
    const Matrix xt = kernels_test::transpose(x);
    EXPECT_LE(maxAbsDiff(gram(st.r, st.r.rows), kernels_test::multiply(xt, x)), tol);
    const Matrix rtz = kernels_test::multiply(kernels_test::transpose(st.r), st.z);
    EXPECT_LE(maxAbsDiff(rtz, kernels_test::multiply(xt, y)), tol);
    for (int j = 0; j < y.cols; ++j) {
        double yy = 0.0, zz = 0.0;
        for (int i = 0; i < y.rows; ++i)
            yy += y(i, j) * y(i, j);
        for (int i = 0; i < st.z.rows; ++i)
            zz += st.z(i, j) * st.z(i, j);
        EXPECT_NEAR(st.rho[j] * st.rho[j] + zz, yy, tol) << "column " << j;
    }
}

Matrix withRow(const Matrix& a, const std::vector<double>& row) {
    Matrix b(a.rows + 1, a.cols);
    for (int j = 0; j < a.cols; ++j) {
        for (int i = 0; i < a.rows; ++i)
            b(i, j) = a(i, j);
        b(a.rows, j) = row[j];
    }
    return b;
}

TEST(LinpackCholeskyTest, UpdateThenDowndateRoundTrips) {
    const int m = 12, p = 5, nz = 2;
    for (unsigned seed : {41u, 42u, 43u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 rng(seed);
        const Matrix x = kernels_test::randomMatrix(m, p, rng);
        const Matrix y = kernels_test::randomMatrix(m, nz, rng);
        const Matrix row = kernels_test::randomMatrix(1, p + nz, rng);
        std::vector<double> xr(p), yr(nz);
        for (int j = 0; j < p; ++j)
            xr[j] = 3 * row(0, j);
        for (int j = 0; j < nz; ++j)
            yr[j] = 3 * row(0, p + j);
        const double tol = 1e-12 * m;

        LeastSquaresState st = stateOf(x, y);
        const LeastSquaresState before = st;
        std::vector<double> c(p), s(p);
        dchud(st.r.ptr(), st.r.ld, p, xr.data(), st.z.ptr(), st.z.ld, nz, yr.data(), st.rho.data(),
              c.data(), s.data());
        expectDescribes(st, withRow(x, xr), withRow(y, yr), tol);

#if KARVO_HAVE_LAPACK
        // The updated factor is the factor of the updated matrix, up to row signs.
        Matrix ata =
            kernels_test::multiply(kernels_test::transpose(withRow(x, xr)), withRow(x, xr));
        int info = -1;
        dpotrf_("U", &p, ata.ptr(), &ata.ld, &info, 1);
        ASSERT_EQ(info, 0);
        EXPECT_LE(
            maxAbsDiff(kernels_test::positiveDiagonal(st.r), kernels_test::upperPart(ata, p, p)),
            tol);
#endif

        EXPECT_EQ(dchdd(st.r.ptr(), st.r.ld, p, xr.data(), st.z.ptr(), st.z.ld, nz, yr.data(),
                        st.rho.data(), c.data(), s.data()),
                  0);
        expectDescribes(st, x, y, tol);
        EXPECT_LE(maxAbsDiff(kernels_test::positiveDiagonal(st.r),
                             kernels_test::positiveDiagonal(before.r)),
                  tol);
        for (int j = 0; j < nz; ++j)
            EXPECT_NEAR(st.rho[j], before.rho[j], tol);
    }
}

TEST(LinpackCholeskyTest, DowndateRefusals) {
    const int m = 8, p = 3, nz = 1;
    std::mt19937 rng(51u);
    const Matrix x = kernels_test::randomMatrix(m, p, rng);
    const Matrix y = kernels_test::randomMatrix(m, nz, rng);
    LeastSquaresState st = stateOf(x, y);
    std::vector<double> c(p, 7.0), s(p);

    // Removing a row far larger than the data would leave an indefinite
    // matrix: nothing changes (c untouched).
    const LeastSquaresState before = st;
    std::vector<double> big = {10, -10, 10};
    double yr = 0.5;
    EXPECT_EQ(dchdd(st.r.ptr(), st.r.ld, p, big.data(), st.z.ptr(), st.z.ld, nz, &yr, st.rho.data(),
                    c.data(), s.data()),
              -1);
    EXPECT_EQ(st.r.data, before.r.data);
    EXPECT_EQ(st.z.data, before.z.data);
    EXPECT_EQ(st.rho, before.rho);
    EXPECT_EQ(c, std::vector<double>(p, 7.0));

    // Removing an existing row with a wrong, large y: the residual norm
    // cannot shrink by that much and is marked -1; R is still downdated.
    std::vector<double> row = {x(0, 0), x(0, 1), x(0, 2)};
    yr = y(0, 0) + 100.0;
    EXPECT_EQ(dchdd(st.r.ptr(), st.r.ld, p, row.data(), st.z.ptr(), st.z.ld, nz, &yr, st.rho.data(),
                    c.data(), s.data()),
              1);
    EXPECT_EQ(st.rho[0], -1.0);
    Matrix rest(m - 1, p);
    for (int j = 0; j < p; ++j)
        for (int i = 1; i < m; ++i)
            rest(i - 1, j) = x(i, j);
    EXPECT_LE(
        maxAbsDiff(gram(st.r, p), kernels_test::multiply(kernels_test::transpose(rest), rest)),
        1e-12);
    // dchud leaves a negative residual norm alone.
    std::vector<double> xr = {0.1, 0.2, 0.3};
    dchud(st.r.ptr(), st.r.ld, p, xr.data(), st.z.ptr(), st.z.ld, nz, &yr, st.rho.data(), c.data(),
          s.data());
    EXPECT_EQ(st.rho[0], -1.0);
}

// The permutation (from 1) of a right (job 1) or left (job 2) circular shift
// of columns k..l (from 1) of p columns.
std::vector<int> shiftOrder(int p, int k, int l, int job) {
    std::vector<int> order(p);
    for (int i = 0; i < p; ++i)
        order[i] = i + 1;
    if (job == 1) {
        order[k - 1] = l;
        for (int i = k; i < l; ++i)
            order[i] = i;
    } else {
        for (int i = k - 1; i < l - 1; ++i)
            order[i] = i + 2;
        order[l - 1] = k;
    }
    return order;
}

TEST(LinpackCholeskyTest, ExchangeMatchesShiftedMatrix) {
    const int p = 6, nz = 2;
    const Matrix a = randomSpd(p, 61u);
    Matrix r0 = a;
    std::vector<double> work(p);
    ASSERT_EQ(dchdc(r0.ptr(), r0.ld, p, work.data(), nullptr, 0), p);
    r0 = kernels_test::upperPart(r0, p, p);
    std::mt19937 rng(62u);
    const Matrix z0 = kernels_test::randomMatrix(p, nz, rng);
    const Matrix rtz0 = kernels_test::multiply(kernels_test::transpose(r0), z0);

    struct Case {
        int k, l;
    };
    const Case cases[] = {{1, 2}, {1, p}, {2, 4}, {3, p}, {p - 1, p}};
    for (const Case& cs : cases) {
        for (int job = 1; job <= 2; ++job) {
            SCOPED_TRACE(testing::Message() << "k=" << cs.k << " l=" << cs.l << " job=" << job);
            Matrix r = r0;
            Matrix z = z0;
            std::vector<double> c(p), s(p);
            dchex(r.ptr(), r.ld, p, cs.k, cs.l, z.ptr(), z.ld, nz, c.data(), s.data(), job);
            const std::vector<int> order = shiftOrder(p, cs.k, cs.l, job);
            const Matrix shifted = kernels_test::permuteSymmetric(a, order);
            EXPECT_LE(maxAbsDiff(gram(r, p), shifted), 1e-13 * maxAbs(a));
            // The rotations carried along keep R'Z, with R's rows permuted.
            Matrix expected(p, nz);
            for (int j = 0; j < nz; ++j)
                for (int i = 0; i < p; ++i)
                    expected(i, j) = rtz0(order[i] - 1, j);
            EXPECT_LE(maxAbsDiff(kernels_test::multiply(
                                     kernels_test::transpose(kernels_test::upperPart(r, p, p)), z),
                                 expected),
                      1e-13 * maxAbs(rtz0));
            // Shifting back restores the factor up to row signs.
            dchex(r.ptr(), r.ld, p, cs.k, cs.l, z.ptr(), z.ld, nz, c.data(), s.data(), 3 - job);
            EXPECT_LE(
                maxAbsDiff(kernels_test::positiveDiagonal(kernels_test::upperPart(r, p, p)), r0),
                1e-13 * maxAbs(r0));
#if KARVO_HAVE_LAPACK
            Matrix ref = shifted;
            int info = -1;
            dpotrf_("U", &p, ref.ptr(), &ref.ld, &info, 1);
            ASSERT_EQ(info, 0);
            Matrix again = r0;
            dchex(again.ptr(), again.ld, p, cs.k, cs.l, nullptr, 1, 0, c.data(), s.data(), job);
            EXPECT_LE(
                maxAbsDiff(kernels_test::positiveDiagonal(kernels_test::upperPart(again, p, p)),
                           kernels_test::upperPart(ref, p, p)),
                1e-12 * maxAbs(r0));
#endif
        }
    }
}

#if KARVO_HAVE_LAPACK

TEST(LinpackCholeskyOracleTest, MatchesReferenceLapack) {
    struct Case {
        int p;
        unsigned seed;
        double shift; // added to the diagonal; 0 keeps A'A as it is
    };
    const Case cases[] = {{1, 71u, 0.0}, {5, 72u, 0.0}, {24, 73u, 0.1}, {40, 74u, 1.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "p=" << k.p << " seed " << k.seed);
        const int p = k.p;
        const Matrix a = randomSpd(p, k.seed, k.shift);
        const double tol = 100 * p * kEps * maxAbs(a);
        std::vector<double> work(2 * p);
        int info = -1;

        // Without pivoting: the factor of dpotrf.
        Matrix ours = a;
        EXPECT_EQ(dchdc(ours.ptr(), ours.ld, p, work.data(), nullptr, 0), p);
        Matrix ref = a;
        dpotrf_("U", &p, ref.ptr(), &ref.ld, &info, 1);
        ASSERT_EQ(info, 0);
        EXPECT_LE(
            maxAbsDiff(kernels_test::upperPart(ours, p, p), kernels_test::upperPart(ref, p, p)),
            tol);

        // Solving, against dpotrs.
        std::mt19937 rng(k.seed);
        Matrix b = kernels_test::randomMatrix(p, 1, rng);
        Matrix rb = b;
        dposl(ours.ptr(), ours.ld, p, b.ptr());
        const int one = 1;
        dpotrs_("U", &p, &one, ref.ptr(), &ref.ld, rb.ptr(), &rb.ld, &info, 1);
        EXPECT_LE(maxAbsDiff(b, rb), 1e-10 * maxAbs(rb));

        // With pivoting: dpstrf's pivot order and factor.
        Matrix piv = a;
        std::vector<int> jpvt(p, 0);
        EXPECT_EQ(dchdc(piv.ptr(), piv.ld, p, work.data(), jpvt.data(), 1), p);
        Matrix refPiv = a;
        std::vector<int> refOrder(p);
        int rank = 0;
        const double tolDefault = -1.0;
        dpstrf_("U", &p, refPiv.ptr(), &refPiv.ld, refOrder.data(), &rank, &tolDefault, work.data(),
                &info, 1);
        EXPECT_EQ(rank, p);
        EXPECT_EQ(jpvt, refOrder);
        EXPECT_LE(
            maxAbsDiff(kernels_test::upperPart(piv, p, p), kernels_test::upperPart(refPiv, p, p)),
            tol);
    }
}

TEST(LinpackCholeskyOracleTest, SemidefiniteStopsNearTheRank) {
    // X'X for a 10 x 10 X of rank 6: pivoting finds the 6 leading columns
    // that dpstrf finds, then meets pivots at rounding level.
    const kernels_test::Shape shape = {"rank 6", 10, 10, 6, 10.0, 81u};
    SCOPED_TRACE(kernels_test::describe(shape));
    const Matrix x = kernels_test::makeProblem(shape);
    const Matrix a = kernels_test::multiply(kernels_test::transpose(x), x);
    const int p = a.rows;
    Matrix ours = a;
    std::vector<int> jpvt(p, 0);
    std::vector<double> work(2 * p);
    const int info = dchdc(ours.ptr(), ours.ld, p, work.data(), jpvt.data(), 1);
    EXPECT_GE(info, 6);
    for (int i = 6; i < info; ++i)
        EXPECT_LT(ours(i, i), 1e-6) << i;

    Matrix ref = a;
    std::vector<int> refOrder(p);
    int rank = 0, status = 0;
    const double tolDefault = -1.0;
    dpstrf_("U", &p, ref.ptr(), &ref.ld, refOrder.data(), &rank, &tolDefault, work.data(), &status,
            1);
    EXPECT_EQ(rank, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(jpvt[i], refOrder[i]) << i;
    EXPECT_LE(maxAbsDiff(kernels_test::upperPart(ours, 6, p), kernels_test::upperPart(ref, 6, p)),
              1e-12);
}

#endif

} // namespace
