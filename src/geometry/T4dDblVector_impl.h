// T4dDblVector_impl.h - vector helpers shared by the geometry sources.
#ifndef KARVO_SRC_GEOMETRY_T4DDBLVECTOR_IMPL_H
#define KARVO_SRC_GEOMETRY_T4DDBLVECTOR_IMPL_H

#include "karvo/geometry/T4dDblVector.h"

namespace karvo {
namespace detail {

/// A vector perpendicular to v, in the plane of v's dominant axis d and the
/// next axis e = d + 1 (cyclically): (v[d], v[e]) turned a quarter, the third
/// component 0. Not normalised; as long as v itself, and zero only for the
/// zero vector.
inline T4dDblVector perpendicularTo(const T4dDblVector& v) {
    const unsigned d = v.dominantAxis();
    const unsigned e = (d + 1) % 3;
    T4dDblVector p;
    p[d] = -v[e];
    p[e] = v[d];
    p[(d + 2) % 3] = 0.0;
    return p;
}

} // namespace detail
} // namespace karvo

#endif // KARVO_SRC_GEOMETRY_T4DDBLVECTOR_IMPL_H
