// lanes.h - loads, stores and transposes of the vector registers the fast
// kernels compute with (GCC vector types of doubles), at any alignment.
#ifndef KARVO_SRC_MATH_KERNELS_LANES_H
#define KARVO_SRC_MATH_KERNELS_LANES_H

#include <cstring>

namespace karvo {
namespace kernels {

template <class Lanes>
inline Lanes loadLanes(const double* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class Lanes>
inline void storeLanes(double* p, Lanes v) {
    std::memcpy(p, &v, sizeof v);
}

// Rows r of the result hold element r of every input: a transpose of the
// square block of registers x[0 .. lanes - 1], by interleaving at distances
// 1, 2, 4.
template <class Lanes>
inline void transposeLanes(Lanes* x) {
    constexpr int kLanes = sizeof(Lanes) / sizeof(double);
    static_assert(kLanes == 2 || kLanes == 4 || kLanes == 8, "2, 4 or 8 lanes");
    if constexpr (kLanes == 2) {
        const Lanes a = __builtin_shufflevector(x[0], x[1], 0, 2);
        x[1] = __builtin_shufflevector(x[0], x[1], 1, 3);
        x[0] = a;
    } else if constexpr (kLanes == 4) {
        Lanes a[4];
        for (int k = 0; k < 4; k += 2) {
            a[k] = __builtin_shufflevector(x[k], x[k + 1], 0, 4, 2, 6);
            a[k + 1] = __builtin_shufflevector(x[k], x[k + 1], 1, 5, 3, 7);
        }
        for (int k = 0; k < 2; ++k) {
            x[k] = __builtin_shufflevector(a[k], a[k + 2], 0, 1, 4, 5);
            x[k + 2] = __builtin_shufflevector(a[k], a[k + 2], 2, 3, 6, 7);
        }
    } else {
        Lanes a[8], b[8];
        for (int k = 0; k < 8; k += 2) {
            a[k] = __builtin_shufflevector(x[k], x[k + 1], 0, 8, 2, 10, 4, 12, 6, 14);
            a[k + 1] = __builtin_shufflevector(x[k], x[k + 1], 1, 9, 3, 11, 5, 13, 7, 15);
        }
        for (int h = 0; h < 4; ++h) {
            const int k = h + (h & 2); // 0, 1, 4, 5
            b[k] = __builtin_shufflevector(a[k], a[k + 2], 0, 1, 8, 9, 4, 5, 12, 13);
            b[k + 2] = __builtin_shufflevector(a[k], a[k + 2], 2, 3, 10, 11, 6, 7, 14, 15);
        }
        for (int k = 0; k < 4; ++k) {
            x[k] = __builtin_shufflevector(b[k], b[k + 4], 0, 1, 2, 3, 8, 9, 10, 11);
            x[k + 4] = __builtin_shufflevector(b[k], b[k + 4], 4, 5, 6, 7, 12, 13, 14, 15);
        }
    }
}

} // namespace kernels
} // namespace karvo

#endif // KARVO_SRC_MATH_KERNELS_LANES_H
