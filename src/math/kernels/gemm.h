// gemm.h - the blocked accumulation behind the matrix product and the
// delayed updates of the blocked factorisations, one version per
// instruction-set path.
//
// C (m x n, column-major with leading dimension ldc) receives, element by
// element, the terms of its index-order sum over k = 0 .. kdim - 1:
// - product:  C(i, j) = ((start + A(i,0) B(0,j)) + A(i,1) B(1,j)) + ...
//             as a dot product of row i of A and column j of B computes it,
//             with start 0 (fromZero) or the value C holds;
// - update:   C(i, j) = (C(i, j) + B(0,j) A(i,0)) + B(1,j) A(i,1) + ...
//             as successive daxpy steps y := y + t x compute it with
//             t = B(k, j) and x = column k of A, a term being skipped where
//             B(k, j) is zero, as daxpy skips a zero multiplier.
// A job may keep to C's upper triangle (the Cholesky reduction's trailing
// update): tiles below the diagonal are left out, and those across it are
// computed in a scratch tile and copied back in part.
// Each term is one rounded multiply and one rounded add, never fused. The
// speed comes from computing independent elements side by side in packed,
// cache-sized blocks; no sum is reordered: cutting k into slices continues
// every element from the exact double stored for it.
#ifndef KARVO_SRC_MATH_KERNELS_GEMM_H
#define KARVO_SRC_MATH_KERNELS_GEMM_H

#include <cstddef>

#include "dispatch.h"

namespace karvo {
namespace kernels {

struct GemmJob {
    std::size_t m, n, kdim;
    const double* a; // A(i, k) at a[i * ars + k * acs]
    std::ptrdiff_t ars, acs;
    const double* b; // B(k, j) at b[k * brs + j * bcs]
    std::ptrdiff_t brs, bcs;
    double* c; // C(i, j) at c[i + j * ldc]; aliases neither A nor B
    std::ptrdiff_t ldc;
    bool fromZero; // product: start from 0 rather than C's values
    bool update;   // update terms (B A, skipped at zero B) instead of product terms
    bool upper;    // only C(i, j) with i <= j is computed, read or written
};

// Runs the job on the given path, which must be available.
void gemmOn(KernelPath path, const GemmJob& job);

// Runs the job on the chosen path.
void gemm(const GemmJob& job);

// One version per path; work holds gemmWorkDoubles(job) doubles of that path.
namespace sse2 {
std::size_t gemmWorkDoubles(const GemmJob& job);
void gemm(const GemmJob& job, double* work);
} // namespace sse2
#if KARVO_KERNELS_WIDE
namespace avx2 {
std::size_t gemmWorkDoubles(const GemmJob& job);
void gemm(const GemmJob& job, double* work);
} // namespace avx2
namespace avx512 {
std::size_t gemmWorkDoubles(const GemmJob& job);
void gemm(const GemmJob& job, double* work);
} // namespace avx512
#endif

} // namespace kernels
} // namespace karvo

#endif // KARVO_SRC_MATH_KERNELS_GEMM_H
