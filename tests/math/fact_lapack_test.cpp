// fact_lapack_test.cpp - the factorisation classes against reference LAPACK
// on seeded random matrices of several shapes and conditions: solutions,
// determinants, inverses, Cholesky factors with their pivot order, update,
// downdate and shift against refactoring the changed matrix, least squares,
// rank decisions and singular values and vectors. Tolerances grow with the
// problem's condition number.
#if KARVO_HAVE_LAPACK

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "fact_test_util.h"
#include "karvo/math/DoubleChDecomp.h"
#include "karvo/math/DoubleGenFact.h"
#include "karvo/math/DoubleLeastSqQR.h"
#include "karvo/math/DoubleQRDecomp.h"
#include "karvo/math/DoubleSVDecomp.h"
#include "kernels_support.h"
#include "linpack.h"

// The triangular solve, beyond the routines the kernel tests declare.
extern "C" void dtrtrs_(const char* uplo, const char* trans, const char* diag, const int* n,
                        const int* nrhs, const double* a, const int* lda, double* b, const int* ldb,
                        int* info, std::size_t, std::size_t, std::size_t);

namespace {

using fact_test::ChPeek;
using fact_test::QRPeek;
using fact_test::toGenMat;
using fact_test::toMatrix;
using kernels_test::describe;
using kernels_test::kEps;
using kernels_test::Matrix;
using kernels_test::maxAbs;
using kernels_test::maxAbsDiff;
using kernels_test::multiply;
using kernels_test::Shape;
using kernels_test::transpose;

// ---- Reference LAPACK through plain matrices ----------------------------------

// x of A x = b by dgetrf and dgetrs; also the determinant and the inverse.
struct LuReference {
    Matrix x, inverse;
    double det = 1.0;
};

LuReference lapackLu(const Matrix& a, const Matrix& b) {
    const int n = a.rows;
    Matrix lu = a;
    std::vector<int> ipiv(n);
    int info = 0;
    dgetrf_(&n, &n, lu.ptr(), &lu.ld, ipiv.data(), &info);
    LuReference r;
    for (int i = 0; i < n; ++i)
        r.det *= (ipiv[i] != i + 1 ? -1.0 : 1.0) * lu(i, i);
    r.x = b;
    const int one = 1;
    dgetrs_("N", &n, &one, lu.ptr(), &lu.ld, ipiv.data(), r.x.ptr(), &r.x.ld, &info, 1);
    r.inverse = lu;
    int lwork = 64 * n;
    std::vector<double> work(lwork);
    dgetri_(&n, r.inverse.ptr(), &r.inverse.ld, ipiv.data(), work.data(), &lwork, &info);
    return r;
}

// The upper Cholesky factor by dpotrf (strict lower part zeroed).
Matrix lapackCholesky(const Matrix& a) {
    Matrix u = a;
    int info = 0;
    dpotrf_("U", &u.rows, u.ptr(), &u.ld, &info, 1);
    EXPECT_EQ(info, 0);
    return kernels_test::upperPart(u, u.rows, u.cols);
}

// The least-squares solution of a full-rank problem by dgels.
Matrix lapackLeastSquares(const Matrix& a, const Matrix& b) {
    Matrix qr = a;
    Matrix x(std::max(a.rows, a.cols), 1);
    for (int i = 0; i < a.rows; ++i)
        x(i, 0) = b(i, 0);
    const int one = 1;
    int lwork = 64 * (a.rows + a.cols);
    std::vector<double> work(lwork);
    int info = 0;
    dgels_("N", &qr.rows, &qr.cols, &one, qr.ptr(), &qr.ld, x.ptr(), &x.ld, work.data(), &lwork,
           &info, 1);
    EXPECT_EQ(info, 0);
    Matrix out(a.cols, 1);
    for (int i = 0; i < a.cols; ++i)
        out(i, 0) = x(i, 0);
    return out;
}

// Singular values and the full U by dgesvd.
void lapackSvd(const Matrix& a, std::vector<double>& s, Matrix& u) {
    Matrix w = a;
    const int q = std::min(a.rows, a.cols);
    s.assign(q, 0.0);
    u = Matrix(a.rows, a.rows);
    Matrix vt(1, 1);
    int lwork = 64 * (a.rows + a.cols);
    std::vector<double> work(lwork);
    int info = 0;
    dgesvd_("A", "N", &w.rows, &w.cols, w.ptr(), &w.ld, s.data(), u.ptr(), &u.ld, vt.ptr(), &vt.ld,
            work.data(), &lwork, &info, 1, 1);
    EXPECT_EQ(info, 0);
}

// ---- Small helpers ----------------------------------------------------------------

Matrix randomVector(int n, std::mt19937& rng) {
    return kernels_test::randomMatrix(n, 1, rng);
}

// The matrix of a shape and a right-hand side for it, both seeded by the shape.
struct Problem {
    Matrix a, b;
};

Problem problemOf(const Shape& shape) {
    std::mt19937 rng(shape.seed + 100u);
    Problem pr{kernels_test::makeProblem(shape), Matrix()};
    pr.b = randomVector(shape.rows, rng);
    return pr;
}

DoubleVec toVec(const Matrix& m) {
    DoubleVec v(unsigned(m.rows));
    for (int i = 0; i < m.rows; ++i)
        v(i) = m(i, 0);
    return v;
}

double maxAbsDiff(const DoubleVec& a, const Matrix& b) {
    return kernels_test::maxAbsDiff(toMatrix(a), b);
}

// A' A for the problem a: symmetric positive (semi)definite with the squared
// condition number.
Matrix gramOf(const Matrix& a) {
    return multiply(transpose(a), a);
}

// Multiplies rows of r (and of z alongside) by the sign of r's diagonal, so
// that factors that differ in row signs compare equal.
void positiveRows(Matrix& r, Matrix* z = nullptr) {
    for (int i = 0; i < std::min(r.rows, r.cols); ++i) {
        if (r(i, i) >= 0.0)
            continue;
        for (int j = 0; j < r.cols; ++j)
            r(i, j) = -r(i, j);
        if (z != nullptr)
            for (int j = 0; j < z->cols; ++j)
                (*z)(i, j) = -(*z)(i, j);
    }
}

Matrix upperFactor(const ChPeek& ch) {
    const Matrix f = toMatrix(ch.factorMatrix());
    return kernels_test::upperPart(f, f.cols, f.cols);
}

// ---- LU ---------------------------------------------------------------------------

const Shape kSquare[] = {
    {"well", 8, 8, 8, 10.0, 11u},
    {"medium", 20, 20, 20, 1e6, 12u},
    {"ill", 12, 12, 12, 1e12, 13u},
};

TEST(DoubleGenFactLapackTest, SolveDeterminantInverseAndCondition) {
    for (const Shape& shape : kSquare) {
        SCOPED_TRACE(describe(shape));
        const Problem pr = problemOf(shape);
        const Matrix& a = pr.a;
        const Matrix& b = pr.b;
        const LuReference ref = lapackLu(a, b);
        const double scale = 50.0 * shape.rows * shape.cond * kEps;
        for (int estimate : {0, 1}) {
            const DoubleGenFact lu(toGenMat(a), estimate);
            ASSERT_EQ(lu.good(), 1);
            EXPECT_LE(maxAbsDiff(lu.solve(toVec(b)), ref.x), scale * maxAbs(ref.x));
            EXPECT_LE(std::fabs(lu.determinant() - ref.det), scale * std::fabs(ref.det));
            EXPECT_LE(maxAbsDiff(toMatrix(lu.inverse()), ref.inverse), scale * maxAbs(ref.inverse));
        }
        // The estimate bounds the true reciprocal 1-norm condition from above,
        // and is not far from it.
        const DoubleGenFact lu(toGenMat(a), 1);
        double anorm = 0.0, inorm = 0.0;
        for (int j = 0; j < shape.cols; ++j) {
            double sa = 0.0, si = 0.0;
            for (int i = 0; i < shape.rows; ++i) {
                sa += std::fabs(a(i, j));
                si += std::fabs(ref.inverse(i, j));
            }
            anorm = std::max(anorm, sa);
            inorm = std::max(inorm, si);
        }
        const double rcond = 1.0 / (anorm * inorm);
        EXPECT_GE(lu.condition(), rcond * (1.0 - 1e-6));
        EXPECT_LE(lu.condition(), 100.0 * rcond);
    }
}

TEST(DoubleGenFactLapackTest, SameArithmeticAsTheKernels) {
    const Matrix a = kernels_test::makeProblem(kSquare[1]);
    std::mt19937 rng(5u);
    const Matrix b = randomVector(a.rows, rng);
    Matrix lu = a;
    std::vector<int> ipvt(a.rows);
    karvo::kernels::dgefa(lu.ptr(), lu.ld, a.rows, ipvt.data());
    Matrix x = b;
    karvo::kernels::dgesl(lu.ptr(), lu.ld, a.rows, ipvt.data(), x.ptr(), 0);
    const fact_test::GenFactPeek ours(toGenMat(a), 0);
    EXPECT_EQ(maxAbsDiff(toMatrix(ours.factors()), lu), 0.0);
    EXPECT_EQ(maxAbsDiff(ours.solve(toVec(b)), x), 0.0);
    EXPECT_EQ(fact_test::ints(ours.pivotRows()), ipvt);
}

TEST(DoubleGenFactLapackTest, NumericallySingularNeedsTheEstimate) {
    const Shape shape = {"singular", 10, 10, 10, 1e18, 14u};
    const Matrix a = kernels_test::makeProblem(shape);
    EXPECT_EQ(DoubleGenFact(toGenMat(a), 1).isSingular(), 1);
    EXPECT_EQ(DoubleGenFact(toGenMat(a), 0).isSingular(), 0);
}

// ---- Cholesky ---------------------------------------------------------------------

// Gram matrices of these have the squared condition.
const Shape kGram[] = {
    {"well", 10, 10, 10, 10.0, 21u},
    {"medium", 15, 15, 15, 1e3, 22u},
    {"ill", 12, 12, 12, 1e6, 23u},
};

TEST(DoubleChDecompLapackTest, FactorsPivotsAndSolutions) {
    for (const Shape& shape : kGram) {
        SCOPED_TRACE(describe(shape));
        const Problem pr = problemOf(shape);
        const Matrix a = gramOf(pr.a);
        const Matrix& b = pr.b; // shapes of Gram matrices are square
        const int p = a.rows;
        const double cond = shape.cond * shape.cond;
        const double tol = 20.0 * p * cond * kEps;

        // With pivoting: dpstrf's order and factor.
        const ChPeek ch(toGenMat(a));
        ASSERT_EQ(ch.isPD(), 1);
        Matrix ref = a;
        std::vector<int> order(p);
        int rank = 0, info = 0;
        const double tolDefault = -1.0;
        std::vector<double> work(2 * p);
        dpstrf_("U", &p, ref.ptr(), &ref.ld, order.data(), &rank, &tolDefault, work.data(), &info,
                1);
        for (int& k : order)
            --k;
        EXPECT_EQ(fact_test::ints(ch.pivots()), order);
        EXPECT_LE(maxAbsDiff(upperFactor(ch), kernels_test::upperPart(ref, p, p)),
                  tol * maxAbs(ref));
        const double ratio = ref(p - 1, p - 1) / ref(0, 0);
        EXPECT_NEAR(ch.condition(), ratio * ratio, tol * ratio * ratio);

        // Without pivoting: dpotrf's factor; the same solution either way.
        DoubleChDecomp plain;
        plain.doPivoting(0);
        plain.factor(toGenMat(a));
        Matrix u = lapackCholesky(a);
        Matrix x = b;
        const int one = 1;
        dpotrs_("U", &p, &one, u.ptr(), &u.ld, x.ptr(), &x.ld, &info, 1);
        EXPECT_LE(maxAbsDiff(plain.solve(toVec(b)), x), tol * maxAbs(x));
        EXPECT_LE(maxAbsDiff(ch.solve(toVec(b)), x), tol * maxAbs(x));
    }
}

TEST(DoubleChDecompLapackTest, RankDeficientStopsAtTheRank) {
    // A' A of a rank-4 matrix, scaled so the trailing remainder is rounding.
    const Shape shape = {"rank 4", 8, 8, 4, 10.0, 24u};
    const Matrix a = gramOf(kernels_test::makeProblem(shape));
    const ChPeek ch(toGenMat(a));
    EXPECT_EQ(ch.isPD(), 0);
    EXPECT_GE(ch.lastPosFactor(), 3);
    EXPECT_EQ(ch.condition(), 0.0);
    // The leading four pivots agree with dpstrf's and so does R's leading
    // block (the later columns are ordered by pivots chosen among rounding).
    Matrix ref = a;
    const int p = a.rows;
    std::vector<int> order(p);
    int rank = 0, info = 0;
    const double tolDefault = -1.0;
    std::vector<double> work(2 * p);
    dpstrf_("U", &p, ref.ptr(), &ref.ld, order.data(), &rank, &tolDefault, work.data(), &info, 1);
    EXPECT_EQ(rank, 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(ch.pivots()(k), order[k] - 1) << k;
    EXPECT_LE(maxAbsDiff(kernels_test::upperPart(upperFactor(ch), 4, 4),
                         kernels_test::upperPart(ref, 4, 4)),
              1e-12);
    // The leading positive part solves.
    const DoubleVec b(4, 1.0);
    const DoubleVec y = ch.partialSolve(b, 4);
    EXPECT_EQ(y.length(), 4u);
}

TEST(DoubleChDecompLapackTest, UpdateAndDowndateMatchRefactoring) {
    for (const Shape& shape : kGram) {
        SCOPED_TRACE(describe(shape));
        const Matrix a = gramOf(kernels_test::makeProblem(shape));
        const int p = a.rows;
        std::mt19937 rng(shape.seed + 200u);
        const Matrix x = randomVector(p, rng);
        const Matrix changed = [&] {
            Matrix c = a;
            for (int j = 0; j < p; ++j)
                for (int i = 0; i < p; ++i)
                    c(i, j) += x(i, 0) * x(j, 0);
            return c;
        }();
        const double tol = 50.0 * p * shape.cond * shape.cond * kEps;

        ChPeek up;
        up.doPivoting(0);
        up.factor(toGenMat(a));
        DoubleVec c{unsigned(p)}, s{unsigned(p)};
        up.update(toVec(x), nullptr, nullptr, nullptr, &c, &s);
        Matrix r = upperFactor(up);
        positiveRows(r);
        const Matrix refUp = lapackCholesky(changed);
        EXPECT_LE(maxAbsDiff(r, refUp), tol * maxAbs(refUp));
        for (int i = 0; i < p; ++i)
            EXPECT_NEAR(c(i) * c(i) + s(i) * s(i), 1.0, 1e-14) << i;

        ChPeek down;
        down.doPivoting(0);
        down.factor(toGenMat(changed));
        // x given with a stride: it is read through a contiguous copy.
        DoubleVec spread(unsigned(2 * p), 0.0);
        DoubleVec xs = spread.slice(0, unsigned(p), 2);
        xs = toVec(x);
        EXPECT_EQ(down.downdate(xs), 0);
        r = upperFactor(down);
        positiveRows(r);
        const Matrix refDown = lapackCholesky(a);
        EXPECT_LE(maxAbsDiff(r, refDown), tol * maxAbs(changed));

        // Downdating by a vector that leaves an indefinite matrix refuses and
        // leaves R alone.
        const Matrix before = upperFactor(down);
        Matrix big = x;
        for (int i = 0; i < p; ++i)
            big(i, 0) *= 1e3;
        EXPECT_EQ(down.downdate(toVec(big)), -1);
        EXPECT_EQ(maxAbsDiff(upperFactor(down), before), 0.0);
    }
}

TEST(DoubleChDecompLapackTest, UpdateCarriesDataAndResidualNorms) {
    // Least squares of y on X (m x p): R'R = X'X, z = Q'y (first p), rho the
    // residual norm. Adding the row (x, eta) must give those of the larger
    // problem.
    const int m = 12, p = 5, nz = 2;
    const Shape shape = {"data", m + 1, p, p, 100.0, 31u};
    const Matrix all = kernels_test::makeProblem(shape);
    std::mt19937 rng(32u);
    const Matrix yAll = kernels_test::randomMatrix(m + 1, nz, rng);
    auto leading = [](const Matrix& a, int rows) {
        Matrix out(rows, a.cols);
        for (int j = 0; j < a.cols; ++j)
            for (int i = 0; i < rows; ++i)
                out(i, j) = a(i, j);
        return out;
    };
    // R, z and rho of the first `rows` rows.
    auto solveFor = [&](int rows, Matrix& r, Matrix& z, std::vector<double>& rho) {
        const Matrix xm = leading(all, rows), ym = leading(yAll, rows);
        r = lapackCholesky(gramOf(xm));
        z = multiply(transpose(xm), ym); // R' z = X' y
        const int one = nz;
        int info = 0;
        dtrtrs_("U", "T", "N", &r.rows, &one, r.ptr(), &r.ld, z.ptr(), &z.ld, &info, 1, 1, 1);
        rho.assign(nz, 0.0);
        for (int j = 0; j < nz; ++j) {
            double yy = 0.0, zz = 0.0;
            for (int i = 0; i < rows; ++i)
                yy += ym(i, j) * ym(i, j);
            for (int i = 0; i < p; ++i)
                zz += z(i, j) * z(i, j);
            rho[j] = std::sqrt(yy - zz);
        }
    };
    Matrix r0, z0, r1, z1;
    std::vector<double> rho0, rho1;
    solveFor(m, r0, z0, rho0);
    solveFor(m + 1, r1, z1, rho1);

    DoubleChDecomp ch;
    ch.doPivoting(0);
    ch.factor(toGenMat(gramOf(leading(all, m))));
    DoubleGenMat z = toGenMat(z0);
    DoubleVec x{unsigned(p)}, y{unsigned(nz)}, rho{unsigned(nz)};
    for (int i = 0; i < p; ++i)
        x(i) = all(m, i);
    for (int j = 0; j < nz; ++j) {
        y(j) = yAll(m, j);
        rho(j) = rho0[j];
    }
    ch.update(x, &z, &y, &rho);
    Matrix r = upperFactor(static_cast<const ChPeek&>(ch));
    Matrix zm = toMatrix(z);
    positiveRows(r, &zm);
    EXPECT_LE(maxAbsDiff(r, r1), 1e-12 * maxAbs(r1));
    EXPECT_LE(maxAbsDiff(zm, z1), 1e-11 * maxAbs(z1));
    for (int j = 0; j < nz; ++j)
        EXPECT_NEAR(rho(j), rho1[j], 1e-11 * rho1[j]) << j;

    // Downdating the row again gives the smaller problem back.
    EXPECT_EQ(ch.downdate(x, &z, &y, &rho), 0);
    r = upperFactor(static_cast<const ChPeek&>(ch));
    zm = toMatrix(z);
    positiveRows(r, &zm);
    EXPECT_LE(maxAbsDiff(r, r0), 1e-11 * maxAbs(r0));
    EXPECT_LE(maxAbsDiff(zm, z0), 1e-10 * maxAbs(z0));
    for (int j = 0; j < nz; ++j)
        EXPECT_NEAR(rho(j), rho0[j], 1e-10 * rho0[j]) << j;
}

TEST(DoubleChDecompLapackTest, ShiftMatchesRefactoringThePermutedMatrix) {
    const Shape shape = {"shift", 7, 7, 7, 30.0, 41u};
    const Matrix a = gramOf(kernels_test::makeProblem(shape));
    const int p = a.rows;
    struct Case {
        int k, l, job;
        std::vector<int> order; // original columns, from 1, after the shift
    };
    const Case cases[] = {
        {1, 4, 1, {1, 5, 2, 3, 4, 6, 7}}, // right: column 4 to position 1
        {1, 4, 0, {1, 3, 4, 5, 2, 6, 7}}, // left: column 1 to position 4
        {0, 6, 1, {7, 1, 2, 3, 4, 5, 6}},
        {0, 1, 0, {2, 1, 3, 4, 5, 6, 7}},
    };
    std::mt19937 rng(42u);
    const Matrix zStart = kernels_test::randomMatrix(p, 3, rng);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.k << " " << c.l << " " << c.job);
        ChPeek ch;
        ch.doPivoting(0);
        ch.factor(toGenMat(a));
        const Matrix rBefore = upperFactor(ch);
        // Z as a strided view: worked on in a copy and written back.
        DoubleVec spread(unsigned(2 * p * 3), 0.0);
        DoubleGenMat z(spread.slice(0, unsigned(p * 3), 2), unsigned(p), 3u);
        z = toGenMat(zStart);
        DoubleVec cs(unsigned(c.l - c.k)), sn(unsigned(c.l - c.k));
        ch.shift(c.k, c.l, c.job, &z, &cs, &sn);
        Matrix r = upperFactor(ch);
        const Matrix rRaw = r;
        const Matrix ref = lapackCholesky(kernels_test::permuteSymmetric(a, c.order));
        positiveRows(r);
        EXPECT_LE(maxAbsDiff(r, ref), 1e-12 * maxAbs(ref));
        // The same rotations took R P to the new R and Z along: the new R'Z
        // equals (R P)' Z.
        const Matrix rp = kernels_test::permuteColumns(rBefore, c.order);
        EXPECT_LE(
            maxAbsDiff(multiply(transpose(rRaw), toMatrix(z)), multiply(transpose(rp), zStart)),
            1e-12 * maxAbs(a));
        for (int i = 0; i < c.l - c.k; ++i)
            EXPECT_NEAR(cs(i) * cs(i) + sn(i) * sn(i), 1.0, 1e-14) << i;
    }
}

