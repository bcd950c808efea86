// householder.h - a Householder reflector applied to many columns at once,
// one version per instruction-set path, and the choice between that and the
// column-at-a-time reference.
//
// The reflector is the compact form the QR and bidiagonal reductions store:
// v = (lead, v[1], ..., v[len - 1]), and each column y receives exactly what
// applyHouseholder (colmajor.h) gives it: the dot product
// s = ((0 + lead y[0]) + v[1] y[1]) + ... in index order, t = -s / lead, then
// y[i] := y[i] + t v[i] unless t is zero. The speed comes from summing the
// dot products of several columns side by side in the lanes of vector
// registers (independent chains instead of one chain of dependent
// additions), and from one pass over the columns that both applies one
// reflector and forms the dot products with the next, when the next is
// known; no sum is reordered and nothing is fused into one rounding.
#ifndef KARVO_SRC_MATH_KERNELS_HOUSEHOLDER_H
#define KARVO_SRC_MATH_KERNELS_HOUSEHOLDER_H

#include <cstddef>

#include "dispatch.h"

namespace karvo {
namespace kernels {

// One pass over columns y + c * ldy (c < ncols), rows 0 .. len - 1: each
// column first takes the update y := y + t[c] u of one reflector, element i
// with the multiplier u[i] (uLead for i = 0), skipped where skip[c] is set
// (a zero t[c], as daxpy skips it, or a column already updated); then the dot
// product s[c] = ((0 + wLead y[0]) + w[1] y[1]) + ... of the updated column
// with another reflector. u null: no update; w null: no dot products. The
// columns overlap neither each other nor u, w, t, skip or s.
struct ReflectPass {
    int len;
    double uLead;
    const double* u;
    const double* t;
    const bool* skip;
    double wLead;
    const double* w;
    double* s;
};

typedef void ReflectPassFn(const ReflectPass& pass, double* y, std::ptrdiff_t ldy, int ncols);

// The kernel of an available path.
ReflectPassFn* reflectPassOn(KernelPath path);

// Columns kept packed: groups of kPackedColumns columns, each group row by
// row (row i of the group's columns at group + i * kPackedColumns), so that a
// row of a group fills whole vector registers, one lane per column.
constexpr int kPackedColumns = 8;

// The pass of ReflectPass over ngroups packed groups: y is row 0 of the
// first group, groupStride the doubles from one group to the next; column c
// is lane c % kPackedColumns of group c / kPackedColumns, and t, skip and s
// are indexed by c. The same arithmetic as the pass over unpacked columns.
typedef void ReflectPackedFn(const ReflectPass& pass, double* y, std::ptrdiff_t groupStride,
                             int ngroups);

// The kernel of an available path.
ReflectPackedFn* reflectPackedOn(KernelPath path);

// Applies the reflector (lead, v[1 .. len - 1]) to the ncols columns
// y + c * ldy, c < ncols, each of len elements, as applyHouseholder applies
// it to each: two passes of the path's kernel (the dot products, then the
// updates). v[0] is not read, so a caller that keeps something else there
// (R's diagonal, once a QR step is done) passes the lead apart.
void reflectColumnsOn(KernelPath path, int len, double lead, const double* v, double* y,
                      std::ptrdiff_t ldy, int ncols);

// How a factorisation applies a reflector to many columns: a column at a time
// through applyHouseholder (the reference, which reads the lead from v[0],
// so v[0] must equal lead), or with the kernel of a path.
struct Reflector {
    bool reference;
    KernelPath path;

    void operator()(int len, double lead, const double* v, double* y, std::ptrdiff_t ldy,
                    int ncols) const;
    // The reflector e from the right, as ReflectRowsFn.
    void rows(int rows, int cols, double* x, std::ptrdiff_t ldx, const double* e,
              double* work) const;
};

// Applies the reflector e (e[0] its lead, cols elements) from the right to
// the rows x cols block x, through work (rows doubles), as the
// bidiagonal reduction applies it with daxpy calls: work = sum of e[j] x_j
// over j in order, then x_j := x_j + (-e[j] / e[0]) work, each call skipped
// at a zero multiplier.
typedef void ReflectRowsFn(int rows, int cols, double* x, std::ptrdiff_t ldx, const double* e,
                           double* work);

// The kernel of an available path.
ReflectRowsFn* reflectRowsOn(KernelPath path);

// y[i] := (...((y[i] + a[0] x[0][i]) + a[1] x[1][i]) ...) + a[count-1]
// x[count-1][i] for i < len: successive daxpy calls into one vector, each
// term applied even where a[k] is zero (the caller leaves out what daxpy
// would skip). y overlaps no x.
typedef void AccumulateColumnsFn(int len, double* y, const double* const* x, const double* a,
                                 int count);

// The kernel of an available path.
AccumulateColumnsFn* accumulateColumnsOn(KernelPath path);

namespace sse2 {
ReflectPassFn reflectPass;
ReflectPackedFn reflectPacked;
ReflectRowsFn reflectRows;
AccumulateColumnsFn accumulateColumns;
} // namespace sse2
#if KARVO_KERNELS_WIDE
namespace avx2 {
ReflectPassFn reflectPass;
ReflectPackedFn reflectPacked;
ReflectRowsFn reflectRows;
AccumulateColumnsFn accumulateColumns;
} // namespace avx2
namespace avx512 {
ReflectPassFn reflectPass;
ReflectPackedFn reflectPacked;
ReflectRowsFn reflectRows;
AccumulateColumnsFn accumulateColumns;
} // namespace avx512
#endif

} // namespace kernels
} // namespace karvo

#endif // KARVO_SRC_MATH_KERNELS_HOUSEHOLDER_H
