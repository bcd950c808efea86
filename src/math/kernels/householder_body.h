// householder_body.h - the body of householder.h's kernel, compiled once per
// instruction-set path: the file that includes it defines KARVO_REFLECT_NS
// (the path's namespace) and is compiled with that path's flags.
//
// The dot products of a group of columns are summed side by side in vector
// registers, one lane per column: a block of rows of each column is loaded
// and multiplied by v, the products are transposed so that a register holds
// one row across the columns, and the rows are added to the sums in order.
// Each lane thus receives its own column's products in index order.
#ifndef KARVO_REFLECT_NS
#error "define KARVO_REFLECT_NS and KARVO_REFLECT_LANES before including householder_body.h"
#endif

#include <cstring>

#include "householder.h"
#include "lanes.h"

namespace karvo {
namespace kernels {
namespace KARVO_REFLECT_NS {

namespace {

using Index = std::ptrdiff_t;

constexpr int kLanes = KARVO_REFLECT_LANES;
typedef double Lanes __attribute__((vector_size(8 * kLanes)));

// Registers of sums kept at once: independent chains of additions keep the
// adder busy while each waits on its previous sum (two on a 32-bit target,
// which has 8 vector registers).
constexpr int kChains = sizeof(void*) < 8 ? 2 : 4;
// Columns taken together by the vector sums, and by the scalar ones that
// take the rest.
constexpr int kWide = kChains * kLanes;
constexpr int kGroup = 8;

inline Lanes load(const double* p) {
    return loadLanes<Lanes>(p);
}

inline void store(double* p, Lanes x) {
    storeLanes(p, x);
}

// Column c's element i after the update: y + t u, unless the column skips it.
inline double updated(const ReflectPass& p, int c, double y, int i) {
    if (p.u == nullptr || p.skip[c])
        return y;
    return y + p.t[c] * (i == 0 ? p.uLead : p.u[i]);
}

// Chains kLanes columns from c0: the update and the dot products (when
// asked), the
// sums in vector registers while whole blocks of kLanes rows remain, then
// element by element.
template <int Chains>
void passWide(const ReflectPass& p, double* y, Index ldy, int c0) {
    constexpr int kCols = Chains * kLanes;
    const int len = p.len;
    double* col[kCols];
    bool skip[kCols];
    for (int g = 0; g < kCols; ++g) {
        col[g] = y + (c0 + g) * ldy;
        skip[g] = p.u == nullptr || p.skip[c0 + g];
    }
    Lanes sum[Chains];
    for (int b = 0; b < Chains; ++b) {
        double first[kLanes];
        for (int k = 0; k < kLanes; ++k) {
            double* yk = col[b * kLanes + k];
            yk[0] = updated(p, c0 + b * kLanes + k, yk[0], 0);
            first[k] = yk[0];
        }
        const Lanes zero = {};
        sum[b] = zero + p.wLead * load(first);
    }
    int i = 1;
    for (; i + kLanes <= len; i += kLanes) {
        const Lanes w = load(p.w + i);
        Lanes u = {};
        if (p.u != nullptr)
            u = load(p.u + i);
        for (int b = 0; b < Chains; ++b) {
            Lanes x[kLanes];
            for (int k = 0; k < kLanes; ++k) {
                const int g = b * kLanes + k;
                Lanes yk = load(col[g] + i);
                if (!skip[g]) {
                    yk = yk + p.t[c0 + g] * u;
                    store(col[g] + i, yk);
                }
                x[k] = w * yk;
            }
            transposeLanes(x);
            for (int k = 0; k < kLanes; ++k)
                sum[b] = sum[b] + x[k];
        }
    }
    double* s = p.s + c0;
    std::memcpy(s, sum, sizeof sum);
    for (; i < len; ++i) {
        for (int g = 0; g < kCols; ++g) {
            col[g][i] = updated(p, c0 + g, col[g][i], i);
            s[g] = s[g] + p.w[i] * col[g][i];
        }
    }
}

// Column c's update alone, a vector loop.
void updateColumn(const ReflectPass& p, double* __restrict y, int c) {
    if (p.u == nullptr || p.skip[c])
        return;
    const double t = p.t[c];
    const double* __restrict u = p.u;
    y[0] = y[0] + t * p.uLead;
    for (int i = 1; i < p.len; ++i)
        y[i] = y[i] + t * u[i];
}

// The dot products of G columns from c0, each summed in index order from 0,
// side by side. Kept scalar: vectorised along the columns GCC would only
// regroup each column's products with shuffles.
#if defined(__GNUC__) && !defined(__clang__)
#define KARVO_SCALAR_LOOPS __attribute__((optimize("no-tree-vectorize")))
#else
#define KARVO_SCALAR_LOOPS
#endif
template <int G>
KARVO_SCALAR_LOOPS void dots(const ReflectPass& p, double* y, Index ldy, int c0) {
    const double* __restrict w = p.w;
    const double* c[G];
    double acc[G];
    for (int g = 0; g < G; ++g) {
        c[g] = y + (c0 + g) * ldy;
        acc[g] = 0.0 + p.wLead * c[g][0];
    }
    for (int i = 1; i < p.len; ++i) {
        const double wi = w[i];
        for (int g = 0; g < G; ++g)
            acc[g] = acc[g] + wi * c[g][i];
    }
    for (int g = 0; g < G; ++g)
        p.s[c0 + g] = acc[g];
}

} // namespace

void reflectPass(const ReflectPass& p, double* y, Index ldy, int ncols) {
    if (p.len <= 0)
        return;
    int c = 0;
    if (p.w != nullptr) {
        for (; c + kWide <= ncols; c += kWide)
            passWide<kChains>(p, y, ldy, c);
        // The rest in narrower groups, fewer chains at a time.
        if (kChains > 2 && c + 2 * kLanes <= ncols) {
            passWide<2>(p, y, ldy, c);
            c += 2 * kLanes;
        }
        if (c + kLanes <= ncols) {
            passWide<1>(p, y, ldy, c);
            c += kLanes;
        }
    }
    const int rest = c;
    for (int k = rest; k < ncols; ++k)
        updateColumn(p, y + k * ldy, k);
    if (p.w == nullptr)
        return;
    for (; c + kGroup <= ncols; c += kGroup)
        dots<kGroup>(p, y, ldy, c);
    if (c + 4 <= ncols) {
        dots<4>(p, y, ldy, c);
        c += 4;
    }
    if (c + 2 <= ncols) {
        dots<2>(p, y, ldy, c);
        c += 2;
    }
    if (c < ncols)
        dots<1>(p, y, ldy, c);
}

namespace {

// The registers of one row of a packed group, and the groups taken together
// so that eight sums (four on a 32-bit target) run side by side.
constexpr int kGroupRegs = kPackedColumns / kLanes;
constexpr int kPackedGroups = 2 * kChains / kGroupRegs > 0 ? 2 * kChains / kGroupRegs : 1;
typedef long long LaneMask __attribute__((vector_size(8 * kLanes)));

// Which lanes of a pass take the update: none (no update), all of them, or
// some (the others keep their values).
enum Takes { kTakeNone, kTakeAll, kTakeSome };

// Groups groups of packed columns from column c0 (y: their row 0), row by
// row: each register updated with its lanes' multipliers (where they take
// the update) and its dot products continued, each lane in its column's
// index order.
template <int Groups, Takes Mode>
void passPacked(const ReflectPass& p, double* y, Index groupStride, int c0) {
    constexpr int kRegs = Groups * kGroupRegs;
    const bool dot = p.w != nullptr;
    double* at[kRegs];
    Lanes t[kRegs];
    LaneMask take[kRegs];
    for (int k = 0; k < kRegs; ++k) {
        at[k] = y + (k / kGroupRegs) * groupStride + (k % kGroupRegs) * kLanes;
        double tk[kLanes];
        long long takeK[kLanes];
        for (int e = 0; e < kLanes; ++e) {
            const int c = c0 + k * kLanes + e;
            const bool takes = Mode != kTakeNone && !p.skip[c];
            tk[e] = takes ? p.t[c] : 0.0;
            takeK[e] = takes ? -1 : 0;
        }
        std::memcpy(&t[k], tk, sizeof tk);
        std::memcpy(&take[k], takeK, sizeof takeK);
    }
    auto updated = [&](int k, Lanes v, double u) {
        if (Mode == kTakeAll)
            return v + t[k] * u;
        if (Mode == kTakeSome)
            return take[k] ? v + t[k] * u : v;
        return v;
    };
    Lanes sum[kRegs];
    const Lanes zero = {};
    for (int k = 0; k < kRegs; ++k) {
        const Lanes v = updated(k, load(at[k]), p.uLead);
        if (Mode != kTakeNone)
            store(at[k], v);
        sum[k] = zero + p.wLead * v;
    }
    for (int i = 1; i < p.len; ++i) {
        const double ui = Mode != kTakeNone ? p.u[i] : 0.0;
        const double wi = dot ? p.w[i] : 0.0;
        const Index row = Index(i) * kPackedColumns;
        for (int k = 0; k < kRegs; ++k) {
            const Lanes v = updated(k, load(at[k] + row), ui);
            if (Mode != kTakeNone)
                store(at[k] + row, v);
            if (dot)
                sum[k] = sum[k] + wi * v;
        }
    }
    if (dot)
        std::memcpy(p.s + c0, sum, sizeof sum);
}

// The groups from column c0, in the mode their lanes call for.
template <int Groups>
void passPacked(const ReflectPass& p, double* y, Index groupStride, int c0) {
    if (p.u == nullptr) {
        passPacked<Groups, kTakeNone>(p, y, groupStride, c0);
        return;
    }
    bool all = true;
    for (int c = c0; c < c0 + Groups * kPackedColumns; ++c)
        all = all && !p.skip[c];
    if (all)
        passPacked<Groups, kTakeAll>(p, y, groupStride, c0);
    else
        passPacked<Groups, kTakeSome>(p, y, groupStride, c0);
}

} // namespace

void reflectPacked(const ReflectPass& p, double* y, Index groupStride, int ngroups) {
    if (p.len <= 0)
        return;
    int g = 0;
    for (; g + kPackedGroups <= ngroups; g += kPackedGroups)
        passPacked<kPackedGroups>(p, y + g * groupStride, groupStride, g * kPackedColumns);
    for (; g < ngroups; ++g)
        passPacked<1>(p, y + g * groupStride, groupStride, g * kPackedColumns);
}

namespace {

// work := work + a[k] x_k for the count columns x_k, in order of k: each
// element's terms in the order of successive daxpy calls.
template <int N>
void accumulate(int len, double* __restrict work, const double* const* x, const double* a) {
    for (int i = 0; i < len; ++i) {
        double w = work[i];
        for (int k = 0; k < N; ++k)
            w = w + a[k] * x[k][i];
        work[i] = w;
    }
}

} // namespace

void accumulateColumns(int len, double* y, const double* const* x, const double* a, int count) {
    int k = 0;
    for (; k + 4 <= count; k += 4)
        accumulate<4>(len, y, x + k, a + k);
    for (; k < count; ++k)
        accumulate<1>(len, y, x + k, a + k);
}

void reflectRows(int rows, int cols, double* x, Index ldx, const double* e, double* work) {
    for (int i = 0; i < rows; ++i)
        work[i] = 0.0;
    // The columns with a non-zero coefficient (daxpy skips the others), four
    // at a time.
    const double* col[4];
    double a[4];
    int taken = 0;
    for (int j = 0; j < cols; ++j) {
        if (e[j] == 0.0)
            continue;
        col[taken] = x + j * ldx;
        a[taken] = e[j];
        if (++taken == 4) {
            accumulate<4>(rows, work, col, a);
            taken = 0;
        }
    }
    for (int k = 0; k < taken; ++k)
        accumulate<1>(rows, work, &col[k], &a[k]);
    const double* __restrict w = work;
    for (int j = 0; j < cols; ++j) {
        const double t = -e[j] / e[0];
        if (t == 0.0)
            continue;
        double* __restrict y = x + j * ldx;
        for (int i = 0; i < rows; ++i)
            y[i] = y[i] + t * w[i];
    }
}

} // namespace KARVO_REFLECT_NS
} // namespace kernels
} // namespace karvo
