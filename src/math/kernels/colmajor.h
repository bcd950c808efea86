// colmajor.h - small helpers shared by the factorisation routines: element
// access to a column-major matrix with a leading dimension, the application
// of a Householder reflector stored in compact form, the symmetric exchange
// of the pivoting Cholesky factorisations and the column constraints of the
// pivoting factorisations.
#ifndef KARVO_SRC_MATH_KERNELS_COLMAJOR_H
#define KARVO_SRC_MATH_KERNELS_COLMAJOR_H

#include <cstddef>
#include <utility>

#include "blas1.h"

namespace karvo {
namespace kernels {

// A column-major matrix seen through its first element and leading dimension;
// indices count from 0. Offsets are computed in ptrdiff_t so that large
// matrices do not overflow int arithmetic.
template <typename T>
struct ColMajor {
    T* base;
    std::ptrdiff_t ld;

    T& operator()(int i, int j) const { return base[i + j * ld]; }
    // Address of element (i, j): the start of a column segment.
    T* at(int i, int j) const { return base + i + j * ld; }
    T* col(int j) const { return base + j * ld; }
};

// Applies the reflector I - v v' / v[0] to y, both of length len and
// contiguous: y := y + t v with t = -(v . y) / v[0]. v[0] is 1 + the scaled
// leading element, as the QR and bidiagonal reductions store it.
inline void applyHouseholder(int len, const double* v, double* y) {
    const double t = -ddot(len, v, 1, y, 1) / v[0];
    daxpy(len, t, v, 1, y, 1);
}

// The updates of one Cholesky step k to the columns k + 1 .. c1 - 1 of the
// upper triangle, once row k of R is in place (also in work[k + 1 ..]):
// column j takes daxpy(j - k, -r_kj, work + k + 1, column j from row k + 1),
// skipped at a zero r_kj. Four columns share each pass over work, their
// common rows together and the rest of each after.
inline void choleskyRowUpdate(const ColMajor<double>& A, int k, int c1, const double* work) {
    const double* x = work + k + 1;
    double* y[4];
    double t[4];
    int len[4];
    int taken = 0;
    for (int j = k + 1; j < c1; ++j) {
        const double tj = -A(k, j);
        if (tj == 0.0)
            continue;
        y[taken] = A.at(k + 1, j);
        t[taken] = tj;
        len[taken] = j - k;
        if (++taken < 4)
            continue;
        daxpy4(len[0], t, x, y);
        for (int c = 1; c < 4; ++c) {
            for (int i = len[0]; i < len[c]; ++i)
                y[c][i] = y[c][i] + t[c] * x[i];
        }
        taken = 0;
    }
    for (int c = 0; c < taken; ++c)
        daxpy(len[c], t[c], x, 1, y[c], 1);
}

// The Householder vector for x (len elements) stored in place as
// x / (+-||x||) + e1; returns +-||x|| (0 for a zero x, left as it is).
inline double makeReflector(int len, double* x) {
    double norm = dnrm2(len, x, 1);
    if (norm != 0.0) {
        if (x[0] != 0.0)
            norm = dsign(norm, x[0]);
        dscal(len, 1.0 / norm, x, 1);
        x[0] = 1.0 + x[0];
    }
    return norm;
}

// One column's share of the symmetric exchange of rows and columns a and b
// (a < b) of the matrix held in the upper triangle: in a column j between them
// (a, j) pairs with (j, b); beyond b with (b, j). The diagonal elements and the
// rows above a are exchanged by the caller.
inline void swapSymmetricPair(const ColMajor<double>& A, int a, int b, int j) {
    if (j < b)
        std::swap(A(a, j), A(j, b));
    else if (j != b)
        std::swap(A(a, j), A(b, j));
}

// Exchanges columns a < b of the symmetric matrix held in the upper triangle
// (p x p) and the matching rows.
inline void swapSymmetric(const ColMajor<double>& A, int p, int a, int b) {
    dswap(a, A.col(b), 1, A.col(a), 1);
    std::swap(A(b, b), A(a, a));
    for (int j = a + 1; j < p; ++j)
        swapSymmetricPair(A, a, b, j);
}

// Reads the column constraints of a pivoting factorisation from jpvt (p
// entries: > 0 INITIAL, 0 FREE, < 0 FINAL), moves the INITIAL columns to the
// front in their order and the FINAL ones to the back, and leaves in jpvt the
// permutation (entry k: the original column, from 1, at position k).
// exchange(a, b), a < b, exchanges columns a and b of the matrix. Returns the
// range [first, last] of the FREE positions through the references.
template <typename Exchange>
void applyColumnConstraints(int p, int* jpvt, Exchange exchange, int& first, int& last) {
    int pl = 0; // next position for an INITIAL column
    for (int k = 0; k < p; ++k) {
        const bool initial = jpvt[k] > 0;
        const bool final = jpvt[k] < 0;
        jpvt[k] = final ? -(k + 1) : k + 1;
        if (!initial)
            continue;
        if (k != pl) {
            exchange(pl, k);
            jpvt[k] = jpvt[pl];
            jpvt[pl] = k + 1;
        }
        ++pl;
    }
    // Positions before pl hold INITIAL columns; FINAL ones (still negative)
    // go to the back, the last first.
    int pu = p - 1;
    for (int k = p - 1; k >= pl; --k) {
        if (jpvt[k] >= 0)
            continue;
        jpvt[k] = -jpvt[k];
        if (k != pu) {
            exchange(k, pu);
            std::swap(jpvt[k], jpvt[pu]);
        }
        --pu;
    }
    first = pl;
    last = pu;
}

} // namespace kernels
} // namespace karvo

#endif // KARVO_SRC_MATH_KERNELS_COLMAJOR_H
