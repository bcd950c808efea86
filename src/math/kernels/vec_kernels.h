// vec_kernels.h - the elementwise loops of the vector classes: raw pointers,
// lengths and strides, one template per loop shape, and the element
// arithmetic of each element type.
//
// Every result-producing loop writes a contiguous output that aliases no
// input, so the stride-1 paths can promise the compiler no aliasing
// (__restrict) and are vectorised at -O2 -ftree-vectorize / -O3. Elementwise
// SIMD computes each result exactly as the scalar loop does. Reductions are
// written as plain index-order loops and are never reassociated.
#ifndef KARVO_SRC_MATH_KERNELS_VEC_KERNELS_H
#define KARVO_SRC_MATH_KERNELS_VEC_KERNELS_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace karvo {
namespace kernels {

using Index = std::ptrdiff_t;

// Element arithmetic. Doubles follow IEEE rules. Integers wrap on overflow
// (computed in unsigned arithmetic, where wrapping is defined); signed chars
// are computed as ints and keep the low 8 bits.
template <class T>
struct Arith {
    static T add(T a, T b) { return a + b; }
    static T sub(T a, T b) { return a - b; }
    static T mul(T a, T b) { return a * b; }
    static T div(T a, T b) { return a / b; }
    static T neg(T a) { return -a; }
    static T abs(T a) { return std::fabs(a); }
};

template <>
struct Arith<int> {
    static int wrap(unsigned u) { return static_cast<int>(u); }
    static int add(int a, int b) { return wrap(unsigned(a) + unsigned(b)); }
    static int sub(int a, int b) { return wrap(unsigned(a) - unsigned(b)); }
    static int mul(int a, int b) { return wrap(unsigned(a) * unsigned(b)); }
    // INT_MIN / -1 overflows and traps on x86; it wraps like the rest.
    static int div(int a, int b) { return b == -1 ? neg(a) : a / b; }
    static int neg(int a) { return wrap(0u - unsigned(a)); }
    static int abs(int a) { return a < 0 ? neg(a) : a; }
};

template <>
struct Arith<signed char> {
    static signed char low8(int v) { return static_cast<signed char>(v); }
    static signed char add(signed char a, signed char b) { return low8(a + b); }
    static signed char sub(signed char a, signed char b) { return low8(a - b); }
    static signed char mul(signed char a, signed char b) { return low8(a * b); }
    static signed char div(signed char a, signed char b) { return low8(a / b); }
    static signed char neg(signed char a) { return low8(-a); }
    static signed char abs(signed char a) { return low8(a < 0 ? -a : a); }
};

// dst[i*ds] = src[i*ss] for i < n; a stride-1 pair is one block move. The
// ranges may overlap only when both strides are 1.
template <class T>
inline void copy(std::size_t n, T* dst, Index ds, const T* src, Index ss) {
    if (n == 0)
        return;
    if (ds == 1 && ss == 1) {
        std::memmove(dst, src, n * sizeof(T));
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        dst[Index(i) * ds] = src[Index(i) * ss];
}

// dst[i*ds] = value for i < n; stride 1 is one block fill.
template <class T>
inline void fill(std::size_t n, T* dst, Index ds, T value) {
    if (ds == 1) {
        std::fill_n(dst, n, value);
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        dst[Index(i) * ds] = value;
}

// The stride-1 loops. The restrict-qualified parameters tell the compiler
// that the output overlaps no input, so it vectorises them without run-time
// overlap tests; inputs that are only read may alias each other.
template <class T, class R, class Op>
inline void mapContiguous(std::size_t n, R* __restrict z, const T* __restrict x, Op op) {
    for (std::size_t i = 0; i < n; ++i)
        z[i] = op(x[i]);
}
template <class T, class Op>
inline void zipContiguous(std::size_t n, T* __restrict z, const T* __restrict x,
                          const T* __restrict y, Op op) {
    for (std::size_t i = 0; i < n; ++i)
        z[i] = op(x[i], y[i]);
}
template <class T, class Op>
inline void updateContiguous(std::size_t n, T* __restrict x, Op op) {
    for (std::size_t i = 0; i < n; ++i)
        x[i] = op(x[i]);
}
template <class T, class Op>
inline void update2Contiguous(std::size_t n, T* __restrict x, const T* __restrict y, Op op) {
    for (std::size_t i = 0; i < n; ++i)
        x[i] = op(x[i], y[i]);
}

// z[i] = op(x[i*xs]) into a contiguous z that aliases nothing.
template <class T, class R, class Op>
inline void map(std::size_t n, R* z, const T* x, Index xs, Op op) {
    if (xs == 1) {
        mapContiguous(n, z, x, op);
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        z[i] = op(x[Index(i) * xs]);
}

// z[i] = op(x[i*xs], y[i*ys]) into a contiguous z that aliases neither input
// (the inputs may alias each other: they are only read).
template <class T, class Op>
inline void zip(std::size_t n, T* z, const T* x, Index xs, const T* y, Index ys, Op op) {
    if (xs == 1 && ys == 1) {
        zipContiguous(n, z, x, y, op);
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        z[i] = op(x[Index(i) * xs], y[Index(i) * ys]);
}

// x[i*xs] = op(x[i*xs]) in place.
template <class T, class Op>
inline void update(std::size_t n, T* x, Index xs, Op op) {
    if (xs == 1) {
        updateContiguous(n, x, op);
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        x[Index(i) * xs] = op(x[Index(i) * xs]);
}

// x[i*xs] = op(x[i*xs], y[i*ys]) in place; y must not overlap x.
template <class T, class Op>
inline void update2(std::size_t n, T* x, Index xs, const T* y, Index ys, Op op) {
    if (xs == 1 && ys == 1) {
        update2Contiguous(n, x, y, op);
        return;
    }
    for (std::size_t i = 0; i < n; ++i)
        x[Index(i) * xs] = op(x[Index(i) * xs], y[Index(i) * ys]);
}

// acc = op(acc, x[i*xs]) for i = 0, 1, ... in that order.
template <class T, class Acc, class Op>
inline Acc fold(std::size_t n, const T* x, Index xs, Acc acc, Op op) {
    for (std::size_t i = 0; i < n; ++i)
        acc = op(acc, x[Index(i) * xs]);
    return acc;
}

} // namespace kernels
} // namespace karvo

#endif // KARVO_SRC_MATH_KERNELS_VEC_KERNELS_H
