// T4dDblVector.cpp - the zero vector and the shortest rotation between two
// directions.
#include "karvo/geometry/T4dDblVector.h"

#include <cmath>

#include "karvo/geometry/T3dDblPoint.h"
#include "karvo/geometry/T4dDblPoint.h"
#include "karvo/geometry/Tquaternion.h"

#include "T4dDblVector_impl.h"

const T4dDblVector T4dDblVector::identity;

TunitQuaternion T4dDblVector::rotateTo(const T4dDblVector& v) const {
    TunitQuaternion result;
    const double p = length() * v.length();
    if (std::fabs(p) < karvo::k_geomZero)
        return result;
    // The cosine is clamped because rounding can carry it past +-1, where
    // acos has no value.
    double c = dotProduct(v) / p;
    if (c <= -1.0)
        c = -1.0;
    else if (c > 1.0)
        c = 1.0;
    const double angle = std::acos(c);

    T4dDblVector axis;
    if (std::fabs(angle - karvo::k_pi) < karvo::k_geomZero) {
        // Opposite directions: the cross product vanishes, so any axis
        // perpendicular to this vector will do.
        axis = karvo::detail::perpendicularTo(*this);
    } else {
        // Not normalised here; setToPivotAxis normalises it and answers a
        // vanishing one (equal directions) with the identity.
        axis.setToCrossProduct(*this, v);
    }
    return result.setToPivotAxis(angle, axis);
}
