// Tests of the singular value decomposition: hand cases, the job codes,
// orthogonality and reconstruction, and differential checks against
// reference LAPACK.
#include <algorithm>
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

// The outputs of dsvdc for one matrix and job.
struct Svd {
    std::vector<double> s, e;
    Matrix u, v;
    int info = -1;
};

Svd decompose(const Matrix& x, int job) {
    const int n = x.rows, p = x.cols;
    Svd r;
    r.s.assign(std::min(n + 1, p), -1.0);
    r.e.assign(p, -1.0);
    const int jobu = job / 10;
    r.u = Matrix(n, jobu == 2 ? std::min(n, p) : n);
    r.v = Matrix(p, p);
    Matrix a = x;
    std::vector<double> work(n);
    r.info = dsvdc(a.ptr(), a.ld, n, p, r.s.data(), r.e.data(), jobu ? r.u.ptr() : nullptr, r.u.ld,
                   job % 10 ? r.v.ptr() : nullptr, r.v.ld, work.data(), job);
    r.s.resize(std::min(n, p));
    return r;
}

// U(:, 0..q-1) diag(s) V(:, 0..q-1)'.
Matrix rebuild(const Svd& d, int n, int p) {
    const int q = std::min(n, p);
    Matrix us(n, p);
    for (int k = 0; k < q; ++k)
        for (int i = 0; i < n; ++i)
            us(i, k) = d.u(i, k) * d.s[k];
    return kernels_test::multiply(us, kernels_test::transpose(d.v));
}

TEST(LinpackSvdTest, HandExamples) {
    // diag(3, 4): the values come out sorted, the vectors exchanged.
    Matrix a(2, 2);
    a(0, 0) = 3;
    a(1, 1) = 4;
    Svd d = decompose(a, 11);
    EXPECT_EQ(d.info, 0);
    EXPECT_EQ(d.s, (std::vector<double>{4, 3}));
    EXPECT_EQ(std::fabs(d.u(1, 0)), 1.0);
    EXPECT_EQ(std::fabs(d.v(1, 0)), 1.0);
    EXPECT_LE(maxAbsDiff(rebuild(d, 2, 2), a), 1e-15);

    // A negative 1 x 1: the value is made positive through V.
    Matrix neg(1, 1);
    neg(0, 0) = -2;
    d = decompose(neg, 11);
    EXPECT_EQ(d.s[0], 2.0);
    EXPECT_EQ(d.u(0, 0), 1.0);
    EXPECT_EQ(d.v(0, 0), -1.0);

    // Zero matrices of every shape.
    for (int rows : {1, 3}) {
        for (int cols : {1, 2, 4}) {
            d = decompose(Matrix(rows, cols), 11);
            EXPECT_EQ(d.info, 0);
            for (double s : d.s)
                EXPECT_EQ(s, 0.0);
            EXPECT_LE(kernels_test::orthogonalityError(d.u, rows), 0.0);
            EXPECT_LE(kernels_test::orthogonalityError(d.v, cols), 0.0);
        }
    }
    EXPECT_EQ(dsvdc(nullptr, 1, 0, 3, nullptr, nullptr, nullptr, 1, nullptr, 1, nullptr, 11), 0);
}

TEST(LinpackSvdTest, ValuesDoNotDependOnTheJob) {
    // The vectors are only carried along: the same values to the last bit.
    for (const auto& dims : {std::pair<int, int>{7, 5}, {5, 7}, {6, 6}}) {
        std::mt19937 rng(101u);
        const Matrix x = kernels_test::randomMatrix(dims.first, dims.second, rng);
        const Svd full = decompose(x, 11);
        for (int job : {0, 1, 10, 20, 21}) {
            const Svd other = decompose(x, job);
            EXPECT_EQ(other.s, full.s) << dims.first << "x" << dims.second << " job " << job;
            EXPECT_EQ(other.info, 0);
        }
        // The first min(n, p) left vectors do not depend on how many are asked for.
        const Svd thin = decompose(x, 21);
        for (int j = 0; j < thin.u.cols; ++j)
            for (int i = 0; i < thin.u.rows; ++i)
                EXPECT_EQ(thin.u(i, j), full.u(i, j));
    }
}

