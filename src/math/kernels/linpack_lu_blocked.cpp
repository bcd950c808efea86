// linpack_lu_blocked.cpp - the blocked LU elimination, bitwise that of the
// column-at-a-time reference.
//
// Step k of the reference, for every column j > k in turn: exchange
// elements k and l_k (the pivot row), then y := y + t x down the rows below
// k with t = A(k, j) and x the multipliers of column k, skipped when t is
// zero. The multipliers of earlier steps are never exchanged afterwards.
//
// Without panels (and inside the narrowest ones) the steps go two at a
// time, each column taking both in one pass by the same reasoning as step 1
// below, and several columns sharing each pass over the multipliers.
//
// The blocked form factors a panel of kPanel columns by those steps, then
// brings the columns to its right through the panel's steps together:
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
#include <memory>
#include <utility>
#include <vector>

#include "blas1.h"
#include "colmajor.h"
#include "elimination.h"
#include "gemm.h"
#include "linpack.h"

namespace karvo {
namespace kernels {

namespace {

// Panels of 64 columns; on the wider paths of 32 below order 500; from
// order 1000, of 128 (the trailing matrix no longer fits the caches, and
// wider panels halve the passes over it).
constexpr int kPanelWidth = 64;
constexpr int kNarrowPanelWidth = 32;
constexpr int kNarrowPanelsBelow = 500;
constexpr int kWidePanelWidth = 128;
constexpr int kWidePanelsFrom = 1000;
// Below these orders the elimination runs two steps at a time without
// panels, faster than blocking: on the SSE2 path, whose blocked accumulation
// and panel-rows kernel are narrow, and on the wider ones.
constexpr int kBlockedFromSse2 = 600;
constexpr int kBlockedFromWide = 150;
// Panels are factored by the same scheme with panels a quarter as wide,
// down to this width, and their rows (step 2) in blocks of this many steps.
constexpr int kNarrowest = 16;

// Reference step k (pivot row l, non-zero pivot) on columns [j0, j1): each
// column's exchange, then y := y + t x down the rows below k, with t its
// element in row k and x the multipliers, skipped at a zero t as daxpy skips
// it. Four columns share each pass over the multipliers.
void eliminate(const ColMajor<double>& A, int n, int k, int l, int j0, int j1) {
    const int below = n - k - 1;
    const double* x = A.at(k + 1, k);
    double* cols[4];
    double t[4];
    int taken = 0;
    for (int j = j0; j < j1; ++j) {
        const double tj = A(l, j);
        if (l != k) {
            A(l, j) = A(k, j);
            A(k, j) = tj;
        }
        if (tj == 0.0)
            continue;
        cols[taken] = A.at(k + 1, j);
        t[taken] = tj;
        if (++taken == 4) {
            daxpy4(below, t, x, cols);
            taken = 0;
        }
    }
    for (int c = 0; c < taken; ++c)
        daxpy(below, t[c], x, 1, cols[c], 1);
}

// Steps k and k + 1 (pivot rows l0 and l1, non-zero pivots, column k + 1
// already through step k and its multipliers in place) on columns [j0, j1)
// in one pass down each. Each column first takes both exchanges; so the
// multipliers of step k it is updated with are a copy (in m0, rows k + 1 ..
// n - 1) with rows k + 1 and l1 exchanged, each element getting the
// multiplier of the row it occupied at step k. Then row k + 1 takes step k's
// term, which makes step k + 1's multiplier t1, and the rows below take
// t0 x0 then t1 x1 in that order; a zero t skips its term, as daxpy does.
void eliminatePair(const ColMajor<double>& A, int n, int k, int l0, int l1, int j0, int j1,
                   double* m0) {
    for (int i = k + 1; i < n; ++i)
        m0[i - k - 1] = A(i, k);
    std::swap(m0[0], m0[l1 - k - 1]);
    const int below = n - k - 2;
    const double* x0 = m0 + 1;
    const double* x1 = A.at(k + 2, k + 1);
    double* cols[4];
    double a[4], b[4];
    int taken = 0;
    for (int j = j0; j < j1; ++j) {
        const double t0 = A(l0, j);
        if (l0 != k) {
            A(l0, j) = A(k, j);
            A(k, j) = t0;
        }
        if (l1 != k + 1)
            std::swap(A(l1, j), A(k + 1, j));
        if (t0 != 0.0)
            A(k + 1, j) = A(k + 1, j) + t0 * m0[0];
        const double t1 = A(k + 1, j);
        double* y = A.at(k + 2, j);
        if (t0 != 0.0 && t1 != 0.0) {
            cols[taken] = y;
            a[taken] = t0;
            b[taken] = t1;
            if (++taken == 4) {
                daxpy4x2(below, a, x0, b, x1, cols);
                taken = 0;
            }
            continue;
        }
        daxpy(below, t0, x0, 1, y, 1);
        daxpy(below, t1, x1, 1, y, 1);
    }
    for (int c = 0; c < taken; ++c) {
        daxpy(below, a[c], x0, 1, cols[c], 1);
        daxpy(below, b[c], x1, 1, cols[c], 1);
    }
}

// Whether step k met a zero pivot: its pivot stays in place and is zero.
bool skippedStep(const ColMajor<double>& A, int k) {
    return A(k, k) == 0.0;
}

// Step k's pivot: the row of the largest magnitude in column k (recorded in
// ipvt), exchanged into row k of the column, and the multipliers below it.
// Returns the pivot row, or -1 for a zero pivot (a skipped step).
int pivotStep(const ColMajor<double>& A, int n, int k, int* ipvt) {
    const int l = idamax(n - k, A.at(k, k), 1) - 1 + k;
    ipvt[k] = l + 1;
    if (A(l, k) == 0.0)
        return -1;
    if (l != k)
        std::swap(A(l, k), A(k, k));
    dscal(n - k - 1, -1.0 / A(k, k), A.at(k + 1, k), 1);
    return l;
}

// C := C + the update terms of the steps [s0, s1) on rows [r0, r1) of columns
// [j0, j1), the multipliers of step k in column k - k0 of W (row i at row
// i - k0).
void updateRows(KernelPath path, const ColMajor<double>& A, const ColMajor<double>& W, int k0,
                int s0, int s1, int r0, int r1, int j0, int j1) {
    const GemmJob job{std::size_t(r1 - r0),
                      std::size_t(j1 - j0),
                      std::size_t(s1 - s0),
                      W.at(r0 - k0, s0 - k0),
                      1,
                      W.ld,
                      A.at(s0, j0),
                      1,
                      A.ld,
                      A.at(r0, j0),
                      A.ld,
                      false,
                      true,
                      false};
    gemmOn(path, job);
}

// Brings columns [k1, j1) through the steps [k0, steps) of the factored
// panel [k0, k1), none of which met a zero pivot. work holds
// (n - k0) (k1 - k0) doubles.
void bringThrough(KernelPath path, const ColMajor<double>& A, int n, const int* ipvt, int k0,
                  int k1, int steps, int j1, double* work) {
    // 1. The exchanges, on the columns and on a copy of the multipliers of
    // the earlier steps.
    const int rows = n - k0;
    const ColMajor<double> W{work, rows};
    for (int k = k0; k < steps; ++k) {
        dcopy(n - k - 1, A.at(k + 1, k), 1, W.at(k + 1 - k0, k - k0), 1);
        const int l = ipvt[k] - 1;
        if (l == k)
            continue;
        for (int c = 0; c < k - k0; ++c)
            std::swap(W(k - k0, c), W(l - k0, c));
    }
    // A column at a time, all its exchanges in order: one pass down each,
    // through the list of the rows exchanged.
    std::vector<int> pairs(2 * std::size_t(steps - k0));
    int exchanges = 0;
    for (int k = k0; k < steps; ++k) {
        const int l = ipvt[k] - 1;
        if (l != k) {
            pairs[2 * std::size_t(exchanges)] = k;
            pairs[2 * std::size_t(exchanges) + 1] = l;
            ++exchanges;
        }
    }
    for (int j = k1; j < j1; ++j) {
        double* col = A.col(j);
        for (int e = 0; e < exchanges; ++e)
            std::swap(col[pairs[2 * std::size_t(e)]], col[pairs[2 * std::size_t(e) + 1]]);
    }
    // 2. The panel's rows, in blocks of steps: each block's own rows by the
    // reference daxpy steps (whole blocks by the path's kernel, the columns
    // it leaves inline), the panel rows below it by the accumulation.
    EliminateBlockFn* eliminateBlock = eliminateBlockOn(path);
    for (int s0 = k0; s0 < steps; s0 += kEliminationRows) {
        const int s1 = s0 + kEliminationRows < steps ? s0 + kEliminationRows : steps;
        int done = 0;
        if (s1 - s0 == kEliminationRows)
            done =
                eliminateBlock(W.at(s0 - k0, s0 - k0), W.ld, nullptr, A.at(s0, k1), A.ld, j1 - k1);
        for (int j = k1 + done; j < j1; ++j) {
            for (int k = s0; k < s1; ++k) {
                // daxpy's arithmetic, inline: these runs are short.
                const double t = A(k, j);
                if (t == 0.0)
                    continue;
                const double* x = W.at(k + 1 - k0, k - k0);
                double* y = A.at(k + 1, j);
                for (int i = 0; i < s1 - k - 1; ++i)
                    y[i] = y[i] + t * x[i];
            }
        }
        if (s1 < k1)
            updateRows(path, A, W, k0, s0, s1, s1, k1, k1, j1);
    }
    // 3. The rows below the panel.
    updateRows(path, A, W, k0, k0, steps, k1, n, k1, j1);
}

// Factors columns [c0, c1): the steps k in [c0, min(c1, n - 1)), their
// exchanges and updates confined to these columns. Panels of the given
// width, each factored the same way with narrower panels; work holds
// n panel doubles, pair n doubles.
void factorColumns(KernelPath path, const ColMajor<double>& A, int n, int* ipvt, int c0, int c1,
                   int panel, double* work, double* pair) {
    const int last = c1 < n - 1 ? c1 : n - 1; // steps [c0, last)
    if (c1 - c0 <= panel || panel < 1) {
        // Two steps at a time where both pivots are non-zero: the second
        // step's column first takes the first step alone.
        for (int k = c0; k < last; ++k) {
            const int l = pivotStep(A, n, k, ipvt);
            if (l < 0)
                continue;
            const bool paired = k + 1 < last;
            eliminate(A, n, k, l, k + 1, paired ? k + 2 : c1);
            if (!paired)
                continue;
            const int l1 = pivotStep(A, n, k + 1, ipvt);
            if (l1 < 0)
                eliminate(A, n, k, l, k + 2, c1);
            else
                eliminatePair(A, n, k, l, l1, k + 2, c1, pair);
            ++k;
        }
        return;
    }
    const int inner = panel / 4 >= kNarrowest ? panel / 4 : 0;
    for (int k0 = c0; k0 < last; k0 += panel) {
        const int k1 = k0 + panel < c1 ? k0 + panel : c1;
        const int steps = k1 < last ? k1 : last;
        factorColumns(path, A, n, ipvt, k0, k1, inner, work, pair);
        if (k1 >= c1)
            break;
        bool skipped = false;
        for (int k = k0; k < steps; ++k)
            skipped = skipped || skippedStep(A, k);
        if (!skipped) {
            bringThrough(path, A, n, ipvt, k0, k1, steps, c1, work);
            continue;
        }
        // A zero pivot: the steps one at a time, the skipped ones left out.
        for (int k = k0; k < steps; ++k) {
            if (!skippedStep(A, k))
                eliminate(A, n, k, ipvt[k] - 1, k1, c1);
        }
    }
}

} // namespace

int dgefaBlocked(KernelPath path, double* a, int lda, int n, int* ipvt, int panel) {
    if (n <= 0)
        return 0;
    const ColMajor<double> A{a, lda};
    const int width = panel > 0 ? panel : 1;
    // The copies of the multipliers (for the widest panel and all rows),
    // then one column of them for the steps taken in pairs.
    const std::size_t copies = width < n ? std::size_t(n) * std::size_t(width) : 0;
    std::unique_ptr<double[]> work(new double[copies + std::size_t(n)]);
    factorColumns(path, A, n, ipvt, 0, n, width, work.get(), work.get() + copies);
    int info = 0;
    for (int k = 0; k < n - 1; ++k) {
        if (skippedStep(A, k))
            info = k + 1;
    }
    ipvt[n - 1] = n;
    if (A(n - 1, n - 1) == 0.0)
        info = n;
    return info;
}

int dgefaOn(KernelPath path, double* a, int lda, int n, int* ipvt) {
    // Below the blocking order, one panel as wide as the matrix.
    const int blockedFrom = path == kPathSse2 ? kBlockedFromSse2 : kBlockedFromWide;
    const int panel = n < blockedFrom          ? n
                      : n < kNarrowPanelsBelow ? kNarrowPanelWidth
                      : n < kWidePanelsFrom    ? kPanelWidth
                                               : kWidePanelWidth;
    return dgefaBlocked(path, a, lda, n, ipvt, panel);
}

int dgefa(double* a, int lda, int n, int* ipvt) {
    return dgefaOn(kernelPath(), a, lda, n, ipvt);
}

} // namespace kernels
} // namespace karvo
