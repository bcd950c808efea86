// linpack_chol_blocked.cpp - the blocked Cholesky reduction without
// pivoting, bitwise that of the step-at-a-time reference.
//
// Step k of the reference: r_kk = sqrt(a_kk); then for every column j > k in
// turn, r_kj = a_kj / r_kk and a_ij := a_ij + (-r_kj) r_ki down rows
// k < i <= j (a daxpy, skipped when r_kj is zero). Only the upper triangle is
// read or written.
//
// The blocked form reduces a panel of rows and columns [k0, k1) by the
// reference steps confined to its columns, then brings the columns to its
// right through the panel's steps together:
// 1. the panel's rows, by the reference's divisions and daxpy steps;
// 2. the rows below, by the blocked accumulation of gemm.h in update form
//    with the terms (-r_kj) r_ki in order of k (zero r_kj skipped), kept to
//    the upper triangle so that the lower triangle is never read or
//    written.
// A non-positive pivot stops the reference at once; here the columns to the
// right are first brought through the panel's steps before it, so that the
// partly reduced remainder is the reference's too.
#include <algorithm>
#include <cmath>
#include <vector>

#include "blas1.h"
#include "colmajor.h"
#include "elimination.h"
#include "gemm.h"
#include "householder.h"
#include "linpack.h"