TEST(LinpackSvdTest, NonFiniteInputEndsWithInfo) {
    // No value converges; the iteration limit ends the work, and the chase
    // of a wide matrix stays inside U.
    for (const auto& dims : {std::pair<int, int>{3, 5}, {5, 3}}) {
        std::mt19937 rng(111u);
        Matrix x = kernels_test::randomMatrix(dims.first, dims.second, rng);
        x(1, 2) = std::numeric_limits<double>::quiet_NaN();
        const Svd d = decompose(x, 11);
        EXPECT_GT(d.info, 0);
        EXPECT_LE(d.info, std::min(dims.first, dims.second) + 1);
    }
    // Already bidiagonal, with zeros that keep the NaN in its corner: the
    // split at the zero s[1] chases down to the extra row of the wide
    // bidiagonal, which U (3 x 3) does not have.
    Matrix x(3, 4);
    x(0, 1) = 1;
    x(1, 2) = 2;
    x(2, 2) = 3;
    x(2, 3) = std::numeric_limits<double>::quiet_NaN();
    const Svd d = decompose(x, 11);
    EXPECT_GT(d.info, 0);
}

const kernels_test::Shape kSvdShapes[] = {
    {"square", 10, 10, 10, 100.0, 121u}, {"tall", 15, 6, 6, 10.0, 122u},
    {"wide", 6, 15, 6, 10.0, 123u},      {"rank deficient", 12, 8, 4, 10.0, 124u},
    {"ill", 10, 10, 10, 1e12, 125u},     {"row", 1, 5, 1, 1.0, 126u},
    {"column", 5, 1, 1, 1.0, 127u},      {"wide by one", 4, 5, 4, 1e3, 128u},
};

TEST(LinpackSvdTest, VectorsAreOrthogonalAndRebuildTheMatrix) {
    for (const kernels_test::Shape& shape : kSvdShapes) {
        SCOPED_TRACE(kernels_test::describe(shape));
        std::vector<double> sigma;
        const Matrix x = kernels_test::makeProblem(shape, &sigma);
        const int n = x.rows, p = x.cols;
        for (int job : {11, 21}) {
            const Svd d = decompose(x, job);
            EXPECT_EQ(d.info, 0);
            for (double e : d.e)
                EXPECT_EQ(e, 0.0);
            EXPECT_TRUE(std::is_sorted(d.s.rbegin(), d.s.rend()));
            const double tol = 50 * std::max(n, p) * kEps;
            for (size_t k = 0; k < d.s.size(); ++k)
                EXPECT_NEAR(d.s[k], sigma[k], tol) << k;
            EXPECT_LE(kernels_test::orthogonalityError(d.u, d.u.cols), tol);
            EXPECT_LE(kernels_test::orthogonalityError(d.v, p), tol);
            EXPECT_LE(maxAbsDiff(rebuild(d, n, p), x), tol);
        }
    }
}

#if KARVO_HAVE_LAPACK

TEST(LinpackSvdOracleTest, MatchesReferenceLapack) {
    for (const kernels_test::Shape& shape : kSvdShapes) {
        SCOPED_TRACE(kernels_test::describe(shape));
        const Matrix x = kernels_test::makeProblem(shape);
        const int n = x.rows, p = x.cols, q = std::min(n, p);
        const Svd d = decompose(x, 11);

        Matrix a = x;
        std::vector<double> s(q);
        Matrix u(n, n), vt(p, p);
        const int lwork = 64 * (n + p);
        std::vector<double> work(lwork);
        int info = -1;
        dgesvd_("A", "A", &n, &p, a.ptr(), &a.ld, s.data(), u.ptr(), &u.ld, vt.ptr(), &vt.ld,
                work.data(), &lwork, &info, 1, 1);
        ASSERT_EQ(info, 0);
        const double tol = 50 * std::max(n, p) * kEps * s[0];
        for (int k = 0; k < q; ++k)
            EXPECT_NEAR(d.s[k], s[k], tol) << k;

        // Vectors of well-separated values agree up to sign.
        for (int k = 0; k < q; ++k) {
            const double gap =
                std::min(k > 0 ? s[k - 1] - s[k] : s[0], k + 1 < q ? s[k] - s[k + 1] : s[k]);
            if (gap < 1e-3 * s[0] || s[k] < 1e-8 * s[0])
                continue;
            double du = 0.0, dv = 0.0;
            for (int i = 0; i < n; ++i)
                du += d.u(i, k) * u(i, k);
            for (int i = 0; i < p; ++i)
                dv += d.v(i, k) * vt(k, i);
            EXPECT_NEAR(std::fabs(du), 1.0, 1e-10) << "left " << k;
            EXPECT_NEAR(std::fabs(dv), 1.0, 1e-10) << "right " << k;
            EXPECT_GT(du * dv, 0.0) << "pair " << k; // signs flip together
        }
    }
}

#endif

} // namespace
