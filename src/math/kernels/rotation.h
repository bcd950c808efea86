// rotation.h - a sequence of plane rotations applied to adjacent columns of
// a matrix, one version per instruction-set path.
//
// Rotation k (c[k], s[k]) acts on columns k and k + 1 as drot does: each row
// (x, y) of the pair becomes (c x + s y, c y - s x). Applied in order k = 0,
// 1, ..., as the QR steps of the singular value decomposition generate them,
// a block of rows at a time: the column both rotations k and k + 1 touch
// stays in registers between them, so every element is loaded and stored
// once per sequence instead of twice per rotation. Each element receives the
// same operations in the same order as with one drot call per rotation.
#ifndef KARVO_SRC_MATH_KERNELS_ROTATION_H
#define KARVO_SRC_MATH_KERNELS_ROTATION_H

#include <cstddef>

#include "dispatch.h"

namespace karvo {
namespace kernels {

// Applies the count rotations (c[k], s[k]) in order to columns k, k + 1 of
// the matrix a of the given rows (leading dimension lda), k < count: count + 1
// columns in all.
typedef void RotateColumns(int rows, double* a, std::ptrdiff_t lda, int count, const double* c,
                           const double* s);

// The kernel of an available path.
RotateColumns* rotateColumnsOn(KernelPath path);

namespace sse2 {
RotateColumns rotateColumns;
} // namespace sse2
#if KARVO_KERNELS_WIDE
namespace avx2 {
RotateColumns rotateColumns;
} // namespace avx2
namespace avx512 {
RotateColumns rotateColumns;
} // namespace avx512
#endif

} // namespace kernels
} // namespace karvo

#endif // KARVO_SRC_MATH_KERNELS_ROTATION_H
