// lanes.h - loads and stores of the vector registers the fast kernels compute
// with (GCC vector types of doubles), at any alignment.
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

} // namespace kernels
} // namespace karvo

#endif // KARVO_SRC_MATH_KERNELS_LANES_H
