// T4dDblPoint.h - a point of four doubles whose fourth is a weight.
#ifndef KARVO_GEOMETRY_T4DDBLPOINT_H
#define KARVO_GEOMETRY_T4DDBLPOINT_H

#include <cmath>

#include "karvo/export.h"
#include "karvo/geometry/T4dDblMatrix.h"
#include "karvo/geometry/T4dDblVector.h"

/// A point (x, y, z, w) whose fourth component is a weight.
///
/// The four numbers have three readings, and no flag records which one a
/// point is in: cartesian (w = 1, x, y, z the coordinates), homogeneous (x, y,
/// z already multiplied by w, the cartesian point is (x/w, y/w, z/w)) and
/// rational (x, y, z cartesian, w a separate weight). The conversions move
/// between them; each returns the point untouched, bit for bit, when w is
/// exactly 1, and none tests for w = 0 (such a point gets non-finite
/// coordinates). Sum, difference and distance first bring both points to
/// cartesian form; equivalent(), the comparisons and the matrix products work
/// on the raw four components and never divide by the weight.
///
/// A plain value copied memberwise; the default is (0, 0, 0, 1). No operation
/// reports an error.
class KARVO_API T4dDblPoint {
  public:
    double x;
    double y;
    double z;
    double w;

    /// The origin (0, 0, 0, 1).
    static const T4dDblPoint origin;

    /// Starts as (0, 0, 0, 1).
    constexpr T4dDblPoint();
    constexpr T4dDblPoint(double x, double y, double z, double w);

    /// Sets all four components; returns this.
    T4dDblPoint& set(double x, double y, double z, double w);
    /// Pointer to the four doubles x, y, z, w.
    double* array();
    const double* array() const;
    /// Component i: 0 x, 1 y, 2 z, any other value w.
    double& operator()(short i);

    /// Homogeneous to cartesian: (x/w, y/w, z/w, 1), through f = 1/w.
    T4dDblPoint cartesian() const;
    T4dDblPoint& cartesianizeIt();
    /// Homogeneous to rational: (x/w, y/w, z/w, w), through f = 1/w.
    T4dDblPoint rational() const;
    T4dDblPoint& rationalizeIt();
    /// Rational to homogeneous: (x·w, y·w, z·w, w).
    T4dDblPoint homogenous() const;
    T4dDblPoint& homogenizeIt();

    /// this = m · this, the full four-by-four column product; returns this.
    T4dDblPoint& premultBy(const T4dDblMatrix& m);
    /// this = this · m, the full four-by-four row product; returns this.
    T4dDblPoint& postmultBy(const T4dDblMatrix& m);
    /// this = m · p (column); p may be this. Returns this.
    T4dDblPoint& setToProduct(const T4dDblMatrix& m, const T4dDblPoint& p);
    /// this = p · m (row); p may be this. Returns this.
    T4dDblPoint& setToProduct(const T4dDblPoint& p, const T4dDblMatrix& m);
    /// The point this · m (row), keeping the weight the product gives.
    T4dDblPoint operator*(const T4dDblMatrix& m) const;

    /// The vector cartesian(this) - cartesian(p).
    T4dDblVector operator-(const T4dDblPoint& p) const;
    /// The point cartesian(this) + v, with w = 1.
    T4dDblPoint operator+(const T4dDblVector& v) const;
    /// The point cartesian(this) - v, with w = 1.
    T4dDblPoint operator-(const T4dDblVector& v) const;
    /// The cartesian distance to p.
    double distanceTo(const T4dDblPoint& p) const;

    /// 1 when sqrt(dx² + dy² + dz² + dw²) of the raw components is <= tol,
    /// else 0; nothing is converted to cartesian first.
    int equivalent(const T4dDblPoint& p, double tol) const;
    /// Exact comparison of all four components.
    bool operator==(const T4dDblPoint& p) const;
    bool operator!=(const T4dDblPoint& p) const;
};

// ---------------------------------------------------------------------------
// Implementation

constexpr T4dDblPoint::T4dDblPoint() : x(0.0), y(0.0), z(0.0), w(1.0) {}
constexpr T4dDblPoint::T4dDblPoint(double xx, double yy, double zz, double ww)
    : x(xx), y(yy), z(zz), w(ww) {}

