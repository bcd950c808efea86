// linpack_chol.cpp - Cholesky factorisation with diagonal pivoting, its
// solver, and the rank-one update, downdate and column exchange of a factor.
#include "linpack.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "blas1.h"
#include "colmajor.h"

namespace karvo {
namespace kernels {

namespace {

// The reduction a step at a time. Fast: each step first forms row k of R
// (with the symmetric exchange's share of each column) and then updates the
// columns to its right, several at a time; the reference interleaves the two
// column by column. Only column j's own rows change in its update, and row k
// is read before any update of the step, so the results are the same.
template <bool Fast>
int choleskySteps(double* a, int lda, int p, double* work, int* jpvt, int job) {
    const ColMajor<double> A{a, lda};
    // Free columns first..last take part in the pivot search; without
    // pivoting the range is empty.
    int first = 0;
    int last = -1;
    if (job != 0) {
        auto exchange = [&A, p](int a, int b) { swapSymmetric(A, p, a, b); };
        applyColumnConstraints(p, jpvt, exchange, first, last);
    }

    for (int k = 0; k < p; ++k) {
        // Pivot: the largest remaining diagonal element among the free columns.
        double maxdia = A(k, k);
        int maxl = k;
        if (k >= first && k < last) {
            for (int l = k + 1; l <= last; ++l) {
                if (!(A(l, l) <= maxdia)) {
                    maxdia = A(l, l);
                    maxl = l;
                }
            }
        }
        // Stop at the first pivot that is not positive.
        if (!(maxdia > 0.0))
            return k;
        if (k != maxl) {
            dswap(k, A.col(k), 1, A.col(maxl), 1);
            A(maxl, maxl) = A(k, k);
            A(k, k) = maxdia;
            std::swap(jpvt[maxl], jpvt[k]);
        }
        // Reduction step: row k of R, then the update of the trailing upper
        // triangle column by column, finishing the symmetric exchange of rows
        // k and maxl on the way.
        work[k] = std::sqrt(A(k, k));
        A(k, k) = work[k];
        for (int j = k + 1; j < p; ++j) {
            if (k != maxl)
                swapSymmetricPair(A, k, maxl, j);
            A(k, j) = A(k, j) / work[k];
            work[j] = A(k, j);
            if (!Fast)
                daxpy(j - k, -A(k, j), &work[k + 1], 1, A.at(k + 1, j), 1);
        }
        if (Fast)
            choleskyRowUpdate(A, k, p, work);
    }
    return p;
}

} // namespace

int dchdcReference(double* a, int lda, int p, double* work, int* jpvt, int job) {
    return choleskySteps<false>(a, lda, p, work, jpvt, job);
}

int dchdcUnblocked(double* a, int lda, int p, double* work, int* jpvt, int job) {
    return choleskySteps<true>(a, lda, p, work, jpvt, job);
}

void dposl(const double* a, int lda, int p, double* b) {
    const ColMajor<const double> A{a, lda};
    // Solve R' y = b by inner products, from the first.
    for (int k = 0; k < p; ++k) {
        const double t = ddot(k, A.col(k), 1, b, 1);
        b[k] = (b[k] - t) / A(k, k);
    }
    // Solve R x = y by columns, from the last.
    for (int k = p - 1; k >= 0; --k) {
        b[k] = b[k] / A(k, k);
        daxpy(k, -b[k], A.col(k), 1, b, 1);
    }
}

namespace {

// Applies rotation i, (c[i], s[i]), to the pair (upper, lower):
// upper := c upper + s lower, lower := c lower - s upper.
inline void rotatePair(double c, double s, double& upper, double& lower) {
    const double t = c * upper + s * lower;
    lower = c * lower - s * upper;
    upper = t;
}

} // namespace

void dchud(double* r, int ldr, int p, const double* x, double* z, int ldz, int nz, const double* y,
           double* rho, double* c, double* s) {
    const ColMajor<double> R{r, ldr};
    const ColMajor<double> Z{z, ldz};
    // Phase 1: fold x into R column by column: apply the rotations found so far
    // to the new column, then the rotation that annihilates x's element.
    for (int j = 0; j < p; ++j) {
        double xj = x[j];
        for (int i = 0; i < j; ++i)
            rotatePair(c[i], s[i], R(i, j), xj);
        drotg(&R(j, j), &xj, &c[j], &s[j]);
    }
    // Phase 2: carry the rotations through each data column and grow its
    // residual norm by the part that falls outside R's range.
    for (int j = 0; j < nz; ++j) {
        double zeta = y[j];
        for (int i = 0; i < p; ++i)
            rotatePair(c[i], s[i], Z(i, j), zeta);
        const double azeta = std::fabs(zeta);
        if (!(azeta == 0.0 || rho[j] < 0.0)) {
            const double scale = azeta + rho[j];
            const double a = azeta / scale;
            const double b = rho[j] / scale;
            rho[j] = scale * std::sqrt(a * a + b * b);
        }
    }
}

int dchdd(double* r, int ldr, int p, const double* x, double* z, int ldz, int nz, const double* y,
          double* rho, double* c, double* s) {
    const ColMajor<double> R{r, ldr};
    const ColMajor<double> Z{z, ldz};
    // Phase 1: solve R' a = x into s; the downdate exists when ||a|| < 1.
    for (int j = 0; j < p; ++j) {
        s[j] = x[j] - ddot(j, R.col(j), 1, s, 1);
        s[j] = s[j] / R(j, j);
    }
    double norm = dnrm2(p, s, 1);
    if (!(norm < 1.0))
        return -1;
    // Phase 2: the rotations that reduce (a, alpha) to (0, 1), from the last
    // element upward.
    double alpha = std::sqrt(1.0 - norm * norm);
    for (int i = p - 1; i >= 0; --i) {
        // Double on purpose: the classic routine's undeclared scale is single
        // precision, and that rounding moves small elements of R by thousands
        // of units in the last place.
        const double scale = alpha + std::fabs(s[i]);
        const double a = alpha / scale;
        const double b = s[i] / scale;
        norm = std::sqrt(a * a + b * b);
        c[i] = a / norm;
        s[i] = b / norm;
        alpha = scale * norm;
    }
    // Phase 3: apply them to R, each column from its diagonal upward.
    for (int j = 0; j < p; ++j) {
        double xx = 0.0;
        for (int i = j; i >= 0; --i) {
            const double t = c[i] * xx + s[i] * R(i, j);
            R(i, j) = c[i] * R(i, j) - s[i] * xx;
            xx = t;
        }
    }
    // Phase 4: downdate the data columns and shrink the residual norms.
    int info = 0;
    for (int j = 0; j < nz; ++j) {
        double zeta = y[j];
        for (int i = 0; i < p; ++i) {
            Z(i, j) = (Z(i, j) - s[i] * zeta) / c[i];
            zeta = c[i] * zeta - s[i] * Z(i, j);
        }
        const double azeta = std::fabs(zeta);
        if (!(azeta <= rho[j])) {
            info = 1;
            rho[j] = -1.0;
        } else {
            const double ratio = azeta / rho[j];
            rho[j] = rho[j] * std::sqrt(1.0 - ratio * ratio);
        }
    }
    return info;
}

namespace {

// Applies the rotations of dchex to rows first..last of column `col` of M:
// rotation `r` acts on rows (row(r), row(r) + 1).
template <typename RowOf>
void rotateRows(const ColMajor<double>& M, int col, int rFirst, int rEnd, const double* c,
                const double* s, RowOf row) {
    for (int r = rFirst; r < rEnd; ++r) {
        const int i = row(r);
        rotatePair(c[r], s[r], M(i, col), M(i + 1, col));
    }
}

// Right circular shift of columns k..l (0-based): column l to position k.
void shiftRight(const ColMajor<double>& R, int p, int k, int l, const ColMajor<double>& Z, int nz,
                double* c, double* s) {
    const int count = l - k;
    // Phase 1: reorder. Keep column l (reversed) in s, move k..l-1 one to the
    // right, and put the top of the old column l into column k.
    for (int i = 0; i <= l; ++i)
        s[i] = R(l - i, l);
    for (int j = l - 1; j >= k; --j) {
        for (int i = 0; i <= j; ++i)
            R(i, j + 1) = R(i, j);
        R(j + 1, j + 1) = 0.0;
    }
    for (int i = 0; i < k; ++i)
        R(i, k) = s[l - i];
    // Phase 2: the rotations that fold the spike of column k (rows k..l) into
    // its diagonal, from the bottom up; rotation r acts on rows l-1-r, l-r.
    double t = s[0];
    for (int r = 0; r < count; ++r) {
        drotg(&s[r + 1], &t, &c[r], &s[r]);
        t = s[r + 1];
    }
    R(k, k) = t;
    // Phase 3: apply them to the later columns, skipping those that only meet
    // zeros, and to the data.
    auto row = [l](int r) { return l - 1 - r; };
    for (int j = k + 1; j < p; ++j)
        rotateRows(R, j, std::max(0, l - j), count, c, s, row);
    for (int j = 0; j < nz; ++j)
        rotateRows(Z, j, 0, count, c, s, row);
}

// Left circular shift of columns k..l (0-based): column k to position l.
void shiftLeft(const ColMajor<double>& R, int p, int k, int l, const ColMajor<double>& Z, int nz,
               double* c, double* s) {
    const int count = l - k;
    // Phase 1: reorder. Keep column k in s[count..], move k+1..l one to the
    // left keeping the subdiagonal element each brings in s[0..count-1], and
    // put the old column k into column l.
    for (int i = 0; i <= k; ++i)
        s[count + i] = R(i, k);
    for (int j = k; j < l; ++j) {
        for (int i = 0; i <= j; ++i)
            R(i, j) = R(i, j + 1);
        s[j - k] = R(j + 1, j + 1);
    }
    for (int i = 0; i <= k; ++i)
        R(i, l) = s[count + i];
    for (int i = k + 1; i <= l; ++i)
        R(i, l) = 0.0;
    // Phase 2: retriangularise the Hessenberg part column by column: apply
    // the rotations found so far, then find the one for this column's
    // subdiagonal; rotation r acts on rows k+r, k+r+1.
    auto row = [k](int r) { return k + r; };
    for (int j = k; j < p; ++j) {
        if (j != k)
            rotateRows(R, j, 0, std::min(j - 1, l - 1) - k + 1, c, s, row);
        if (j < l) {
            const int r = j - k;
            double t = s[r];
            drotg(&R(j, j), &t, &c[r], &s[r]);
        }
    }
    // Phase 3: the data.
    for (int j = 0; j < nz; ++j)
        rotateRows(Z, j, 0, count, c, s, row);
}

} // namespace

void dchex(double* r, int ldr, int p, int k, int l, double* z, int ldz, int nz, double* c,
           double* s, int job) {
    assert(1 <= k && k < l && l <= p && "dchex: columns must satisfy 1 <= k < l <= p");
    assert((job == 1 || job == 2) && "dchex: job must be 1 (right shift) or 2 (left shift)");
    const ColMajor<double> R{r, ldr};
    const ColMajor<double> Z{z, ldz};
    if (job == 1)
        shiftRight(R, p, k - 1, l - 1, Z, nz, c, s);
    else
        shiftLeft(R, p, k - 1, l - 1, Z, nz, c, s);
}

} // namespace kernels
} // namespace karvo
