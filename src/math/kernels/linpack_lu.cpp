// linpack_lu.cpp - LU factorisation with partial pivoting, its condition
// estimate, solver, determinant and inverse.
#include "linpack.h"

#include <cmath>
#include <utility>

#include "blas1.h"
#include "colmajor.h"

namespace karvo {
namespace kernels {

int dgefaReference(double* a, int lda, int n, int* ipvt) {
    const ColMajor<double> A{a, lda};
    int info = 0;
    // Column k is eliminated below the diagonal by adding multiples of row k
    // to the rows beneath, one column at a time (each update is a daxpy down a
    // contiguous column).
    for (int k = 0; k < n - 1; ++k) {
        const int below = n - k - 1;
        // Pivot: the first element of largest magnitude on or below the diagonal.
        const int l = idamax(n - k, A.at(k, k), 1) - 1 + k;
        ipvt[k] = l + 1;
        if (A(l, k) == 0.0) {
            // Nothing to eliminate; U is singular.
            info = k + 1;
            continue;
        }
        if (l != k)
            std::swap(A(l, k), A(k, k));
        // The negated multipliers, stored in place of the eliminated column.
        dscal(below, -1.0 / A(k, k), A.at(k + 1, k), 1);
        // Update the remaining columns, exchanging the pivot row on the way.
        for (int j = k + 1; j < n; ++j) {
            const double t = A(l, j);
            if (l != k) {
                A(l, j) = A(k, j);
                A(k, j) = t;
            }
            daxpy(below, t, A.at(k + 1, k), 1, A.at(k + 1, j), 1);
        }
    }
    if (n > 0) {
        ipvt[n - 1] = n;
        if (A(n - 1, n - 1) == 0.0)
            info = n;
    }
    return info;
}

namespace {

// Scales z (n doubles) by s and returns s * ynorm: the rescalings that keep
// the estimate's intermediate vectors from overflowing.
double rescale(int n, double s, double* z, double ynorm) {
    dscal(n, s, z, 1);
    return s * ynorm;
}

// 1 / ||z||_1: the factor that gives z unit 1-norm.
double unitScale(int n, const double* z) {
    return 1.0 / dasum(n, z, 1);
}

} // namespace

double dgeco(double* a, int lda, int n, int* ipvt, double* z) {
    const ColMajor<double> A{a, lda};

    // Phase 1: the 1-norm of A (largest column sum), then the factors.
    double anorm = 0.0;
    for (int j = 0; j < n; ++j) {
        const double colSum = dasum(n, A.col(j), 1);
        if (colSum > anorm)
            anorm = colSum;
    }
    dgefa(a, lda, n, ipvt);

    // The estimate is ||A||_1 * ||z|| / ||y|| with A' y = e and A z = y, where
    // the signs of e are chosen during the first solve to make y large.
    // Phase 2: solve U' w = e, choosing e_k = +-1 (scaled) as the solve goes.
    for (int j = 0; j < n; ++j)
        z[j] = 0.0;
    double ek = 1.0;
    for (int k = 0; k < n; ++k) {
        if (z[k] != 0.0)
            ek = dsign(ek, -z[k]);
        if (!(std::fabs(ek - z[k]) <= std::fabs(A(k, k)))) {
            const double s = std::fabs(A(k, k)) / std::fabs(ek - z[k]);
            dscal(n, s, z, 1);
            ek = s * ek;
        }
        double wk = ek - z[k];
        double wkm = -ek - z[k];
        double s = std::fabs(wk);
        double sm = std::fabs(wkm);
        if (A(k, k) != 0.0) {
            wk = wk / A(k, k);
            wkm = wkm / A(k, k);
        } else {
            wk = 1.0;
            wkm = 1.0;
        }
        if (k + 1 < n) {
            // Look ahead: take the sign that makes the remaining partial sums
            // larger.
            for (int j = k + 1; j < n; ++j) {
                sm = sm + std::fabs(z[j] + wkm * A(k, j));
                z[j] = z[j] + wk * A(k, j);
                s = s + std::fabs(z[j]);
            }
            if (s < sm) {
                const double t = wkm - wk;
                wk = wkm;
                for (int j = k + 1; j < n; ++j)
                    z[j] = z[j] + t * A(k, j);
            }
        }
        z[k] = wk;
    }
    dscal(n, unitScale(n, z), z, 1);

    // Phase 3: solve L' y = w.
    for (int k = n - 1; k >= 0; --k) {
        if (k < n - 1)
            z[k] = z[k] + ddot(n - k - 1, A.at(k + 1, k), 1, &z[k + 1], 1);
        if (!(std::fabs(z[k]) <= 1.0))
            dscal(n, 1.0 / std::fabs(z[k]), z, 1);
        const int l = ipvt[k] - 1;
        std::swap(z[l], z[k]);
    }
    dscal(n, unitScale(n, z), z, 1);
    double ynorm = 1.0;

    // Phase 4: solve L v = y.
    for (int k = 0; k < n; ++k) {
        const int l = ipvt[k] - 1;
        const double t = z[l];
        z[l] = z[k];
        z[k] = t;
        if (k < n - 1)
            daxpy(n - k - 1, t, A.at(k + 1, k), 1, &z[k + 1], 1);
        if (!(std::fabs(z[k]) <= 1.0))
            ynorm = rescale(n, 1.0 / std::fabs(z[k]), z, ynorm);
    }
    ynorm = rescale(n, unitScale(n, z), z, ynorm);

    // Phase 5: solve U z = v.
    for (int k = n - 1; k >= 0; --k) {
        if (!(std::fabs(z[k]) <= std::fabs(A(k, k))))
            ynorm = rescale(n, std::fabs(A(k, k)) / std::fabs(z[k]), z, ynorm);
        if (A(k, k) != 0.0)
            z[k] = z[k] / A(k, k);
        if (A(k, k) == 0.0)
            z[k] = 1.0;
        daxpy(k, -z[k], A.col(k), 1, z, 1);
    }
    // Make ||z||_1 = 1.
    ynorm = rescale(n, unitScale(n, z), z, ynorm);

    return anorm != 0.0 ? ynorm / anorm : 0.0;
}

void dgesl(const double* a, int lda, int n, const int* ipvt, double* b, int job) {
    const ColMajor<const double> A{a, lda};
    if (job == 0) {
        // Solve L y = b, applying the row exchanges as they were made.
        for (int k = 0; k < n - 1; ++k) {
            const int l = ipvt[k] - 1;
            const double t = b[l];
            if (l != k) {
                b[l] = b[k];
                b[k] = t;
            }
            daxpy(n - k - 1, t, A.at(k + 1, k), 1, &b[k + 1], 1);
        }
        // Solve U x = y by columns, from the last.
        for (int k = n - 1; k >= 0; --k) {
            b[k] = b[k] / A(k, k);
            daxpy(k, -b[k], A.col(k), 1, b, 1);
        }
        return;
    }
    // Solve U' y = b by inner products, from the first.
    for (int k = 0; k < n; ++k) {
        const double t = ddot(k, A.col(k), 1, b, 1);
        b[k] = (b[k] - t) / A(k, k);
    }
    // Solve L' x = y, undoing the row exchanges in reverse.
    for (int k = n - 2; k >= 0; --k) {
        b[k] = b[k] + ddot(n - k - 1, A.at(k + 1, k), 1, &b[k + 1], 1);
        const int l = ipvt[k] - 1;
        if (l != k)
            std::swap(b[l], b[k]);
    }
}

namespace {

// det = det[0] * 10^det[1]: the product of U's diagonal with one sign change
// per row exchange, kept with 1 <= |det[0]| < 10 so that it cannot overflow.
void determinant(const ColMajor<double>& A, int n, const int* ipvt, double det[2]) {
    const double ten = 10.0;
    det[0] = 1.0;
    det[1] = 0.0;
    for (int i = 0; i < n; ++i) {
        if (ipvt[i] != i + 1)
            det[0] = -det[0];
        det[0] = A(i, i) * det[0];
        if (det[0] == 0.0)
            return;
        // An infinite or NaN det[0] never reaches the range: stop scaling it.
        while (std::isfinite(det[0]) && !(std::fabs(det[0]) >= 1.0)) {
            det[0] = ten * det[0];
            det[1] = det[1] - 1.0;
        }
        while (std::isfinite(det[0]) && !(std::fabs(det[0]) < ten)) {
            det[0] = det[0] / ten;
            det[1] = det[1] + 1.0;
        }
    }
}

// Overwrites the factors with inverse(U) * inverse(L), i.e. inverse(A).
void invert(const ColMajor<double>& A, int n, const int* ipvt, double* work) {
    // Phase 1: inverse(U) in place, column by column.
    for (int k = 0; k < n; ++k) {
        A(k, k) = 1.0 / A(k, k);
        dscal(k, -A(k, k), A.col(k), 1);
        for (int j = k + 1; j < n; ++j) {
            const double t = A(k, j);
            A(k, j) = 0.0;
            daxpy(k + 1, t, A.col(k), 1, A.col(j), 1);
        }
    }
    // Phase 2: multiply by inverse(L) from the right, from the last column,
    // then undo the column exchanges.
    for (int k = n - 2; k >= 0; --k) {
        for (int i = k + 1; i < n; ++i) {
            work[i] = A(i, k);
            A(i, k) = 0.0;
        }
        for (int j = k + 1; j < n; ++j)
            daxpy(n, work[j], A.col(j), 1, A.col(k), 1);
        const int l = ipvt[k] - 1;
        if (l != k)
            dswap(n, A.col(k), 1, A.col(l), 1);
    }
}

} // namespace

void dgedi(double* a, int lda, int n, const int* ipvt, double det[2], double* work, int job) {
    const ColMajor<double> A{a, lda};
    if (job / 10 != 0)
        determinant(A, n, ipvt, det);
    if (job % 10 != 0)
        invert(A, n, ipvt, work);
}

} // namespace kernels
} // namespace karvo
