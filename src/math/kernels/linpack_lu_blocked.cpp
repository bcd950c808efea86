// linpack_lu_blocked.cpp - the blocked LU elimination, bitwise that of the
// column-at-a-time reference.
//
// Step k of the reference, for every column j > k in turn: exchange
// elements k and l_k (the pivot row), then y := y + t x down the rows below
// k with t = A(k, j) and x the multipliers of column k, skipped when t is
// zero. The multipliers of earlier steps are never exchanged afterwards.
//
// The blocked form factors a panel of kPanel columns by the reference steps,
// then brings the columns to its right through the panel's steps together:
// 1. the panel's row exchanges, in order (exchanging first is sound because
//    every later exchange of the panel moves elements between rows that all
//    earlier steps updated; each update then uses the multiplier of the row
//    the element occupied at its step: the panel's multipliers with the later
//    exchanges applied, kept in a work copy);
// 2. the rows of the panel, by the same daxpy steps as the reference;
// 3. the rows below, by the blocked accumulation of gemm.h in update form,
//    which gives each element the terms t x in order of k, skipping zero t.
// A panel with a zero pivot (a skipped step) brings its columns through
// step by step instead.
#include <utility>
#include <vector>

#include "math/kernels/blas1.h"
#include "math/kernels/colmajor.h"
#include "math/kernels/gemm.h"
#include "math/kernels/linpack.h"

namespace karvo {
namespace kernels {

namespace {

constexpr int kPanelWidth = 64;
// Below this order the reference runs: blocking does not pay.
constexpr int kBlockedFrom = 128;

// Reference step k (pivot row l, non-zero pivot) on columns [j0, j1).
void eliminate(const ColMajor<double>& A, int n, int k, int l, int j0, int j1) {
    const int below = n - k - 1;
    for (int j = j0; j < j1; ++j) {
        const double t = A(l, j);
        if (l != k) {
            A(l, j) = A(k, j);
            A(k, j) = t;
        }
        daxpy(below, t, A.at(k + 1, k), 1, A.at(k + 1, j), 1);
    }
}

} // namespace

int dgefaBlocked(KernelPath path, double* a, int lda, int n, int* ipvt, int panel) {
    if (n <= 0)
        return 0;
    const int kPanel = panel > 0 ? panel : 1;
    const ColMajor<double> A{a, lda};
    int info = 0;
    // The panel's multipliers with the later exchanges applied: rows k0 ..
    // n - 1, column k - k0 for step k.
    std::vector<double> work(std::size_t(n) * std::size_t(kPanel));
    std::vector<bool> active(std::size_t(kPanel), false);
    for (int k0 = 0; k0 < n - 1; k0 += kPanel) {
        const int k1 = k0 + kPanel < n ? k0 + kPanel : n; // the panel's columns
        const int steps = k1 < n - 1 ? k1 : n - 1;        // its steps [k0, steps)
        bool skipped = false;
        for (int k = k0; k < steps; ++k) {
            const int l = idamax(n - k, A.at(k, k), 1) - 1 + k;
            ipvt[k] = l + 1;
            active[std::size_t(k - k0)] = A(l, k) != 0.0;
            if (A(l, k) == 0.0) {
                info = k + 1;
                skipped = true;
                continue;
            }
            if (l != k)
                std::swap(A(l, k), A(k, k));
            dscal(n - k - 1, -1.0 / A(k, k), A.at(k + 1, k), 1);
            eliminate(A, n, k, l, k + 1, k1);
        }
        if (k1 >= n)
            break;
        if (skipped) {
            for (int k = k0; k < steps; ++k) {
                if (active[std::size_t(k - k0)])
                    eliminate(A, n, k, ipvt[k] - 1, k1, n);
            }
            continue;
        }
        // 1. The exchanges, on the columns to the right and on the work copy
        // of the multipliers of the earlier steps.
        const int rows = n - k0;
        const ColMajor<double> W{work.data(), rows};
        for (int k = k0; k < steps; ++k) {
            dcopy(n - k - 1, A.at(k + 1, k), 1, W.at(k + 1 - k0, k - k0), 1);
            const int l = ipvt[k] - 1;
            if (l == k)
                continue;
            for (int c = 0; c < k - k0; ++c)
                std::swap(W(k - k0, c), W(l - k0, c));
            for (int j = k1; j < n; ++j)
                std::swap(A(k, j), A(l, j));
        }
        // 2. The panel's rows.
        for (int j = k1; j < n; ++j) {
            for (int k = k0; k < steps; ++k)
                daxpy(k1 - k - 1, A(k, j), W.at(k + 1 - k0, k - k0), 1, A.at(k + 1, j), 1);
        }
        // 3. The rows below.
        const GemmJob job{std::size_t(n - k1),
                          std::size_t(n - k1),
                          std::size_t(steps - k0),
                          W.at(k1 - k0, 0),
                          1,
                          rows,
                          A.at(k0, k1),
                          1,
                          lda,
                          A.at(k1, k1),
                          lda,
                          false,
                          true};
        gemmOn(path, job);
    }
    ipvt[n - 1] = n;
    if (A(n - 1, n - 1) == 0.0)
        info = n;
    return info;
}

int dgefaOn(KernelPath path, double* a, int lda, int n, int* ipvt) {
    if (n < kBlockedFrom)
        return dgefaReference(a, lda, n, ipvt);
    return dgefaBlocked(path, a, lda, n, ipvt, kPanelWidth);
}

int dgefa(double* a, int lda, int n, int* ipvt) {
    return dgefaOn(kernelPath(), a, lda, n, ipvt);
}

} // namespace kernels
} // namespace karvo