// ---- QR and least squares -----------------------------------------------------------

const Shape kFullRank[] = {
    {"tall", 12, 5, 5, 1e3, 51u},
    {"square", 8, 8, 8, 1e6, 52u},
    {"ill tall", 15, 6, 6, 1e9, 53u},
};

TEST(DoubleQRDecompLapackTest, LeastSquaresPivotsAndOrthogonality) {
    for (const Shape& shape : kFullRank) {
        SCOPED_TRACE(describe(shape));
        const Problem pr = problemOf(shape);
        const Matrix& a = pr.a;
        const Matrix& b = pr.b;
        const int n = shape.rows, p = shape.cols;
        const Matrix ref = lapackLeastSquares(a, b);
        const double tol = 20.0 * n * shape.cond * shape.cond * kEps;
        for (int pivoting : {1, 0}) {
            QRPeek qr;
            qr.doPivoting(pivoting);
            qr.factor(toGenMat(a));
            EXPECT_EQ(qr.rank(), unsigned(p));
            EXPECT_EQ(qr.isSingular(), 0);
            EXPECT_LE(maxAbsDiff(qr.solve(toVec(b)), ref), tol * maxAbs(ref)) << pivoting;
            // The residual is orthogonal to every column.
            const Matrix r = toMatrix(qr.computeResidualVec(toVec(b), p));
            const Matrix atr = multiply(transpose(a), r);
            EXPECT_LE(maxAbs(atr), 20.0 * n * kEps * maxAbs(a) * (maxAbs(b) + maxAbs(r)));
            // Q from Q e_i: orthogonal, and Q R = A P.
            Matrix q(n, n);
            for (int i = 0; i < n; ++i) {
                DoubleVec e(unsigned(n), 0.0);
                e(i) = 1.0;
                const DoubleVec col = qr.computeQy(e, p);
                for (int k = 0; k < n; ++k)
                    q(k, i) = col(k);
            }
            EXPECT_LE(kernels_test::orthogonalityError(q, n), 20.0 * n * kEps);
            const Matrix rUpper = kernels_test::upperPart(toMatrix(qr.qr()), n, p);
            std::vector<int> order(p);
            for (int k = 0; k < p; ++k)
                order[k] = (pivoting ? qr.pivots()(k) : k) + 1;
            EXPECT_LE(maxAbsDiff(multiply(q, rUpper), kernels_test::permuteColumns(a, order)),
                      20.0 * n * kEps * maxAbs(a));
        }
        // The pivot order is dgeqp3's.
        const QRPeek qr(toGenMat(a));
        Matrix w = a;
        std::vector<int> order(p, 0);
        std::vector<double> tau(p);
        int lwork = 64 * (n + p), info = 0;
        std::vector<double> work(lwork);
        dgeqp3_(&n, &p, w.ptr(), &w.ld, order.data(), tau.data(), work.data(), &lwork, &info);
        for (int& k : order)
            --k;
        EXPECT_EQ(fact_test::ints(qr.pivots()), order);
        for (int k = 0; k < p; ++k)
            EXPECT_NEAR(std::fabs(qr.qr()(k, k)), std::fabs(w(k, k)), 1e-12 * std::fabs(w(0, 0)));
    }
}

