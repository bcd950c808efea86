// elimination.h - the steps of a block of a panel's rows on the columns to
// the panel's right, many columns at once, one version per instruction-set
// path: the LU's and the Cholesky reduction's.
//
// For each column y (rows 0 .. kEliminationRows - 1 of the block) and each
// step k in order: y[i] := y[i] + t x_k[i] for k < i < kEliminationRows,
// skipped where t is zero, as daxpy skips a zero multiplier; the LU's
// multiplier is t = y[k], the Cholesky reduction's t = -y[k] after
// y[k] := y[k] / d[k] (its row of R divided by the pivot). The columns
// are taken kLanes at a time, one lane per column: the block's rows are
// transposed into registers, each step is one multiply and one add per row
// for all the columns (a lane whose multiplier is zero keeps its row), and
// the rows are transposed back. Each element receives the same operations in
// the same order as with the daxpy steps.
#ifndef KARVO_SRC_MATH_KERNELS_ELIMINATION_H
#define KARVO_SRC_MATH_KERNELS_ELIMINATION_H

#include <cstddef>

#include "dispatch.h"

namespace karvo {
namespace kernels {

constexpr int kEliminationRows = 16;

// The steps on the columns y + c * ldy, c < ncols, with x_k (rows 0 ..
// kEliminationRows - 1) at x + k * ldx; d null for the LU's steps, the
// Cholesky reduction's divisors otherwise. Takes the columns in whole groups
// of the path's lanes and returns how many it took (the caller takes the
// rest).
typedef int EliminateBlockFn(const double* x, std::ptrdiff_t ldx, const double* d, double* y,
                             std::ptrdiff_t ldy, int ncols);

// The kernel of an available path.
EliminateBlockFn* eliminateBlockOn(KernelPath path);

namespace sse2 {
EliminateBlockFn eliminateBlock;
} // namespace sse2
#if KARVO_KERNELS_WIDE
namespace avx2 {
EliminateBlockFn eliminateBlock;
} // namespace avx2
namespace avx512 {
EliminateBlockFn eliminateBlock;
} // namespace avx512
#endif

} // namespace kernels
} // namespace karvo

#endif // KARVO_SRC_MATH_KERNELS_ELIMINATION_H