inline T4dDblVector::T4dDblVector(const T4dDblPoint& p) : x(p.x), y(p.y), z(p.z) {}

inline T4dDblPoint& T4dDblPoint::set(double xx, double yy, double zz, double ww) {
    x = xx;
    y = yy;
    z = zz;
    w = ww;
    return *this;
}

inline double* T4dDblPoint::array() {
    return &x;
}
inline const double* T4dDblPoint::array() const {
    return &x;
}

inline double& T4dDblPoint::operator()(short i) {
    return i == 0 ? x : i == 1 ? y : i == 2 ? z : w;
}

inline T4dDblPoint& T4dDblPoint::cartesianizeIt() {
    if (w == 1.0)
        return *this;
    const double f = 1.0 / w;
    return set(x * f, y * f, z * f, 1.0);
}

inline T4dDblPoint& T4dDblPoint::rationalizeIt() {
    if (w == 1.0)
        return *this;
    const double f = 1.0 / w;
    return set(x * f, y * f, z * f, w);
}

inline T4dDblPoint& T4dDblPoint::homogenizeIt() {
    if (w == 1.0)
        return *this;
    return set(x * w, y * w, z * w, w);
}

inline T4dDblPoint T4dDblPoint::cartesian() const {
    return T4dDblPoint(*this).cartesianizeIt();
}
inline T4dDblPoint T4dDblPoint::rational() const {
    return T4dDblPoint(*this).rationalizeIt();
}
inline T4dDblPoint T4dDblPoint::homogenous() const {
    return T4dDblPoint(*this).homogenizeIt();
}

inline T4dDblPoint& T4dDblPoint::setToProduct(const T4dDblMatrix& m, const T4dDblPoint& p) {
    double r[4] = {p.x, p.y, p.z, p.w};
    karvo::detail::columnProduct<4>(m, r, r);
    return set(r[0], r[1], r[2], r[3]);
}

inline T4dDblPoint& T4dDblPoint::setToProduct(const T4dDblPoint& p, const T4dDblMatrix& m) {
    double r[4] = {p.x, p.y, p.z, p.w};
    karvo::detail::rowProduct<4, 4, false>(r, m, r);
    return set(r[0], r[1], r[2], r[3]);
}

inline T4dDblPoint& T4dDblPoint::premultBy(const T4dDblMatrix& m) {
    return setToProduct(m, *this);
}
inline T4dDblPoint& T4dDblPoint::postmultBy(const T4dDblMatrix& m) {
    return setToProduct(*this, m);
}

inline T4dDblPoint T4dDblPoint::operator*(const T4dDblMatrix& m) const {
    T4dDblPoint r;
    return r.setToProduct(*this, m);
}

inline T4dDblVector T4dDblPoint::operator-(const T4dDblPoint& p) const {
    const T4dDblPoint a = cartesian(), b = p.cartesian();
    return T4dDblVector(a.x - b.x, a.y - b.y, a.z - b.z);
}

inline T4dDblPoint T4dDblPoint::operator+(const T4dDblVector& v) const {
    const T4dDblPoint a = cartesian();
    return T4dDblPoint(a.x + v.x, a.y + v.y, a.z + v.z, 1.0);
}

inline T4dDblPoint T4dDblPoint::operator-(const T4dDblVector& v) const {
    const T4dDblPoint a = cartesian();
    return T4dDblPoint(a.x - v.x, a.y - v.y, a.z - v.z, 1.0);
}

inline double T4dDblPoint::distanceTo(const T4dDblPoint& p) const {
    return (*this - p).length();
}

inline int T4dDblPoint::equivalent(const T4dDblPoint& p, double tol) const {
    const double dx = x - p.x, dy = y - p.y, dz = z - p.z, dw = w - p.w;
    return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw) <= tol ? 1 : 0;
}

inline bool T4dDblPoint::operator==(const T4dDblPoint& p) const {
    return x == p.x && y == p.y && z == p.z && w == p.w;
}

inline bool T4dDblPoint::operator!=(const T4dDblPoint& p) const {
    return !(*this == p);
}

#endif // KARVO_GEOMETRY_T4DDBLPOINT_H
