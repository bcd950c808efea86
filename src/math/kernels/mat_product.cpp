// mat_product.cpp - the blocked matrix product that keeps each element's sum
// in index order.
//
// The double product is organised as the usual cache-blocked scheme: the
// inner dimension is cut into slices of kKc, the columns of C into blocks of
// kNc and its rows into blocks of kMc; the slices of A and B are copied into
// packed panels (kMr rows of A, kNr columns of B, each value of B stored
// twice so that one aligned load gives it in both lanes) and a micro-kernel
// accumulates a kMr x kNr tile of C in registers over one slice. Cutting the
// inner dimension does not change any sum: the slices are visited in
// increasing k, the first one starts from 0 and every later one continues
// from the partial sum stored in C, which is the exact double the
// accumulator held.
#include "mat_product.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace karvo {
namespace kernels {

namespace {

using Index = std::ptrdiff_t;

constexpr std::size_t kMr = 4; // rows of a tile: two lanes of two doubles
// Columns of a tile: 4 x 6 accumulators take 12 of the 16 vector registers of
// a 64-bit target; a 32-bit target has 8 and takes 4 x 2.
constexpr std::size_t kNr = sizeof(void*) >= 8 ? 6 : 2;
constexpr std::size_t kKc = 256; // inner slice: a B panel of kKc x kNr stays in L1
constexpr std::size_t kMc = 128; // rows per A block (kMc x kKc doubles in L2)
constexpr std::size_t kNc = 384; // columns per B block
static_assert(kMc % kMr == 0 && kNc % kNr == 0, "blocks hold whole tiles");

// Packed storage aligned for 16-byte loads; the allocator's alignment is not
// relied on (8 bytes on some 32-bit runtimes).
class PackBuffer {
  public:
    double* get(std::size_t n) {
        fStore.resize(n + 2);
        const std::uintptr_t p = reinterpret_cast<std::uintptr_t>(fStore.data());
        return fStore.data() + ((p & 15u) != 0 ? 1 : 0);
    }