TEST(DoubleQRDecompLapackTest, WideMatrixSolvesExactly) {
    const Shape shape = {"wide", 5, 9, 5, 10.0, 54u};
    const Matrix a = kernels_test::makeProblem(shape);
    std::mt19937 rng(55u);
    const Matrix b = randomVector(5, rng);
    const DoubleQRDecomp qr(toGenMat(a));
    EXPECT_EQ(qr.rank(), 5u);
    EXPECT_EQ(qr.isSingular(), 0);
    const DoubleVec x = qr.solve(toVec(b));
    ASSERT_EQ(x.length(), 9u);
    EXPECT_LE(maxAbsDiff(multiply(a, toMatrix(x)), b), 1e-12);
    // The basic solution: zero on the four columns pivoted last.
    for (int k = 5; k < 9; ++k)
        EXPECT_EQ(x(qr.pivots()(k)), 0.0) << k;
}

const Shape kDeficient[] = {
    {"tall rank 4", 10, 6, 4, 100.0, 61u},
    {"square rank 5", 7, 7, 5, 1e3, 62u},
    {"wide rank 3", 4, 8, 3, 10.0, 63u},
};

TEST(DoubleLeastSqQRLapackTest, RankDecisionsAndBasicSolutions) {
    for (const Shape& shape : kDeficient) {
        SCOPED_TRACE(describe(shape));
        const Problem pr = problemOf(shape);
        const Matrix& a = pr.a;
        const Matrix& b = pr.b;
        const int n = shape.rows, p = shape.cols;
        DoubleLeastSqQR ls(toGenMat(a));
        // Tolerance 0: rounding leaves the trailing diagonal non-zero.
        EXPECT_EQ(ls.numFreeCols(), unsigned(std::max(0, p - n)));
        // Between the smallest real singular value and the rounding level.
        ls.setTolerance(1e-9);
        EXPECT_EQ(ls.numFreeCols(), unsigned(p - shape.rank));
        EXPECT_EQ(ls.isUnderDetermined(), 1);
        const DoubleVec x = ls.solve(toVec(b));
        for (int k = shape.rank; k < p; ++k)
            EXPECT_EQ(x(ls.pivots()(k)), 0.0) << k;
        // The residual is the smallest possible: b less its projection onto
        // the range of a, the first `rank` left singular vectors.
        std::vector<double> s;
        Matrix u;
        lapackSvd(a, s, u);
        Matrix projection(n, 1);
        for (int k = 0; k < shape.rank; ++k) {
            double d = 0.0;
            for (int i = 0; i < n; ++i)
                d += u(i, k) * b(i, 0);
            for (int i = 0; i < n; ++i)
                projection(i, 0) += d * u(i, k);
        }
        Matrix best = b;
        for (int i = 0; i < n; ++i)
            best(i, 0) -= projection(i, 0);
        const double tol = 100.0 * n * shape.cond * kEps;
        EXPECT_LE(maxAbsDiff(ls.residual(toVec(b)), best), tol);
        Matrix fitted = multiply(a, toMatrix(x));
        for (int i = 0; i < n; ++i)
            fitted(i, 0) = b(i, 0) - fitted(i, 0);
        EXPECT_LE(maxAbsDiff(fitted, best), tol * (1.0 + maxAbs(toMatrix(x))));
    }
}