namespace karvo {
namespace kernels {

namespace {

// Panels of 32, of 128 from order 512; with pivoting, blocks of 32 steps
// (each step's row of R takes the block's earlier terms).
constexpr int kPanelWidth = 32;
constexpr int kWidePanelWidth = 128;
constexpr int kWidePanelsFrom = 512;
constexpr int kPivotedPanelWidth = 32;
// Below these orders the reduction runs a step at a time, faster than
// blocking: on the wider paths, and on the SSE2 path, whose panel-rows
// kernel is narrow.
constexpr int kBlockedFromWide = 64;
constexpr int kBlockedFromSse2 = 128;
// The panel's rows are brought through in blocks of this many steps.
constexpr int kStepBlock = kEliminationRows;
// Earlier rows of R whose terms reach a pivoted step's row in one pass.
constexpr int kTermsAtOnce = 16;
// Columns whose rows of R are formed side by side.
constexpr int kSideBySide = 8;

// Reference steps [k0, k1) on columns [k0, c1). Returns the step that met a
// non-positive pivot, or k1.
int reduce(const ColMajor<double>& A, double* work, int k0, int k1, int c1) {
    for (int k = k0; k < k1; ++k) {
        if (!(A(k, k) > 0.0))
            return k;
        work[k] = std::sqrt(A(k, k));
        A(k, k) = work[k];
        for (int j = k + 1; j < c1; ++j) {
            A(k, j) = A(k, j) / work[k];
            work[j] = A(k, j);
        }
        choleskyRowUpdate(A, k, c1, work);
    }
    return k1;
}

// The negated rows of R of a block of steps, as the B operand of the
// accumulation: -r_kj for step k0 + r and column j at at[r * rowStride +
// (j - firstColumn) * columnStride].
struct NegatedRows {
    const double* at;
    std::ptrdiff_t rowStride, columnStride;
    int firstColumn;
};

// Brings the upper triangle of rows and columns [t, p) through the steps
// [k0, ks), whose rows of R are final: the terms (-r_kj) r_ki, A(i, k) = r_ki
// read from the matrix and B(k, j) = -r_kj from neg, in one accumulation that
// keeps to the upper triangle (the strict lower triangle is never read or
// written).
void updateTrailing(KernelPath path, const ColMajor<double>& A, int p, int k0, int ks, int t,
                    const NegatedRows& neg) {
    if (ks == k0 || t >= p)
        return;
    const GemmJob job{std::size_t(p - t),
                      std::size_t(p - t),
                      std::size_t(ks - k0),
                      A.at(k0, t),
                      A.ld,
                      1,
                      neg.at + (t - neg.firstColumn) * neg.columnStride,
                      neg.rowStride,
                      neg.columnStride,
                      A.at(t, t),
                      A.ld,
                      false,
                      true,
                      true};
    gemmOn(path, job);
}

// Brings columns [k1, p) through the steps [k0, ks) of the reduced panel
// [k0, k1) (p: the end of the columns being reduced).
void bringThrough(KernelPath path, const ColMajor<double>& A, int p, int k0, int k1, int ks) {
    const std::ptrdiff_t ldn = ks - k0 > 0 ? ks - k0 : 1;
    std::vector<double> neg(std::size_t(ldn) * std::size_t(p - k1));
    // 1. The panel's rows, in blocks of steps: each block's own rows by the
    // reference's divisions and daxpy steps, the panel rows below it by the
    // accumulation.
    EliminateBlockFn* eliminateBlock = eliminateBlockOn(path);
    for (int s0 = k0; s0 < ks; s0 += kStepBlock) {
        const int s1 = s0 + kStepBlock < ks ? s0 + kStepBlock : ks;
        // Whole blocks by the path's kernel, from a copy of the block's rows
        // of R and its pivots.
        int done = 0;
        if (s1 - s0 == kEliminationRows) {
            double rows[kEliminationRows * kEliminationRows], pivots[kEliminationRows];
            for (int k = 0; k < kEliminationRows; ++k) {
                pivots[k] = A(s0 + k, s0 + k);
                for (int i = k + 1; i < kEliminationRows; ++i)
                    rows[k * kEliminationRows + i] = A(s0 + k, s0 + i);
            }
            done = eliminateBlock(rows, kEliminationRows, pivots, A.at(s0, k1), A.ld, p - k1);
            for (int j = k1; j < k1 + done; ++j) {
                for (int k = s0; k < s1; ++k)
                    neg[std::size_t(k - k0) + std::size_t(j - k1) * std::size_t(ldn)] = -A(k, j);
            }
        }
        // The rest eight columns side by side: each column's divisions wait
        // on its own previous steps, and the columns' chains overlap.
        for (int j0 = k1 + done; j0 < p; j0 += kSideBySide) {
            const int j1 = j0 + kSideBySide < p ? j0 + kSideBySide : p;
            for (int k = s0; k < s1; ++k) {
                for (int j = j0; j < j1; ++j) {
                    A(k, j) = A(k, j) / A(k, k);
                    // daxpy's arithmetic, inline: these runs are short.
                    const double t = -A(k, j);
                    if (t != 0.0) {
                        for (int i = k + 1; i < s1; ++i)
                            A(i, j) = A(i, j) + t * A(k, i);
                    }
                    neg[std::size_t(k - k0) + std::size_t(j - k1) * std::size_t(ldn)] = -A(k, j);
                }
            }
        }
        if (s1 < k1) {
            const GemmJob job{std::size_t(k1 - s1),
                              std::size_t(p - k1),
                              std::size_t(s1 - s0),
                              A.at(s0, s1),
                              A.ld,
                              1,
                              neg.data() + (s0 - k0),
                              1,
                              ldn,
                              A.at(s1, k1),
                              A.ld,
                              false,
                              true,
                              false};
            gemmOn(path, job);
        }
    }
    // 2. The rows below.
    updateTrailing(path, A, p, k0, ks, k1, NegatedRows{neg.data(), 1, ldn, k1});
}

// Reduces rows and columns [c0, c1) by the steps [c0, c1) confined to them,
// in panels of the given width, each reduced the same way with narrower
// panels. Returns the step that met a non-positive pivot, or c1.
int factorColumns(KernelPath path, const ColMajor<double>& A, double* work, int c0, int c1,
                  int panel) {
    if (c1 - c0 <= panel || panel < 1)
        return reduce(A, work, c0, c1, c1);
    const int inner = panel / 4 >= kStepBlock ? panel / 4 : 0;
    for (int k0 = c0; k0 < c1; k0 += panel) {
        const int k1 = k0 + panel < c1 ? k0 + panel : c1;
        const int ks = factorColumns(path, A, work, k0, k1, inner);
        if (k1 < c1)
            bringThrough(path, A, c1, k0, k1, ks);
        if (ks < k1)
            return ks;
    }
    return c1;
}

// The pivoted reduction. The pivot search at each step needs the trailing
// diagonal up to date, so a block of steps keeps it exactly in a vector d
// (each element receives its terms in order, as the reference gives them)
// and computes each new row of R from the block's earlier rows; the rest of
// the trailing triangle receives the block's terms together when the block
// ends. The symmetric exchanges are made at once on the stored values, whose
// terms are still pending; an element that the exchange moves across the
// diagonal has its pending terms' factors in the other order (-r_ki) r_kj:
// the same product, as long as neither factor is zero (the skip) nor
// infinite or NaN (0 times infinity). So a block continues only while its
// rows of R are finite and non-zero; the step whose row is not ends the
// block, the trailing triangle receiving that step's terms at its own
// positions, exactly as the reference does.
int pivotedBlocked(KernelPath path, const ColMajor<double>& A, int p, double* work, int* jpvt,
                   int panel) {
    int first = 0;
    int last = -1;
    auto exchange = [&A, p](int a, int b) { swapSymmetric(A, p, a, b); };
    applyColumnConstraints(p, jpvt, exchange, first, last);
    AccumulateColumnsFn* accumulate = accumulateColumnsOn(path);
    const int width = panel > 0 ? panel : 1;
    // Rows of R of the block (row r: step k0 + r), negated, by column.
    std::vector<double> rows(std::size_t(width) * std::size_t(p));
    const std::ptrdiff_t ldr = p;
    std::vector<double> d(rows.size() / std::size_t(width));
    int k0 = 0;
    for (int k = 0; k < p; ++k) {
        if (k == k0) {
            for (int l = k; l < p; ++l)
                d[std::size_t(l)] = A(l, l);
        }
        double* neg = rows.data();
        double maxdia = d[std::size_t(k)];
        int maxl = k;
        if (k >= first && k < last) {
            for (int l = k + 1; l <= last; ++l) {
                if (!(d[std::size_t(l)] <= maxdia)) {
                    maxdia = d[std::size_t(l)];
                    maxl = l;
                }
            }
        }
        if (!(maxdia > 0.0)) {
            updateTrailing(path, A, p, k0, k, k, NegatedRows{neg, ldr, 1, 0});
            return k;
        }
        if (k != maxl) {
            dswap(k, A.col(k), 1, A.col(maxl), 1);
            dswap(k - k0, neg + k, ldr, neg + maxl, ldr);
            std::swap(A(k, k), A(maxl, maxl));
            std::swap(d[std::size_t(k)], d[std::size_t(maxl)]);
            std::swap(jpvt[maxl], jpvt[k]);
        }
        work[k] = std::sqrt(d[std::size_t(k)]);
        A(k, k) = work[k];
        // Row k: the pending terms of the block's earlier steps, in order,
        // then the division.
        bool clean = true;
        // The rest of the exchange (row k with row maxl) and the copy of row
        // k, in one pass along the rows.
        double* negK = neg + (k - k0) * ldr;
        const int across = k != maxl ? maxl : p; // from here, rows k and maxl
        for (int j = k + 1; j < across; ++j) {
            if (k != maxl)
                std::swap(A(k, j), A(j, maxl));
            negK[j] = A(k, j);
        }
        for (int j = across + 1; j < p; ++j) {
            std::swap(A(k, j), A(maxl, j));
            negK[j] = A(k, j);
        }
        if (across < p)
            negK[across] = A(k, across);
        // (Each multiplier r_k is non-zero and finite: a block ends at a
        // row of R that is not, so no term is one daxpy would skip.)
        for (int r0 = 0; r0 < k - k0; r0 += kTermsAtOnce) {
            const int count = std::min(kTermsAtOnce, k - k0 - r0);
            const double* x[kTermsAtOnce];
            double rk[kTermsAtOnce];
            for (int c = 0; c < count; ++c) {
                const double* negR = neg + (r0 + c) * ldr;
                x[c] = negR + k + 1;
                rk[c] = -negR[k];
            }
            accumulate(p - k - 1, negK + k + 1, x, rk, count);
        }
        for (int j = k + 1; j < p; ++j) {
            A(k, j) = negK[j] / work[k];
            negK[j] = -A(k, j);
            clean = clean && A(k, j) != 0.0 && std::isfinite(A(k, j));
            // The diagonal's term of this step, skipped where r_kj is zero.
            if (A(k, j) != 0.0)
                d[std::size_t(j)] = d[std::size_t(j)] + negK[j] * A(k, j);
        }
        if (!clean || k + 1 - k0 == width || k + 1 == p) {
            updateTrailing(path, A, p, k0, k + 1, k + 1, NegatedRows{neg, ldr, 1, 0});
            k0 = k + 1;
        }
    }
    return p;
}

} // namespace

int dchdcBlocked(KernelPath path, double* a, int lda, int p, double* work, int* jpvt, int job,
                 int panel) {
    const ColMajor<double> A{a, lda};
    if (job != 0)
        return pivotedBlocked(path, A, p, work, jpvt, panel);
    return factorColumns(path, A, work, 0, p, panel > 0 ? panel : 1);
}

int dchdcOn(KernelPath path, double* a, int lda, int p, double* work, int* jpvt, int job) {
    if (p < (path == kPathSse2 ? kBlockedFromSse2 : kBlockedFromWide))
        return dchdcUnblocked(a, lda, p, work, jpvt, job);
    const int panel = job != 0              ? kPivotedPanelWidth
                      : p < kWidePanelsFrom ? kPanelWidth
                                            : kWidePanelWidth;
    return dchdcBlocked(path, a, lda, p, work, jpvt, job, panel);
}

int dchdc(double* a, int lda, int p, double* work, int* jpvt, int job) {
    return dchdcOn(kernelPath(), a, lda, p, work, jpvt, job);
}

} // namespace kernels
} // namespace karvo
