// elimination_body.h - the body of elimination.h's kernel, compiled once per
// instruction-set path: the file that includes it defines KARVO_ELIMINATE_NS
// (the path's namespace) and KARVO_ELIMINATE_LANES (doubles per vector
// register) and is compiled with that path's flags.
#ifndef KARVO_ELIMINATE_NS
#error "define KARVO_ELIMINATE_NS and KARVO_ELIMINATE_LANES before including elimination_body.h"
#endif

#include "elimination.h"
#include "lanes.h"

namespace karvo {
namespace kernels {
namespace KARVO_ELIMINATE_NS {

namespace {

using Index = std::ptrdiff_t;

constexpr int kLanes = KARVO_ELIMINATE_LANES;
typedef double Lanes __attribute__((vector_size(8 * kLanes)));
constexpr int kRows = kEliminationRows;
static_assert(kRows % kLanes == 0, "the block's rows are whole squares of lanes");

// The steps on kLanes columns from y, the Cholesky reduction's when Divide.
template <bool Divide>
void group(const double* x, Index ldx, const double* d, double* y, Index ldy) {
    Lanes row[kRows];
    for (int r0 = 0; r0 < kRows; r0 += kLanes) {
        for (int c = 0; c < kLanes; ++c)
            row[r0 + c] = loadLanes<Lanes>(y + c * ldy + r0);
        transposeLanes(row + r0);
    }
    for (int k = 0; k < kRows; ++k) {
        if (Divide)
            row[k] = row[k] / d[k];
        const Lanes t = Divide ? -row[k] : row[k];
        const auto takes = t != 0.0;
        const double* xk = x + k * ldx;
        for (int i = k + 1; i < kRows; ++i)
            row[i] = takes ? row[i] + t * xk[i] : row[i];
    }
    for (int r0 = 0; r0 < kRows; r0 += kLanes) {
        transposeLanes(row + r0);
        for (int c = 0; c < kLanes; ++c)
            storeLanes(y + c * ldy + r0, row[r0 + c]);
    }
}

} // namespace

int eliminateBlock(const double* x, Index ldx, const double* d, double* y, Index ldy, int ncols) {
    int c = 0;
    for (; c + kLanes <= ncols; c += kLanes) {
        if (d == nullptr)
            group<false>(x, ldx, d, y + c * ldy, ldy);
        else
            group<true>(x, ldx, d, y + c * ldy, ldy);
    }
    return c;
}

} // namespace KARVO_ELIMINATE_NS
} // namespace kernels
} // namespace karvo