  private:
    std::vector<double> fStore;
};

// Packs a slice of an operand as panels of Width lines (rows of A, columns
// of B): panel p holds, for each inner index k in [k0, k0 + kc), the values
// of lines first + p Width + w (w < Width), each stored Copies times; lines
// past count are 0. Line l at inner index k is base[k * kStride + l * lStride].
template <std::size_t Width, std::size_t Copies>
void pack(std::size_t count, std::size_t first, std::size_t padded, std::size_t k0, std::size_t kc,
          const double* base, Index lStride, Index kStride, double* out) {
    for (std::size_t p = 0; p < padded; p += Width) {
        for (std::size_t k = 0; k < kc; ++k) {
            const double* line = base + Index(k0 + k) * kStride;
            for (std::size_t w = 0; w < Width; ++w) {
                const std::size_t l = first + p + w;
                const double v = l < count ? line[Index(l) * lStride] : 0.0;
                for (std::size_t c = 0; c < Copies; ++c)
                    *out++ = v;
            }
        }
    }
}

#if defined(__GNUC__)
typedef double Lanes __attribute__((vector_size(16)));

inline Lanes loadUnaligned(const double* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void storeUnaligned(double* p, Lanes v) {
    std::memcpy(p, &v, sizeof v);
}
// The packed panels are 16-byte aligned.
inline Lanes loadPacked(const double* p) {
    Lanes v;
    std::memcpy(&v, __builtin_assume_aligned(p, 16), sizeof v);
    return v;
}

// One kMr x kNr tile of C (leading dimension ldc) over kc inner indices:
// starts from 0 when first, otherwise from the tile's stored partial sums.
// Each lane is one element of C and receives its products in order of k.
void microKernel(std::size_t kc, const double* __restrict ap, const double* __restrict bp,
                 double* __restrict c, Index ldc, bool first) {
    Lanes acc[kNr][kMr / 2];
    for (std::size_t j = 0; j < kNr; ++j) {
        for (std::size_t r = 0; r < kMr / 2; ++r)
            acc[j][r] = first ? Lanes{0.0, 0.0} : loadUnaligned(c + Index(j) * ldc + 2 * r);
    }
    for (std::size_t k = 0; k < kc; ++k) {
        Lanes av[kMr / 2];
        for (std::size_t r = 0; r < kMr / 2; ++r)
            av[r] = loadPacked(ap + 2 * r);
        for (std::size_t j = 0; j < kNr; ++j) {
            const Lanes bv = loadPacked(bp + 2 * j);
            for (std::size_t r = 0; r < kMr / 2; ++r)
                acc[j][r] += av[r] * bv;
        }
        ap += kMr;
        bp += 2 * kNr;
    }
    for (std::size_t j = 0; j < kNr; ++j) {
        for (std::size_t r = 0; r < kMr / 2; ++r)
            storeUnaligned(c + Index(j) * ldc + 2 * r, acc[j][r]);
    }
}
#else
void microKernel(std::size_t kc, const double* ap, const double* bp, double* c, Index ldc,
                 bool first) {
    double acc[kNr][kMr];
    for (std::size_t j = 0; j < kNr; ++j) {
        for (std::size_t r = 0; r < kMr; ++r)
            acc[j][r] = first ? 0.0 : c[Index(j) * ldc + Index(r)];
    }
    for (std::size_t k = 0; k < kc; ++k) {
        for (std::size_t j = 0; j < kNr; ++j) {
            for (std::size_t r = 0; r < kMr; ++r)
                acc[j][r] += ap[r] * bp[2 * j];
        }
        ap += kMr;
        bp += 2 * kNr;
    }
    for (std::size_t j = 0; j < kNr; ++j) {
        for (std::size_t r = 0; r < kMr; ++r)
            c[Index(j) * ldc + Index(r)] = acc[j][r];
    }
}
#endif

// A tile at the edge of C: computed whole in a scratch tile (the padding
// rows and columns of the panels are 0) and only its valid part copied.
void edgeKernel(std::size_t kc, const double* ap, const double* bp, double* c, Index ldc,
                std::size_t mr, std::size_t nr, bool first) {
    double tile[kNr * kMr] = {};
    if (!first) {
        for (std::size_t j = 0; j < nr; ++j)
            std::memcpy(tile + j * kMr, c + Index(j) * ldc, mr * sizeof(double));
    }
    microKernel(kc, ap, bp, tile, Index(kMr), first);
    for (std::size_t j = 0; j < nr; ++j)
        std::memcpy(c + Index(j) * ldc, tile + j * kMr, mr * sizeof(double));
}

std::size_t roundUp(std::size_t n, std::size_t unit) {
    return (n + unit - 1) / unit * unit;
}

} // namespace

void productInOrder(std::size_t m, std::size_t n, std::size_t kdim, const double* a, Index ars,
                    Index acs, const double* b, Index brs, Index bcs, double* c) {
    if (m == 0 || n == 0)
        return;
    if (kdim == 0) {
        std::memset(c, 0, m * n * sizeof(double));
        return;
    }
    PackBuffer aBuffer, bBuffer;
    const Index ldc = Index(m);
    for (std::size_t j0 = 0; j0 < n; j0 += kNc) {
        const std::size_t nc = n - j0 < kNc ? n - j0 : kNc;
        const std::size_t ncPadded = roundUp(nc, kNr);
        for (std::size_t k0 = 0; k0 < kdim; k0 += kKc) {
            const std::size_t kc = kdim - k0 < kKc ? kdim - k0 : kKc;
            const bool first = k0 == 0;
            double* bp = bBuffer.get(ncPadded * kc * 2);
            pack<kNr, 2>(n, j0, ncPadded, k0, kc, b, bcs, brs, bp);
            for (std::size_t i0 = 0; i0 < m; i0 += kMc) {
                const std::size_t mc = m - i0 < kMc ? m - i0 : kMc;
                const std::size_t mcPadded = roundUp(mc, kMr);
                double* ap = aBuffer.get(mcPadded * kc);
                pack<kMr, 1>(m, i0, mcPadded, k0, kc, a, ars, acs, ap);
                for (std::size_t jr = 0; jr < nc; jr += kNr) {
                    const std::size_t nr = nc - jr < kNr ? nc - jr : kNr;
                    const double* bPanel = bp + jr * kc * 2;
                    for (std::size_t ir = 0; ir < mc; ir += kMr) {
                        const std::size_t mr = mc - ir < kMr ? mc - ir : kMr;
                        const double* aPanel = ap + ir * kc;
                        double* tile = c + Index(i0 + ir) + Index(j0 + jr) * ldc;
                        if (mr == kMr && nr == kNr)
                            microKernel(kc, aPanel, bPanel, tile, ldc, first);
                        else
                            edgeKernel(kc, aPanel, bPanel, tile, ldc, mr, nr, first);
                    }
                }
            }
        }
    }
}

void productInOrder(std::size_t m, std::size_t n, std::size_t kdim, const int* a, Index ars,
                    Index acs, const int* b, Index brs, Index bcs, int* c) {
    // Wrapping arithmetic in unsigned, where it is defined; the columns of C
    // are accumulated a column of A at a time, each element in order of k.
    for (std::size_t j = 0; j < n; ++j) {
        unsigned* cj = reinterpret_cast<unsigned*>(c) + j * m;
        for (std::size_t i = 0; i < m; ++i)
            cj[i] = 0u;
        for (std::size_t k = 0; k < kdim; ++k) {
            const unsigned bkj = unsigned(b[Index(k) * brs + Index(j) * bcs]);
            const int* ak = a + Index(k) * acs;
            for (std::size_t i = 0; i < m; ++i)
                cj[i] += unsigned(ak[Index(i) * ars]) * bkj;
        }
    }
}

} // namespace kernels
} // namespace karvo
