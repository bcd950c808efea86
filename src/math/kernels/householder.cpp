// householder.cpp - the choice of the reflector kernel's path, and the
// application of one reflector to many columns by it or by the reference.
#include "householder.h"

#include <algorithm>

#include "colmajor.h"

namespace karvo {
namespace kernels {

ReflectPassFn* reflectPassOn(KernelPath path) {
    return KARVO_KERNEL_ON_PATH(path, reflectPass);
}

ReflectPackedFn* reflectPackedOn(KernelPath path) {
    return KARVO_KERNEL_ON_PATH(path, reflectPacked);
}

ReflectRowsFn* reflectRowsOn(KernelPath path) {
    return KARVO_KERNEL_ON_PATH(path, reflectRows);
}

AccumulateColumnsFn* accumulateColumnsOn(KernelPath path) {
    return KARVO_KERNEL_ON_PATH(path, accumulateColumns);
}

// Calls each column in turn with two kernel passes, one for the dot products and one for the
// updates. Example: with 150 columns the chunks are 64, 64 and 22.
void reflectColumnsOn(KernelPath path, int len, double lead, const double* v, double* y,
                      std::ptrdiff_t ldy, int ncols) {
    ReflectPassFn* pass = reflectPassOn(path);
    // The columns in chunks, so that the sums and multipliers fit on the stack.
    constexpr int kChunk = 64;
    double s[kChunk], t[kChunk];
    bool skip[kChunk];
    for (int c0 = 0; c0 < ncols; c0 += kChunk) {
        const int cols = std::min(kChunk, ncols - c0);
        double* yc = y + c0 * ldy;
        // Forms the dot products only: u is null, so nothing is updated yet, and s[c] receives the
        // column's dot product with (lead, v[1..]).
        pass(ReflectPass{len, 0.0, nullptr, nullptr, nullptr, lead, v, s}, yc, ldy, cols);
        for (int c = 0; c < cols; ++c) {
            // t = -s / lead, as applyHouseholder computes it. Example: s = 6 and lead = 2 give t =
            // -3.
            t[c] = -s[c] / lead;
            // A zero t skips the update, as daxpy does, so each column stays bitwise equal to the
            // reference.
            skip[c] = t[c] == 0.0;
        }
        // Updates only: w is null, so s is left untouched.
        pass(ReflectPass{len, lead, v, t, skip, 0.0, nullptr, nullptr}, yc, ldy, cols);
    }
}

void Reflector::rows(int rows, int cols, double* x, std::ptrdiff_t ldx, const double* e,
                     double* work) const {
    if (!reference) {
        reflectRowsOn(path)(rows, cols, x, ldx, e, work);
        return;
    }
    for (int i = 0; i < rows; ++i)
        work[i] = 0.0;
    for (int j = 0; j < cols; ++j)
        daxpy(rows, e[j], x + j * ldx, 1, work, 1);
    // Each column's multiplier needs the fully summed work vector, so this loop cannot merge with
    // the one above.
    for (int j = 0; j < cols; ++j)
        daxpy(rows, -e[j] / e[0], work, 1, x + j * ldx, 1);
}

void Reflector::operator()(int len, double lead, const double* v, double* y, std::ptrdiff_t ldy,
                           int ncols) const {
    if (!reference) {
        reflectColumnsOn(path, len, lead, v, y, ldy, ncols);
        return;
    }
    // The reference reads the lead from v[0], so here lead is not used.
    for (int c = 0; c < ncols; ++c)
        applyHouseholder(len, v, y + c * ldy);
}

} // namespace kernels
} // namespace karvo
