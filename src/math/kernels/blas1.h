// blas1.h - the level-1 vector kernels: loops over raw pointers with a length
// and a stride, shared by the vector classes and the factorisation routines.
#ifndef KARVO_SRC_MATH_KERNELS_BLAS1_H
#define KARVO_SRC_MATH_KERNELS_BLAS1_H

#include <cstddef>

namespace karvo {
namespace kernels {

// Euclidean length of n elements x[0], x[stride], x[2*stride], ..., visited in
// that order; any stride, zero and negative ones included. n <= 0 gives 0.
//
// The four-phase scaled sum: leading zeros are skipped; while all elements are
// tiny (|x| <= 8.232e-11) the squares are summed relative to the largest
// magnitude seen, so none underflows; elements of moderate size are squared
// and summed directly; once an element reaches 1.304e19 / n the sum is
// rescaled by the largest magnitude so that nothing overflows. Finite input
// never overflows or underflows, and moderate input is summed exactly as
// sqrt(sum of squares).
double dnrm2(int n, const double* x, std::ptrdiff_t stride);

} // namespace kernels
} // namespace karvo

#endif // KARVO_SRC_MATH_KERNELS_BLAS1_H
