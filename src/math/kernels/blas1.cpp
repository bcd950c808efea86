// blas1.cpp - the level-1 vector kernels other than the Euclidean norm.
#include "blas1.h"

#include <cmath>

namespace karvo {
namespace kernels {

// Each loop has a unit-stride form so that the compiler can vectorise it; the
// element operations are the same in both forms. Sums are never reassociated:
// their order is part of the result.

void daxpy(int n, double a, const double* x, std::ptrdiff_t incx, double* y, std::ptrdiff_t incy) {
    if (n <= 0 || a == 0.0)
        return;
    if (incx == 1 && incy == 1) {
        for (int i = 0; i < n; ++i)
            y[i] = y[i] + a * x[i];
        return;
    }
    for (std::ptrdiff_t i = 0; i < n; ++i)
        y[i * incy] = y[i * incy] + a * x[i * incx];
}

void daxpy4(int n, const double* a, const double* __restrict x, double* const* y) {
    double* __restrict y0 = y[0];
    double* __restrict y1 = y[1];
    double* __restrict y2 = y[2];
    double* __restrict y3 = y[3];
    const double a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3];
    for (int i = 0; i < n; ++i) {
        const double xi = x[i];
        y0[i] = y0[i] + a0 * xi;
        y1[i] = y1[i] + a1 * xi;
        y2[i] = y2[i] + a2 * xi;
        y3[i] = y3[i] + a3 * xi;
    }
}

void daxpy4x2(int n, const double* a, const double* __restrict x, const double* b,
              const double* __restrict w, double* const* y) {
    double* __restrict y0 = y[0];
    double* __restrict y1 = y[1];
    double* __restrict y2 = y[2];
    double* __restrict y3 = y[3];
    const double a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3];
    const double b0 = b[0], b1 = b[1], b2 = b[2], b3 = b[3];
    for (int i = 0; i < n; ++i) {
        const double xi = x[i], wi = w[i];
        y0[i] = (y0[i] + a0 * xi) + b0 * wi;
        y1[i] = (y1[i] + a1 * xi) + b1 * wi;
        y2[i] = (y2[i] + a2 * xi) + b2 * wi;
        y3[i] = (y3[i] + a3 * xi) + b3 * wi;
    }
}

void dcopy(int n, const double* x, std::ptrdiff_t incx, double* y, std::ptrdiff_t incy) {
    for (std::ptrdiff_t i = 0; i < n; ++i)
        y[i * incy] = x[i * incx];
}

double ddot(int n, const double* x, std::ptrdiff_t incx, const double* y, std::ptrdiff_t incy) {
    double sum = 0.0;
    if (incx == 1 && incy == 1) {
        for (int i = 0; i < n; ++i)
            sum = sum + x[i] * y[i];
        return sum;
    }
    for (std::ptrdiff_t i = 0; i < n; ++i)
        sum = sum + x[i * incx] * y[i * incy];
    return sum;
}

void dscal(int n, double a, double* x, std::ptrdiff_t incx) {
    if (incx == 1) {
        for (int i = 0; i < n; ++i)
            x[i] = a * x[i];
        return;
    }
    for (std::ptrdiff_t i = 0; i < n; ++i)
        x[i * incx] = a * x[i * incx];
}

void dswap(int n, double* x, std::ptrdiff_t incx, double* y, std::ptrdiff_t incy) {
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        double t = x[i * incx];
        x[i * incx] = y[i * incy];
        y[i * incy] = t;
    }
}

void drot(int n, double* x, std::ptrdiff_t incx, double* y, std::ptrdiff_t incy, double c,
          double s) {
    if (incx == 1 && incy == 1) {
        for (int i = 0; i < n; ++i) {
            double t = c * x[i] + s * y[i];
            y[i] = c * y[i] - s * x[i];
            x[i] = t;
        }
        return;
    }
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        double t = c * x[i * incx] + s * y[i * incy];
        y[i * incy] = c * y[i * incy] - s * x[i * incx];
        x[i * incx] = t;
    }
}

void drotg(double* a, double* b, double* c, double* s) {
    const double absA = std::fabs(*a);
    const double absB = std::fabs(*b);
    const double roe = absA > absB ? *a : *b;
    const double scale = absA + absB;
    double r = 0.0;
    double z = 0.0;
    if (scale == 0.0) {
        *c = 1.0;
        *s = 0.0;
    } else {
        // Scaling by |a| + |b| keeps the squares from overflowing or underflowing.
        const double as = *a / scale;
        const double bs = *b / scale;
        r = scale * std::sqrt(as * as + bs * bs);
        r = dsign(1.0, roe) * r;
        *c = *a / r;
        *s = *b / r;
        z = 1.0;
        if (absA > absB)
            z = *s;
        if (absB >= absA && *c != 0.0)
            z = 1.0 / *c;
    }
    *a = r;
    *b = z;
}

double dasum(int n, const double* x, std::ptrdiff_t incx) {
    double sum = 0.0;
    for (std::ptrdiff_t i = 0; i < n; ++i)
        sum = sum + std::fabs(x[i * incx]);
    return sum;
}

namespace {

// idamax of a contiguous vector in two passes that vectorise: the running
// comparison keeps the first element of the largest magnitude that is not a
// NaN (a NaN is never larger), unless the first element is a NaN, which no
// magnitude exceeds. So the largest magnitude first, side by side in four
// lanes with the same comparison, then the first element that has it.
int idamaxContiguous(int n, const double* x) {
    const double first = std::fabs(x[0]);
    if (std::isnan(first))
        return 1;
    double m[4] = {first, first, first, first};
    int i = 1;
    for (; i + 4 <= n; i += 4) {
        for (int l = 0; l < 4; ++l) {
            const double v = std::fabs(x[i + l]);
            m[l] = v > m[l] ? v : m[l];
        }
    }
    for (; i < n; ++i) {
        const double v = std::fabs(x[i]);
        m[0] = v > m[0] ? v : m[0];
    }
    double largest = m[0];
    for (int l = 1; l < 4; ++l)
        largest = m[l] > largest ? m[l] : largest;
    for (i = 0; std::fabs(x[i]) != largest; ++i) {
    }
    return i + 1;
}

} // namespace

int idamax(int n, const double* x, std::ptrdiff_t incx) {
    if (n < 1)
        return 0;
    if (incx == 1 && n >= 16)
        return idamaxContiguous(n, x);
    int best = 1;
    double largest = std::fabs(x[0]);
    for (int i = 1; i < n; ++i) {
        double v = std::fabs(x[static_cast<std::ptrdiff_t>(i) * incx]);
        if (v > largest) {
            best = i + 1;
            largest = v;
        }
    }
    return best;
}

double dsign(double a, double b) {
    const double m = std::fabs(a);
    return b >= 0.0 ? m : -m;
}

} // namespace kernels
} // namespace karvo
