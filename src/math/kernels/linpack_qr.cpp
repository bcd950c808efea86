// linpack_qr.cpp - Householder QR with column pivoting and the products and
// least-squares solutions its compact form allows.
#include "linpack.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "blas1.h"
#include "colmajor.h"
#include "householder.h"

namespace karvo {
namespace kernels {

namespace {

// The order from which the fast steps keep the columns packed on the SSE2
// and AVX2 paths.
constexpr int kPackedFrom = 150;

// Brings the free column of largest remaining norm (the first on a tie) into
// position l; returns the position it came from.
int pivotLargestNorm(const ColMajor<double>& X, int n, int l, int last, double* qraux, double* work,
                     int* jpvt) {
    double maxnrm = 0.0;
    int maxj = l;
    for (int j = l; j <= last; ++j) {
        if (!(qraux[j] <= maxnrm)) {
            maxnrm = qraux[j];
            maxj = j;
        }
    }
    if (maxj == l)
        return l;
    dswap(n, X.col(l), 1, X.col(maxj), 1);
    qraux[maxj] = qraux[l];
    work[maxj] = work[l];
    std::swap(jpvt[maxj], jpvt[l]);
    return maxj;
}

// Downdates the norm of the part of free column j below row l after row l
// has been split off. When cancellation would make the downdated value
// unreliable (measured against the norm when last computed, in work[j]) it
// is recomputed instead, after bringUpToDate(j) has given the column the rest
// of step l's update where it is pending.
template <class BringUpToDate>
void downdateNorm(const ColMajor<double>& X, int n, int l, int j, double* qraux, double* work,
                  BringUpToDate bringUpToDate) {
    const double ratio = std::fabs(X(l, j)) / qraux[j];
    double tt = 1.0 - ratio * ratio;
    tt = std::max(tt, 0.0);
    const double t = tt;
    const double drift = qraux[j] / work[j];
    tt = 1.0 + 0.05 * tt * (drift * drift);
    if (tt != 1.0) {
        qraux[j] = qraux[j] * std::sqrt(t);
    } else {
        bringUpToDate(j);
        qraux[j] = dnrm2(n - l - 1, X.at(l + 1, j), 1);
        work[j] = qraux[j];
    }
}

// The column constraints and the initial norms of the free columns
// first..last (an empty range without pivoting).
void prepareQr(const ColMajor<double>& X, int n, int p, double* qraux, int* jpvt, double* work,
               int job, int& first, int& last) {
    first = 0;
    last = -1;
    if (job != 0) {
        auto exchange = [&X, n](int a, int b) { dswap(n, X.col(a), 1, X.col(b), 1); };
        applyColumnConstraints(p, jpvt, exchange, first, last);
    }
    // The norms of the free columns: current in qraux, as last computed in work.
    for (int j = first; j <= last; ++j) {
        qraux[j] = dnrm2(n, X.col(j), 1);
        work[j] = qraux[j];
    }
}

// The reflector of step l made in place from column l, rows l..n-1
// (makeReflector): returns +-||x||, whose negation is R's diagonal element,
// or 0 when the step reflects nothing (the last row, or a zero column).
double makeStepReflector(const ColMajor<double>& X, int n, int l) {
    return l == n - 1 ? 0.0 : makeReflector(n - l, X.at(l, l));
}

// The reference steps, each reflector applied to the columns to its right a
// column at a time (and, with pivoting over free columns first..last, the
// norms of the free ones downdated after it).
void referenceSteps(const ColMajor<double>& X, int n, int p, double* qraux, int* jpvt, double* work,
                    int first, int last) {
    const int steps = std::min(n, p);
    for (int l = 0; l < steps; ++l) {
        // Every step pivots, the one that reaches the last row included: the
        // column of largest remaining norm must lead there too, and its qraux
        // says that no reflection follows.
        if (l >= first && l < last)
            pivotLargestNorm(X, n, l, last, qraux, work, jpvt);
        qraux[l] = 0.0;
        const double nrmxl = makeStepReflector(X, n, l);
        if (nrmxl == 0.0)
            continue;
        // Apply it to the remaining columns, keeping the free norms current.
        for (int j = l + 1; j < p; ++j) {
            applyHouseholder(n - l, X.at(l, l), X.at(l, j));
            if (j >= first && j <= last && qraux[j] != 0.0)
                downdateNorm(X, n, l, j, qraux, work, [](int) {});
        }
        qraux[l] = X(l, l);
        X(l, l) = -nrmxl;
    }
}

// Where the fast steps keep the columns right of the current step, and how
// their passes run. Both forms give the steps the same interface: at(i, j),
// the element; copyOut(i0, j), rows [i0, n) of column j made current in X;
// swapColumns(a, b), after pivotLargestNorm has exchanged X's columns; and
// pass(r0, j0, ...), the pass of householder.h over the columns from j0,
// rows from r0, with t, skip and s indexed by column.

// In place: the columns are X's own, the pass the path's kernel over them.
class InPlaceColumns {
  public:
    InPlaceColumns(KernelPath path, const ColMajor<double>& X, int, int p)
        : X_(X), p_(p), pass_(reflectPassOn(path)) {}
    // The columns after p that the per-column arrays must cover.
    static constexpr int kPadding = 0;
    double& at(int i, int j) const { return X_(i, j); }
    void copyOut(int, int) const {}
    void swapColumns(int, int) const {}
    void pass(int r0, int j0, const ReflectPass& rp, double* t, bool* skip, double* s) const {
        pass_(ReflectPass{rp.len, rp.uLead, rp.u, t + j0, skip + j0, rp.wLead, rp.w, s + j0},
              X_.at(r0, j0), X_.ld, p_ - j0);
    }

