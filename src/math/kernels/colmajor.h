// colmajor.h - small helpers shared by the factorisation routines: element
// access to a column-major matrix with a leading dimension, and the
// application of a Householder reflector stored in compact form.
#ifndef KARVO_SRC_MATH_KERNELS_COLMAJOR_H
#define KARVO_SRC_MATH_KERNELS_COLMAJOR_H

#include <cstddef>

#include "math/kernels/blas1.h"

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

} // namespace kernels
} // namespace karvo

#endif // KARVO_SRC_MATH_KERNELS_COLMAJOR_H
