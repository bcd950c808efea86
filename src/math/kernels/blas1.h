// blas1.h - the level-1 vector kernels: loops over raw pointers with a length
// and a stride, shared by the vector classes and the factorisation routines.
//
// Conventions for every function here:
// - Element i of a vector is x[i * stride]. Any stride is accepted, zero and
//   negative ones included; a negative stride walks downward from x. (This
//   differs from the classic level-1 interface, where a negative increment
//   addresses the vector from its lowest-addressed element; the factorisation
//   routines only ever pass positive strides.)
// - A length n <= 0 does nothing and returns 0 where a value is returned.
// - The arithmetic on each element and the order of every sum are those of the
//   classic level-1 routines, so results are bitwise reproducible references;
//   faster versions must give identical bits.
// - Index results count from 1, as the classic routines return them.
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

// y := y + a * x over n elements (DAXPY). Does nothing when a is 0 (of either
// sign), so y keeps its values even where x holds infinities or NaNs.
void daxpy(int n, double a, const double* x, std::ptrdiff_t incx, double* y, std::ptrdiff_t incy);

// Four daxpy calls on contiguous vectors that share x, in one pass:
// y[c][i] := y[c][i] + a[c] x[i] for c < 4 and i < n, each multiplier
// applied even when zero (the caller leaves out the vectors daxpy would
// skip). The y vectors overlap neither each other nor x.
void daxpy4(int n, const double* a, const double* x, double* const* y);

// Two daxpy calls each on four contiguous vectors, in one pass:
// y[c][i] := (y[c][i] + a[c] x[i]) + b[c] w[i] for c < 4 and i < n, every
// multiplier applied (the caller leaves out the vectors daxpy would skip).
// The y vectors overlap neither each other nor x and w.
void daxpy4x2(int n, const double* a, const double* x, const double* b, const double* w,
              double* const* y);

// y := x over n elements (DCOPY).
void dcopy(int n, const double* x, std::ptrdiff_t incx, double* y, std::ptrdiff_t incy);

// Dot product of x and y (DDOT): the products are added one after the other
// in index order, starting from 0.
double ddot(int n, const double* x, std::ptrdiff_t incx, const double* y, std::ptrdiff_t incy);

// x := a * x over n elements (DSCAL).
void dscal(int n, double a, double* x, std::ptrdiff_t incx);

// Exchanges x and y element by element (DSWAP).
void dswap(int n, double* x, std::ptrdiff_t incx, double* y, std::ptrdiff_t incy);

// Applies the plane rotation (c, s) to the pairs (x_i, y_i) (DROT):
// x_i := c x_i + s y_i and y_i := c y_i - s x_i.
void drot(int n, double* x, std::ptrdiff_t incx, double* y, std::ptrdiff_t incy, double c,
          double s);

// Constructs the plane rotation (DROTG) that maps (a, b) to (r, 0):
// c a + s b = r and c b - s a = 0, with r carrying the sign of whichever of a
// and b is larger in magnitude (b on a tie). On return *a holds r and *b the
// reconstruction value z (s when |a| > |b|, else 1/c when c != 0, else 1).
// a = b = 0 gives c = 1, s = 0, r = z = 0.
void drotg(double* a, double* b, double* c, double* s);

// Sum of magnitudes |x_0| + |x_1| + ... added in index order (DASUM).
double dasum(int n, const double* x, std::ptrdiff_t incx);

// Index, counted from 1, of the first element of largest magnitude (IDAMAX);
// 0 when n < 1. A NaN is never larger than anything, so it is chosen only
// when it is the first element.
int idamax(int n, const double* x, std::ptrdiff_t incx);

// Sign transfer: |a| when b >= 0 (a negative zero counts as >= 0), else -|a|.
// A NaN b gives -|a|.
double dsign(double a, double b);

} // namespace kernels
} // namespace karvo

#endif // KARVO_SRC_MATH_KERNELS_BLAS1_H