  private:
    const ColMajor<double>& X_;
    int p_;
    ReflectPassFn* pass_;
};

// Packed (householder.h): column j is lane j % 8 of group j / 8, row i of a
// group at group + 8 i, so that the pass finds a row of eight columns in one
// place and sums them without regrouping. Rows of R and reflector columns
// are copied back to X as they become final.
class PackedColumns {
  public:
    PackedColumns(KernelPath path, const ColMajor<double>& X, int n, int p)
        : X_(X), n_(n), groups_((p + kPackedColumns - 1) / kPackedColumns),
          stride_(std::ptrdiff_t(n) * kPackedColumns),
          store_(new double[std::size_t(groups_) * std::size_t(stride_) + kAlign]()),
          pass_(reflectPackedOn(path)) {
        data_ = store_.get();
        while (reinterpret_cast<std::uintptr_t>(data_) % (kAlign * sizeof(double)) != 0)
            ++data_;
        for (int j = 0; j < p; ++j) {
            for (int i = 0; i < n; ++i)
                at(i, j) = X(i, j);
        }
    }
    static constexpr int kPadding = kPackedColumns - 1;
    double& at(int i, int j) const {
        return data_[(j / kPackedColumns) * stride_ + std::ptrdiff_t(i) * kPackedColumns +
                     j % kPackedColumns];
    }
    void copyOut(int i0, int j) const {
        for (int i = i0; i < n_; ++i)
            X_(i, j) = at(i, j);
    }
    void swapColumns(int a, int b) const {
        for (int i = 0; i < n_; ++i)
            std::swap(at(i, a), at(i, b));
    }
    // The lanes before j0 in its group are finished columns: they take no
    // update (their dot products are formed and not read).
    void pass(int r0, int j0, const ReflectPass& rp, double* t, bool* skip, double* s) const {
        const int c0 = j0 - j0 % kPackedColumns;
        for (int c = c0; c < j0; ++c)
            skip[c] = true;
        pass_(ReflectPass{rp.len, rp.uLead, rp.u, t + c0, skip + c0, rp.wLead, rp.w, s + c0},
              &at(r0, c0), stride_, groups_ - c0 / kPackedColumns);
    }

