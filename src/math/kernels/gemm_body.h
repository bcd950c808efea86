// gemm_body.h - the body of the blocked accumulation of gemm.h, compiled
// once per instruction-set path: the file that includes it defines
// KARVO_GEMM_NS (the path's namespace) and KARVO_GEMM_LANES (doubles per
// vector register) and is compiled with that path's flags. Everything here
// has internal linkage or lives in the path's namespace, so no function
// compiled for one path is ever taken for another.
//
// The scheme is the usual cache-blocked one: k is cut into slices of kKc,
// the columns of C into blocks of kNc and its rows into blocks of kMc; the
// slices of A and B are copied into packed panels (kMr rows of A, kNr columns
// of B) and a micro-kernel accumulates a kMr x kNr tile of C in registers,
// each lane one element of C receiving its terms in order of k.
#ifndef KARVO_GEMM_NS
#error "define KARVO_GEMM_NS and KARVO_GEMM_LANES before including gemm_body.h"
#endif

#include <cstdint>
#include <cstring>

#include "gemm.h"
#include "lanes.h"

namespace karvo {
namespace kernels {
namespace KARVO_GEMM_NS {

namespace {

using Index = std::ptrdiff_t;

constexpr std::size_t kLanes = KARVO_GEMM_LANES;
typedef double Lanes __attribute__((vector_size(8 * kLanes)));

constexpr std::size_t kMr = 2 * kLanes; // rows of a tile: two registers
// Columns of a tile: 2 x 6 accumulators take 12 of the 16 registers of a
// 64-bit SSE2 or AVX2 target, 2 x 12 take 24 of AVX-512's 32; a 32-bit
// target has 8 registers and takes 2 x 2.
constexpr std::size_t kNr = sizeof(void*) < 8 ? 2 : kLanes == 8 ? 12 : 6;
// SSE2 has no broadcast load: B's values are stored twice in its panels.
constexpr std::size_t kCopies = kLanes == 2 ? 2 : 1;
constexpr std::size_t kKc = 256; // inner slice: a B panel of kKc x kNr stays in L1
constexpr std::size_t kMc = 128; // rows per A block (kMc x kKc doubles in L2)
constexpr std::size_t kNc = 384; // columns per B block
constexpr std::size_t kAlign = 64;
static_assert(kMc % kMr == 0 && kNc % kNr == 0, "blocks hold whole tiles");

// The packed panels are aligned to whole registers.
inline Lanes loadPacked(const double* p) {
    Lanes v;
    std::memcpy(&v, __builtin_assume_aligned(p, 8 * kLanes), sizeof v);
    return v;
}
// B's value as a register: SSE2 loads the stored copies; the wider paths
// broadcast it from memory (the operations of a vector and a scalar).
#if KARVO_GEMM_LANES == 2
inline Lanes broadcast(const double* p) {
    return loadPacked(p);
}
#else
inline double broadcast(const double* p) {
    return *p;
}
#endif

// Packs a slice of an operand as panels of Width lines (rows of A, columns
// of B): panel p holds, for each inner index k in [k0, k0 + kc), the values
// of lines first + p Width + w (w < Width), each stored Copies times; lines
// past count are 0. Line l at inner index k is base[k * kStride + l * lStride].
// When zeros is given, zeros[p / Width] tells whether panel p holds a zero.
template <std::size_t Width, std::size_t Copies>
void pack(std::size_t count, std::size_t first, std::size_t padded, std::size_t k0, std::size_t kc,
          const double* base, Index lStride, Index kStride, double* out, bool* zeros) {
    for (std::size_t p = 0; p < padded; p += Width) {
        bool zero = false;
        for (std::size_t k = 0; k < kc; ++k) {
            const double* line = base + Index(k0 + k) * kStride;
            for (std::size_t w = 0; w < Width; ++w) {
                const std::size_t l = first + p + w;
                const double v = l < count ? line[Index(l) * lStride] : 0.0;
                zero = zero || v == 0.0;
                for (std::size_t c = 0; c < Copies; ++c)
                    *out++ = v;
            }
        }
        if (zeros != nullptr)
            zeros[p / Width] = zero;
    }
}

// One kMr x kNr tile of C (leading dimension ldc) over kc inner indices,
// starting from 0 when fromZero, otherwise from the values C holds.
// Update: the terms are b * a, and where b is zero (Masked) the element
// keeps its value. Product: the terms are a * b.
template <bool Update, bool Masked>
void microKernel(std::size_t kc, const double* __restrict ap, const double* __restrict bp,
                 double* __restrict c, Index ldc, bool fromZero) {
    constexpr std::size_t kRegs = kMr / kLanes;
    Lanes acc[kNr][kRegs];
    for (std::size_t j = 0; j < kNr; ++j) {
        for (std::size_t r = 0; r < kRegs; ++r)
            acc[j][r] =
                fromZero ? Lanes{} : loadLanes<Lanes>(c + Index(j) * ldc + Index(r * kLanes));
    }
    for (std::size_t k = 0; k < kc; ++k) {
        Lanes av[kRegs];
        for (std::size_t r = 0; r < kRegs; ++r)
            av[r] = loadPacked(ap + r * kLanes);
        for (std::size_t j = 0; j < kNr; ++j) {
            const auto bv = broadcast(bp + j * kCopies);
            for (std::size_t r = 0; r < kRegs; ++r) {
                const Lanes term = Update ? bv * av[r] : av[r] * bv;
                if (Masked)
                    acc[j][r] = bv != 0.0 ? acc[j][r] + term : acc[j][r];
                else
                    acc[j][r] = acc[j][r] + term;
            }
        }
        ap += kMr;
        bp += kNr * kCopies;
    }
    for (std::size_t j = 0; j < kNr; ++j) {
        for (std::size_t r = 0; r < kRegs; ++r)
            storeLanes(c + Index(j) * ldc + Index(r * kLanes), acc[j][r]);
    }
}

typedef void (*MicroKernel)(std::size_t, const double*, const double*, double*, Index, bool);

// A tile at the edge of C, or across the diagonal of a C of which only the
// upper triangle is kept: computed whole in a scratch tile (the padding rows
// and columns of the panels are 0) and only its valid part read and copied:
// rows < mr of columns < nr, and with upper, of column j the rows i <= j +
// diagonal (diagonal: the tile's first column less its first row in C).
void edgeKernel(MicroKernel kernel, std::size_t kc, const double* ap, const double* bp, double* c,
                Index ldc, std::size_t mr, std::size_t nr, bool fromZero, bool upper,
                Index diagonal) {
    double tile[kNr * kMr] = {};
    std::size_t rows[kNr];
    for (std::size_t j = 0; j < nr; ++j) {
        const Index last = Index(j) + diagonal + 1;
        rows[j] = !upper ? mr : last <= 0 ? 0 : std::size_t(last) < mr ? std::size_t(last) : mr;
    }
    if (!fromZero) {
        for (std::size_t j = 0; j < nr; ++j)
            std::memcpy(tile + j * kMr, c + Index(j) * ldc, rows[j] * sizeof(double));
    }
    kernel(kc, ap, bp, tile, Index(kMr), fromZero);
    for (std::size_t j = 0; j < nr; ++j)
        std::memcpy(c + Index(j) * ldc, tile + j * kMr, rows[j] * sizeof(double));
}

std::size_t roundUp(std::size_t n, std::size_t unit) {
    return (n + unit - 1) / unit * unit;
}

std::size_t atMost(std::size_t n, std::size_t limit) {
    return n < limit ? n : limit;
}

// Whether A is packed whole, once, rather than a block at a time for each
// block of columns: when k is one slice and C has several column blocks (the
// delayed updates of the factorisations).
bool packWholeA(const GemmJob& job) {
    return job.kdim <= kKc && job.n > kNc;
}

// The packed A block (or whole A) and B block of a job.
std::size_t aPackDoubles(const GemmJob& job) {
    const std::size_t rows = packWholeA(job) ? job.m : atMost(job.m, kMc);
    return roundUp(rows, kMr) * atMost(job.kdim, kKc);
}
std::size_t bPackDoubles(const GemmJob& job) {
    return roundUp(atMost(job.n, kNc), kNr) * atMost(job.kdim, kKc) * kCopies;
}

double* aligned(double* p) {
    const std::uintptr_t mis = reinterpret_cast<std::uintptr_t>(p) % kAlign;
    return mis == 0 ? p : p + (kAlign - mis) / sizeof(double);
}

} // namespace

std::size_t gemmWorkDoubles(const GemmJob& job) {
    return aPackDoubles(job) + bPackDoubles(job) + 2 * kAlign / sizeof(double);
}

void gemm(const GemmJob& job, double* work) {
    const std::size_t m = job.m, n = job.n, kdim = job.kdim;
    if (m == 0 || n == 0)
        return;
    const Index ldc = job.ldc;
    if (kdim == 0) {
        if (job.fromZero) {
            for (std::size_t j = 0; j < n; ++j)
                std::memset(job.c + Index(j) * ldc, 0, m * sizeof(double));
        }
        return;
    }
    double* const aPack = aligned(work);
    double* const bPack = aligned(aPack + aPackDoubles(job));
    const MicroKernel plain = job.update ? &microKernel<true, false> : &microKernel<false, false>;
    const MicroKernel masked = &microKernel<true, true>;
    bool zeros[kNc / kNr];
    const bool wholeA = packWholeA(job);
    if (wholeA)
        pack<kMr, 1>(m, 0, roundUp(m, kMr), 0, kdim, job.a, job.ars, job.acs, aPack, nullptr);
    for (std::size_t j0 = 0; j0 < n; j0 += kNc) {
        const std::size_t nc = n - j0 < kNc ? n - j0 : kNc;
        const std::size_t ncPadded = roundUp(nc, kNr);
        for (std::size_t k0 = 0; k0 < kdim; k0 += kKc) {
            const std::size_t kc = kdim - k0 < kKc ? kdim - k0 : kKc;
            const bool fromZero = job.fromZero && k0 == 0;
            pack<kNr, kCopies>(n, j0, ncPadded, k0, kc, job.b, job.bcs, job.brs, bPack,
                               job.update ? zeros : nullptr);
            for (std::size_t i0 = 0; i0 < m; i0 += kMc) {
                // Upper triangle only: no rows below the block's last column.
                if (job.upper && i0 >= j0 + nc)
                    break;
                const std::size_t mc = m - i0 < kMc ? m - i0 : kMc;
                const std::size_t mcPadded = roundUp(mc, kMr);
                const double* aBlock = wholeA ? aPack + i0 * kc : aPack;
                if (!wholeA)
                    pack<kMr, 1>(m, i0, mcPadded, k0, kc, job.a, job.ars, job.acs, aPack, nullptr);
                for (std::size_t jr = 0; jr < nc; jr += kNr) {
                    const std::size_t nr = nc - jr < kNr ? nc - jr : kNr;
                    const double* bPanel = bPack + jr * kc * kCopies;
                    const MicroKernel kernel = job.update && zeros[jr / kNr] ? masked : plain;
                    for (std::size_t ir = 0; ir < mc; ir += kMr) {
                        const std::size_t mr = mc - ir < kMr ? mc - ir : kMr;
                        const double* aPanel = aBlock + ir * kc;
                        double* tile = job.c + Index(i0 + ir) + Index(j0 + jr) * ldc;
                        // The tile's first column less its first row: with
                        // upper, tiles wholly below the diagonal are left out
                        // and those across it kept in part.
                        const Index diagonal = Index(j0 + jr) - Index(i0 + ir);
                        if (job.upper && diagonal + Index(nr) <= 0)
                            break;
                        const bool across = job.upper && diagonal < Index(mr) - 1;
                        if (mr == kMr && nr == kNr && !across)
                            kernel(kc, aPanel, bPanel, tile, ldc, fromZero);
                        else
                            edgeKernel(kernel, kc, aPanel, bPanel, tile, ldc, mr, nr, fromZero,
                                       job.upper, diagonal);
                    }
                }
            }
        }
    }
}

} // namespace KARVO_GEMM_NS
} // namespace kernels
} // namespace karvo
