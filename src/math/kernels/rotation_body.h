// rotation_body.h - the body of rotation.h's kernel, compiled once per
// instruction-set path: the file that includes it defines KARVO_ROTATE_NS
// (the path's namespace) and KARVO_ROTATE_LANES (doubles per vector
// register) and is compiled with that path's flags.
#ifndef KARVO_ROTATE_NS
#error "define KARVO_ROTATE_NS and KARVO_ROTATE_LANES before including rotation_body.h"
#endif

#include "lanes.h"
#include "rotation.h"

namespace karvo {
namespace kernels {
namespace KARVO_ROTATE_NS {

namespace {

constexpr int kLanes = KARVO_ROTATE_LANES;
typedef double Lanes __attribute__((vector_size(8 * kLanes)));
// Registers of rows carried at once (fewer on a 32-bit target, which has 8
// vector registers).
constexpr int kRegs = sizeof(void*) < 8 ? 2 : 4;

inline Lanes load(const double* p) {
    return loadLanes<Lanes>(p);
}
inline void store(double* p, Lanes x) {
    storeLanes(p, x);
}

// R registers of rows from a, the carried column in registers: with
// several, the multiply and subtract each carried value waits on overlap
// with the others' work.
template <int R>
void rotateRows(double* a, std::ptrdiff_t lda, int count, const double* c, const double* s) {
    double* col = a;
    Lanes x[R];
    for (int r = 0; r < R; ++r)
        x[r] = load(col + r * kLanes);
    for (int k = 0; k < count; ++k) {
        const double ck = c[k], sk = s[k];
        double* next = col + lda;
        for (int r = 0; r < R; ++r) {
            const Lanes y = load(next + r * kLanes);
            store(col + r * kLanes, ck * x[r] + sk * y);
            x[r] = ck * y - sk * x[r];
        }
        col = next;
    }
    for (int r = 0; r < R; ++r)
        store(col + r * kLanes, x[r]);
}

} // namespace

void rotateColumns(int rows, double* a, std::ptrdiff_t lda, int count, const double* c,
                   const double* s) {
    if (count <= 0)
        return;
    int i = 0;
    for (; i + kRegs * kLanes <= rows; i += kRegs * kLanes)
        rotateRows<kRegs>(a + i, lda, count, c, s);
    for (; i + kLanes <= rows; i += kLanes)
        rotateRows<1>(a + i, lda, count, c, s);
    for (; i < rows; ++i) {
        double* col = a + i;
        double x = *col;
        for (int k = 0; k < count; ++k) {
            double* next = col + lda;
            const double y = *next;
            *col = c[k] * x + s[k] * y;
            x = c[k] * y - s[k] * x;
            col = next;
        }
        *col = x;
    }
}

} // namespace KARVO_ROTATE_NS
} // namespace kernels
} // namespace karvo