  private:
    static constexpr std::size_t kAlign = 8; // doubles: a 64-byte line
    const ColMajor<double>& X_;
    int n_;
    int groups_;
    std::ptrdiff_t stride_;
    std::unique_ptr<double[]> store_;
    double* data_;
    ReflectPackedFn* pass_;
};

// The fast steps. Each step's reflector reaches the columns to its right in
// one pass that also forms their dot products with the next step's
// reflector, so the next step starts with its multipliers known:
// - step l: t_j = -s_j / lead for the columns j > l; row l of each column
//   takes its update at once (the norms' downdates read it, and a column
//   whose norm must be recomputed takes the rest of its update first);
// - the pivot of step l + 1 is chosen from the downdated norms; its column
//   takes the rest of step l's update and gives step l + 1's reflector;
// - one pass over the columns from l + 2, rows l + 1 .. n - 1: the rest of
//   step l's update, then the dot products with step l + 1's reflector.
// Each element thus receives the same operations in the same order as in
// the reference; only the order of independent columns changes.
template <class Columns>
void fastSteps(KernelPath path, const ColMajor<double>& X, int n, int p, double* qraux, int* jpvt,
               double* work, int first, int last) {
    const int steps = std::min(n, p);
    if (steps <= 0)
        return;
    // Per column (and the padding of the last group): the dot products, the
    // multipliers and skip[j]: column j takes no more of the current step's
    // update (a zero multiplier, skipped as daxpy skips it, an update
    // already complete, or no column at all).
    const std::size_t width = std::size_t(p) + Columns::kPadding;
    std::vector<double> s(width), t(width);
    std::unique_ptr<bool[]> skip(new bool[width]);
    std::fill(skip.get(), skip.get() + width, true);

    // Step 0: the pivot and the reflector, then the columns in their place.
    if (0 >= first && 0 < last)
        pivotLargestNorm(X, n, 0, last, qraux, work, jpvt);
    qraux[0] = 0.0;
    double nrmxl = makeStepReflector(X, n, 0);
    const Columns C(path, X, n, p);

    // The remaining rows (from row l + 1) of column j's update by step l.
    auto finishUpdate = [&](int l, int j) {
        if (skip[std::size_t(j)])
            return;
        const double tj = t[std::size_t(j)];
        for (int i = l + 1; i < n; ++i)
            C.at(i, j) = C.at(i, j) + tj * X(i, l);
        skip[std::size_t(j)] = true;
    };

    if (nrmxl != 0.0 && p > 1)
        C.pass(0, 1, ReflectPass{n, 0.0, nullptr, nullptr, nullptr, X(0, 0), X.col(0), nullptr},
               t.data(), skip.get(), s.data());

    for (int l = 0; l < steps; ++l) {
        const bool reflects = nrmxl != 0.0;
        const double lead = X(l, l);
        if (reflects) {
            for (int j = l + 1; j < p; ++j) {
                t[std::size_t(j)] = -s[std::size_t(j)] / lead;
                skip[std::size_t(j)] = t[std::size_t(j)] == 0.0;
            }
        }
        // Row l is final once it has this step's update.
        for (int j = l + 1; j < p; ++j) {
            double& x = C.at(l, j);
            if (reflects && !skip[std::size_t(j)])
                x = x + t[std::size_t(j)] * lead;
            X(l, j) = x;
        }
        if (reflects) {
            for (int j = l + 1; j < p; ++j) {
                if (j >= first && j <= last && qraux[j] != 0.0)
                    downdateNorm(X, n, l, j, qraux, work, [&](int c) {
                        finishUpdate(l, c);
                        C.copyOut(l + 1, c);
                    });
            }
            qraux[l] = lead;
            X(l, l) = -nrmxl;
        }
        // After the last step no rows remain below it (n <= p: the last
        // row's step reflects nothing) or no columns beside it (p < n).
        const int next = l + 1;
        if (next >= steps)
            break;
        // Step l + 1: its pivot, then its column brought up to date.
        if (next >= first && next < last) {
            const int from = pivotLargestNorm(X, n, next, last, qraux, work, jpvt);
            if (from != next) {
                C.swapColumns(from, next);
                std::swap(t[std::size_t(from)], t[std::size_t(next)]);
                std::swap(skip[std::size_t(from)], skip[std::size_t(next)]);
            }
        }
        if (reflects)
            finishUpdate(l, next);
        C.copyOut(next, next);
        qraux[next] = 0.0;
        nrmxl = makeStepReflector(X, n, next);
        // The rest of this step's update and the next step's dot products.
        if (next + 1 < p && (reflects || nrmxl != 0.0))
            C.pass(next, next + 1,
                   ReflectPass{n - next, reflects ? X(next, l) : 0.0,
                               reflects ? X.at(next, l) : nullptr, nullptr, nullptr, X(next, next),
                               nrmxl != 0.0 ? X.at(next, next) : nullptr, nullptr},
                   t.data(), skip.get(), s.data());
    }
}

} // namespace

void dqrdcReference(double* x, int ldx, int n, int p, double* qraux, int* jpvt, double* work,
                    int job) {
    const ColMajor<double> X{x, ldx};
    int first = 0, last = -1;
    prepareQr(X, n, p, qraux, jpvt, work, job, first, last);
    referenceSteps(X, n, p, qraux, jpvt, work, first, last);
}

void dqrdcColumns(KernelPath path, bool packed, double* x, int ldx, int n, int p, double* qraux,
                  int* jpvt, double* work, int job) {
    const ColMajor<double> X{x, ldx};
    int first = 0, last = -1;
    prepareQr(X, n, p, qraux, jpvt, work, job, first, last);
    if (packed)
        fastSteps<PackedColumns>(path, X, n, p, qraux, jpvt, work, first, last);
    else
        fastSteps<InPlaceColumns>(path, X, n, p, qraux, jpvt, work, first, last);
}

void dqrdcOn(KernelPath path, double* x, int ldx, int n, int p, double* qraux, int* jpvt,
             double* work, int job) {
    // Packed columns pay for their copies on the widest path from small
    // orders, on the narrower ones from larger.
    const bool packed = path == kPathAvx512 || std::min(n, p) >= kPackedFrom;
    dqrdcColumns(path, packed, x, ldx, n, p, qraux, jpvt, work, job);
}

void dqrdc(double* x, int ldx, int n, int p, double* qraux, int* jpvt, double* work, int job) {
    dqrdcOn(kernelPath(), x, ldx, n, p, qraux, jpvt, work, job);
}

namespace {

// Applies the reflectors j of the compact QR, in the given order, to the
// vector w: reflector j acts on rows j..n-1 with its leading element in
// qraux[j] (put in place of R's diagonal for the duration). A zero qraux
// marks a column that needed no reflection.
void applyReflector(const ColMajor<double>& X, int n, int j, const double* qraux, double* w) {
    if (qraux[j] == 0.0)
        return;
    const double diagonal = X(j, j);
    X(j, j) = qraux[j];
    applyHouseholder(n - j, X.at(j, j), &w[j]);
    X(j, j) = diagonal;
}

} // namespace

int dqrsl(double* x, int ldx, int n, int k, const double* qraux, const double* y, double* qy,
          double* qty, double* b, double* rsd, double* xb, int job) {
    const ColMajor<double> X{x, ldx};
    const bool wantQy = job / 10000 != 0;
    const bool wantQty = job % 10000 != 0;
    const bool wantB = (job % 1000) / 100 != 0;
    const bool wantRsd = (job % 100) / 10 != 0;
    const bool wantXb = job % 10 != 0;
    int info = 0;
    // Reflectors in use: one per column, none for the last row.
    const int ju = std::min(k, n - 1);

    // A single row: Q is the identity and R is x[0].
    if (n == 1 && k >= 1) {
        if (wantQy)
            qy[0] = y[0];
        if (wantQty)
            qty[0] = y[0];
        if (wantXb)
            xb[0] = y[0];
        if (wantB) {
            if (X(0, 0) == 0.0)
                info = 1;
            else
                b[0] = y[0] / X(0, 0);
        }
        if (wantRsd)
            rsd[0] = 0.0;
        return info;
    }

    // Phase 1: Q y applies the reflectors last to first, Q' y first to last.
    if (wantQy)
        dcopy(n, y, 1, qy, 1);
    if (wantQty)
        dcopy(n, y, 1, qty, 1);
    if (wantQy)
        for (int j = ju - 1; j >= 0; --j)
            applyReflector(X, n, j, qraux, qy);
    if (wantQty)
        for (int j = 0; j < ju; ++j)
            applyReflector(X, n, j, qraux, qty);

    // Phase 2: split Q' y into the part in the range of the k columns (the
    // first k rows) and the rest.
    if (wantB)
        dcopy(k, qty, 1, b, 1);
    if (wantXb)
        dcopy(k, qty, 1, xb, 1);
    if (wantRsd && k < n)
        dcopy(n - k, &qty[k], 1, &rsd[k], 1);
    if (wantXb)
        for (int i = k; i < n; ++i)
            xb[i] = 0.0;
    if (wantRsd)
        for (int i = 0; i < k; ++i)
            rsd[i] = 0.0;

    // Phase 3: the coefficients solve R b = (Q' y)[0..k-1], by columns from
    // the last; a zero diagonal element ends the solve.
    if (wantB) {
        for (int j = k - 1; j >= 0; --j) {
            if (X(j, j) == 0.0) {
                info = j + 1;
                break;
            }
            b[j] = b[j] / X(j, j);
            if (j != 0)
                daxpy(j, -b[j], X.col(j), 1, b, 1);
        }
    }

    // Phase 4: residual and fitted values return to the original space.
    if (wantRsd || wantXb) {
        for (int j = ju - 1; j >= 0; --j) {
            if (wantRsd)
                applyReflector(X, n, j, qraux, rsd);
            if (wantXb)
                applyReflector(X, n, j, qraux, xb);
        }
    }
    return info;
}

} // namespace kernels
} // namespace karvo