// ---- SVD --------------------------------------------------------------------------

const Shape kSvdShapes[] = {
    {"tall", 9, 5, 5, 1e3, 71u},
    {"square", 8, 8, 8, 1e8, 72u},
    {"wide", 4, 7, 4, 10.0, 73u},
    {"rank-deficient", 8, 6, 3, 100.0, 74u},
};

TEST(DoubleSVDecompLapackTest, ValuesVectorsAndReconstruction) {
    for (const Shape& shape : kSvdShapes) {
        const Matrix a = kernels_test::makeProblem(shape);
        const int n = shape.rows, p = shape.cols, q = std::min(n, p);
        std::vector<double> ref;
        Matrix refU;
        lapackSvd(a, ref, refU);
        for (int allLeft : {1, 0}) {
            SCOPED_TRACE(describe(shape) + (allLeft ? " all U" : " thin U"));
            DoubleSVDecomp svd;
            svd.computeAllLeftVecs(allLeft);
            svd.factor(toGenMat(a));
            ASSERT_EQ(svd.good(), 1);
            EXPECT_EQ(svd.numSVsFound(), unsigned(q));
            const DoubleVec s = svd.singularValues();
            for (int k = 0; k < q; ++k)
                EXPECT_NEAR(s(k), ref[k], 20.0 * n * kEps * ref[0]) << k;
            const Matrix u = toMatrix(svd.leftVecs());
            const Matrix v = toMatrix(svd.rightVecs());
            ASSERT_EQ(u.cols, allLeft ? n : q);
            EXPECT_LE(kernels_test::orthogonalityError(u, u.cols), 20.0 * n * kEps);
            EXPECT_LE(kernels_test::orthogonalityError(v, p), 20.0 * p * kEps);
            Matrix us(n, p);
            for (int k = 0; k < q; ++k)
                for (int i = 0; i < n; ++i)
                    us(i, k) = u(i, k) * s(k);
            EXPECT_LE(maxAbsDiff(multiply(us, transpose(v)), a), 20.0 * n * kEps * ref[0]);
        }
    }
}

TEST(DoubleSVDecompLapackTest, SameArithmeticAsTheKernel) {
    const Matrix a = kernels_test::makeProblem(kSvdShapes[0]);
    Matrix x = a;
    std::vector<double> s(a.cols), e(a.cols), work(a.rows);
    Matrix u(a.rows, a.rows), v(a.cols, a.cols);
    ASSERT_EQ(karvo::kernels::dsvdc(x.ptr(), x.ld, a.rows, a.cols, s.data(), e.data(), u.ptr(),
                                    u.ld, v.ptr(), v.ld, work.data(), 11),
              0);
    const DoubleSVDecomp svd(toGenMat(a));
    EXPECT_EQ(fact_test::doubles(svd.singularValues()), s);
    EXPECT_EQ(maxAbsDiff(toMatrix(svd.leftVecs()), u), 0.0);
    EXPECT_EQ(maxAbsDiff(toMatrix(svd.rightVecs()), v), 0.0);
}

} // namespace

#endif // KARVO_HAVE_LAPACK
