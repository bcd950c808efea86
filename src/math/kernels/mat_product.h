// mat_product.h - the matrix product kernels: C = A B over raw pointers with
// arbitrary row and column strides for A and B and a contiguous column-major
// result.
//
// Every element of C is the sum of its products in index order, started from
// 0: C(i, j) = ((0 + A(i,0) B(0,j)) + A(i,1) B(1,j)) + ... exactly as a dot
// product of row i of A with column j of B computes it. The speed comes only
// from computing independent elements side by side, never from reordering
// one element's sum.
#ifndef KARVO_SRC_MATH_KERNELS_MAT_PRODUCT_H
#define KARVO_SRC_MATH_KERNELS_MAT_PRODUCT_H

#include <cstddef>

namespace karvo {
namespace kernels {

// C (m x n, column-major, leading dimension m, aliasing neither input) gets
// the product of the m x kdim matrix A, element (i, k) at
// a[i * ars + k * acs], and the kdim x n matrix B, element (k, j) at
// b[k * brs + j * bcs]. kdim = 0 gives zeros.
void productInOrder(std::size_t m, std::size_t n, std::size_t kdim, const double* a,
                    std::ptrdiff_t ars, std::ptrdiff_t acs, const double* b, std::ptrdiff_t brs,
                    std::ptrdiff_t bcs, double* c);

// The same sums one element after the other: the reference the blocked
// product is compared with.
void productReference(std::size_t m, std::size_t n, std::size_t kdim, const double* a,
                      std::ptrdiff_t ars, std::ptrdiff_t acs, const double* b, std::ptrdiff_t brs,
                      std::ptrdiff_t bcs, double* c);

// The same over ints, in wrapping int arithmetic.
void productInOrder(std::size_t m, std::size_t n, std::size_t kdim, const int* a,
                    std::ptrdiff_t ars, std::ptrdiff_t acs, const int* b, std::ptrdiff_t brs,
                    std::ptrdiff_t bcs, int* c);

} // namespace kernels
} // namespace karvo

#endif // KARVO_SRC_MATH_KERNELS_MAT_PRODUCT_H
