// Tplane.cpp - the plane's destructor and its ray intersection.
#include "karvo/geometry/Tplane.h"

#include <cmath>

Tplane::~Tplane() = default;

int Tplane::intersection(T4dDblPoint p, T4dDblVector dir, T4dDblPoint& hit) const {
    const T4dDblVector& n = fNormal;
    const double den = dir.x * n.x + dir.y * n.y + dir.z * n.z;
    // A fixed threshold, not the stored tolerance: the stored value is the
    // caller's and may be anything, the parallel test must not be.
    if (std::fabs(den) < karvo::k_geomZero)
        return k_parallel;
    const double t = -(p.x * n.x + fD + p.y * n.y + p.z * n.z) / den;
    hit = p + dir * t;
    return t >= 0.0 ? k_ahead : k_behind;
}
