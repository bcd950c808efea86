// T3dDblPoint.h - an affine point of three doubles.
#ifndef KARVO_GEOMETRY_T3DDBLPOINT_H
#define KARVO_GEOMETRY_T3DDBLPOINT_H

#include "karvo/export.h"
#include "karvo/geometry/T4dDblMatrix.h"
#include "karvo/geometry/T4dDblVector.h"

/// An affine point (x, y, z).
///
/// A matrix transforms it in the affine row form: the point is a row on the
/// left with an implicit weight of 1, so x' = x·M(0,0) + y·M(1,0) + z·M(2,0)
/// + M(3,0) and likewise for y' and z'. Column 3 is not read and nothing is
/// divided by a weight. A plain value copied memberwise; the default is the
/// origin. No operation reports an error.
class KARVO_API T3dDblPoint {
  public:
    double x;
    double y;
    double z;

    /// The origin (0, 0, 0).
    static const T3dDblPoint origin;

    /// Starts as (0, 0, 0).
    constexpr T3dDblPoint();
    constexpr T3dDblPoint(double x, double y, double z);
    /// Copies x, y, z of a vector.
    T3dDblPoint(const T4dDblVector& v);

    /// Copies x, y, z of a vector; returns this.
    T3dDblPoint& operator=(const T4dDblVector& v);

    /// Exact comparison of the three components.
    bool operator==(const T3dDblPoint& p) const;
    bool operator!=(const T3dDblPoint& p) const;

    /// The point this · m (affine row form).
    T3dDblPoint operator*(const T4dDblMatrix& m) const;
    /// this = this · m (affine row form); returns this.
    T3dDblPoint& postmultBy(const T4dDblMatrix& m);
    /// this = p · m (affine row form); p may be this. Returns this.
    T3dDblPoint& setToProduct(const T3dDblPoint& p, const T4dDblMatrix& m);

    /// The vector this - p.
    T4dDblVector operator-(const T3dDblPoint& p) const;
    /// The point this + v.
    T3dDblPoint operator+(const T4dDblVector& v) const;
    /// The point this - v.
    T3dDblPoint operator-(const T4dDblVector& v) const;

    /// The squared distance to p.
    double distance2To(const T3dDblPoint& p) const;
    /// 1 when the squared distance to p is <= tol² (a distance of exactly tol
    /// passes), else 0.
    int equivalent(const T3dDblPoint& p, double tol) const;
};

// ---------------------------------------------------------------------------
// Implementation

constexpr T3dDblPoint::T3dDblPoint() : x(0.0), y(0.0), z(0.0) {}
constexpr T3dDblPoint::T3dDblPoint(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
inline T3dDblPoint::T3dDblPoint(const T4dDblVector& v) : x(v.x), y(v.y), z(v.z) {}

inline T4dDblVector::T4dDblVector(const T3dDblPoint& p) : x(p.x), y(p.y), z(p.z) {}

inline T3dDblPoint& T3dDblPoint::operator=(const T4dDblVector& v) {
    x = v.x;
    y = v.y;
    z = v.z;
    return *this;
}

inline bool T3dDblPoint::operator==(const T3dDblPoint& p) const {
    return x == p.x && y == p.y && z == p.z;
}

inline bool T3dDblPoint::operator!=(const T3dDblPoint& p) const {
    return !(*this == p);
}

inline T3dDblPoint& T3dDblPoint::setToProduct(const T3dDblPoint& p, const T4dDblMatrix& m) {
    // Formed in a local first so that p may be this.
    double r[3] = {p.x, p.y, p.z};
    karvo::detail::rowProduct<3, 3, true>(r, m, r);
    x = r[0];
    y = r[1];
    z = r[2];
    return *this;
}

inline T3dDblPoint T3dDblPoint::operator*(const T4dDblMatrix& m) const {
    T3dDblPoint r;
    return r.setToProduct(*this, m);
}

inline T3dDblPoint& T3dDblPoint::postmultBy(const T4dDblMatrix& m) {
    return setToProduct(*this, m);
}

inline T4dDblVector T3dDblPoint::operator-(const T3dDblPoint& p) const {
    return T4dDblVector(x - p.x, y - p.y, z - p.z);
}

inline T3dDblPoint T3dDblPoint::operator+(const T4dDblVector& v) const {
    return T3dDblPoint(x + v.x, y + v.y, z + v.z);
}

inline T3dDblPoint T3dDblPoint::operator-(const T4dDblVector& v) const {
    return T3dDblPoint(x - v.x, y - v.y, z - v.z);
}

inline double T3dDblPoint::distance2To(const T3dDblPoint& p) const {
    return (*this - p).norm();
}

inline int T3dDblPoint::equivalent(const T3dDblPoint& p, double tol) const {
    return distance2To(p) <= tol * tol ? 1 : 0;
}

#endif // KARVO_GEOMETRY_T3DDBLPOINT_H
