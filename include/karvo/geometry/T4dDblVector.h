// T4dDblVector.h - a direction or displacement of three doubles.
#ifndef KARVO_GEOMETRY_T4DDBLVECTOR_H
#define KARVO_GEOMETRY_T4DDBLVECTOR_H

#include <cmath>

#include "karvo/export.h"
#include "karvo/geometry/T4dDblMatrix.h"
#include "karvo/geometry/Tangle.h"
#include "karvo/geometry/Taxis.h"
#include "karvo/geometry/geom_constants.h"

class T3dDblPoint;
class T4dDblPoint;
class TunitQuaternion;

/// A direction or displacement (x, y, z). Despite its name it has no fourth
/// component: a matrix transforms it by its upper-left three-by-three block
/// only, so a translation never moves it.
///
/// A plain value copied memberwise; the default is (0, 0, 0). Operations
/// ending in `It` change the vector and return it; the others leave it as it
/// is. No operation reports an error. Every product, including setToProduct
/// and setToCrossProduct, forms its result before storing it, so the target
/// may also be an operand.
class KARVO_API T4dDblVector {
  public:
    double x;
    double y;
    double z;

    /// The zero vector (0, 0, 0).
    static const T4dDblVector identity;

    /// Starts as (0, 0, 0).
    constexpr T4dDblVector();
    constexpr T4dDblVector(double x, double y, double z);
    /// Copies x, y, z of a point; the weight is ignored, nothing is divided.
    /// Defined in T4dDblPoint.h.
    inline T4dDblVector(const T4dDblPoint& p);
    /// Copies x, y, z of a point. Defined in T3dDblPoint.h.
    inline T4dDblVector(const T3dDblPoint& p);

    /// Sets the three components; returns this.
    T4dDblVector& set(double x, double y, double z);
    /// Pointer to the three doubles x, y, z.
    double* array();
    const double* array() const;
    /// Component i: 0 x, 1 y, any other value z.
    double& operator[](unsigned i);
    double operator[](unsigned i) const;
    /// Component i: 0 x, 1 y, any other value z.
    double& operator()(short i);

    /// Takes the translation row of m: (m(3,0), m(3,1), m(3,2)). Returns this.
    T4dDblVector& operator=(const T4dDblMatrix& m);
    /// The translation matrix: identity with row 3 = (x, y, z, 1).
    operator T4dDblMatrix() const;

    /// x² + y² + z², the squared length.
    double norm() const;
    /// sqrt(x² + y² + z²).
    double length() const;
    double dotProduct(const T4dDblVector& v) const;
    /// this × v.
    T4dDblVector crossProduct(const T4dDblVector& v) const;
    /// this × v.
    T4dDblVector operator^(const T4dDblVector& v) const;
    /// this = a × b; returns this.
    T4dDblVector& setToCrossProduct(const T4dDblVector& a, const T4dDblVector& b);

    /// this = m · this over the upper-left block (column form); returns this.
    T4dDblVector& premultBy(const T4dDblMatrix& m);
    /// this = this · m over the upper-left block (row form); returns this.
    T4dDblVector& postmultBy(const T4dDblMatrix& m);
    /// this = m · v (column form); returns this.
    T4dDblVector& setToProduct(const T4dDblMatrix& m, const T4dDblVector& v);
    /// this = v · m (row form); returns this.
    T4dDblVector& setToProduct(const T4dDblVector& v, const T4dDblMatrix& m);
    /// this · m (row form).
    T4dDblVector operator*(const T4dDblMatrix& m) const;

    T4dDblVector& operator+=(const T4dDblVector& v);
    T4dDblVector operator+(const T4dDblVector& v) const;
    T4dDblVector operator-(const T4dDblVector& v) const;
    /// (-x, -y, -z).
    T4dDblVector operator-() const;
    /// (-x, -y, -z).
    T4dDblVector inverse() const;
    /// Negates in place; returns this.
    T4dDblVector& invertIt();
    /// (s·x, s·y, s·z).
    T4dDblVector operator*(double s) const;
    /// Scales in place; returns this.
    T4dDblVector& operator*=(double s);

    /// The unit vector of this direction; a vector of length <= 1e-9 is
    /// returned as it is.
    T4dDblVector getNormal() const;
    /// Makes the vector unit by multiplying by 1 / length; a vector of length
    /// <= 1e-9 is left exactly as it is. Returns this.
    T4dDblVector& normalizeIt();
    /// As normalizeIt() with a length the caller already knows in place of the
    /// computed one (nothing happens when len <= 1e-9). Returns this.
    T4dDblVector& normalizeIt(double len);

    /// 1 when |length - 1| < tol (strict), else 0.
    int unitLength(double tol) const;
    /// 1 when length(this - v) < tol (strict: a distance of exactly tol fails),
    /// else 0.
    int equivalent(const T4dDblVector& v, double tol) const;
    /// 1 when the unit vectors of this and v are equivalent within tol, or
    /// opposite within tol, else 0. Vectors of length <= 1e-9 take part
    /// unnormalised.
    int parallel(const T4dDblVector& v, double tol) const;
    /// Exact comparison of the three components.
    bool operator==(const T4dDblVector& v) const;
    bool operator!=(const T4dDblVector& v) const;

    /// The axis of the largest magnitude; a tie between x and y goes to y, a
    /// tie with z goes to z, and the zero vector gives z.
    Taxis dominantAxis() const;

    /// Rotates in place about the x axis by the angle (right-handed: y turns
    /// towards z); the angle caches its cosine and sine. Returns this.
    T4dDblVector& rotateItX(Tangle& a);
    /// Rotates in place about the y axis (z turns towards x); returns this.
    T4dDblVector& rotateItY(Tangle& a);
    /// Rotates in place about the z axis (x turns towards y); returns this.
    T4dDblVector& rotateItZ(Tangle& a);

    /// The shortest rotation that turns this direction onto v's. The identity
    /// when the product of the two lengths is below 1e-9, and when the
    /// directions agree; because the axis is the unnormalised cross product,
    /// unit vectors less than about 3.2e-5 radians apart also give the
    /// identity (the cut-off moves with the lengths). For opposite directions
    /// the axis is perpendicular to this vector, in the plane of its dominant
    /// axis and the next one.
    TunitQuaternion rotateTo(const T4dDblVector& v) const;
};

/// m · v (column form, upper-left block).
T4dDblVector operator*(const T4dDblMatrix& m, const T4dDblVector& v);
/// (s·v.x, s·v.y, s·v.z).
T4dDblVector operator*(double s, const T4dDblVector& v);

// ---------------------------------------------------------------------------
// Implementation

constexpr T4dDblVector::T4dDblVector() : x(0.0), y(0.0), z(0.0) {}
constexpr T4dDblVector::T4dDblVector(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

inline T4dDblVector& T4dDblVector::set(double xx, double yy, double zz) {
    x = xx;
    y = yy;
    z = zz;
    return *this;
}

inline double* T4dDblVector::array() {
    return &x;
}
inline const double* T4dDblVector::array() const {
    return &x;
}

inline double& T4dDblVector::operator[](unsigned i) {
    return i == 0 ? x : i == 1 ? y : z;
}
inline double T4dDblVector::operator[](unsigned i) const {
    return i == 0 ? x : i == 1 ? y : z;
}
inline double& T4dDblVector::operator()(short i) {
    return i == 0 ? x : i == 1 ? y : z;
}

inline T4dDblVector& T4dDblVector::operator=(const T4dDblMatrix& m) {
    return set(m[3][0], m[3][1], m[3][2]);
}

inline T4dDblVector::operator T4dDblMatrix() const {
    T4dDblMatrix m;
    m[3][0] = x;
    m[3][1] = y;
    m[3][2] = z;
    return m;
}

inline double T4dDblVector::norm() const {
    return x * x + y * y + z * z;
}
inline double T4dDblVector::length() const {
    return std::sqrt(x * x + y * y + z * z);
}

inline double T4dDblVector::dotProduct(const T4dDblVector& v) const {
    return x * v.x + y * v.y + z * v.z;
}

inline T4dDblVector& T4dDblVector::setToCrossProduct(const T4dDblVector& a, const T4dDblVector& b) {
    return set(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

inline T4dDblVector T4dDblVector::crossProduct(const T4dDblVector& v) const {
    T4dDblVector r;
    return r.setToCrossProduct(*this, v);
}

inline T4dDblVector T4dDblVector::operator^(const T4dDblVector& v) const {
    return crossProduct(v);
}

inline T4dDblVector& T4dDblVector::setToProduct(const T4dDblMatrix& m, const T4dDblVector& v) {
    double r[3] = {v.x, v.y, v.z};
    karvo::detail::columnProduct<3>(m, r, r);
    return set(r[0], r[1], r[2]);
}

inline T4dDblVector& T4dDblVector::setToProduct(const T4dDblVector& v, const T4dDblMatrix& m) {
    double r[3] = {v.x, v.y, v.z};
    karvo::detail::rowProduct<3, 3, false>(r, m, r);
    return set(r[0], r[1], r[2]);
}

inline T4dDblVector& T4dDblVector::premultBy(const T4dDblMatrix& m) {
    return setToProduct(m, *this);
}
inline T4dDblVector& T4dDblVector::postmultBy(const T4dDblMatrix& m) {
    return setToProduct(*this, m);
}

inline T4dDblVector T4dDblVector::operator*(const T4dDblMatrix& m) const {
    T4dDblVector r;
    return r.setToProduct(*this, m);
}

inline T4dDblVector operator*(const T4dDblMatrix& m, const T4dDblVector& v) {
    T4dDblVector r;
    return r.setToProduct(m, v);
}

inline T4dDblVector& T4dDblVector::operator+=(const T4dDblVector& v) {
    return set(x + v.x, y + v.y, z + v.z);
}

inline T4dDblVector T4dDblVector::operator+(const T4dDblVector& v) const {
    return T4dDblVector(x + v.x, y + v.y, z + v.z);
}

inline T4dDblVector T4dDblVector::operator-(const T4dDblVector& v) const {
    return T4dDblVector(x - v.x, y - v.y, z - v.z);
}

inline T4dDblVector T4dDblVector::operator-() const {
    return T4dDblVector(-x, -y, -z);
}
inline T4dDblVector T4dDblVector::inverse() const {
    return -*this;
}
inline T4dDblVector& T4dDblVector::invertIt() {
    return set(-x, -y, -z);
}

inline T4dDblVector T4dDblVector::operator*(double s) const {
    return T4dDblVector(s * x, s * y, s * z);
}

inline T4dDblVector operator*(double s, const T4dDblVector& v) {
    return v * s;
}

inline T4dDblVector& T4dDblVector::operator*=(double s) {
    return set(s * x, s * y, s * z);
}

inline T4dDblVector& T4dDblVector::normalizeIt(double len) {
    if (len <= karvo::k_geomZero)
        return *this;
    const double f = 1.0 / len;
    return set(x * f, y * f, z * f);
}

inline T4dDblVector& T4dDblVector::normalizeIt() {
    return normalizeIt(length());
}

inline T4dDblVector T4dDblVector::getNormal() const {
    T4dDblVector r(*this);
    return r.normalizeIt();
}

inline int T4dDblVector::unitLength(double tol) const {
    return std::fabs(length() - 1.0) < tol ? 1 : 0;
}

inline int T4dDblVector::equivalent(const T4dDblVector& v, double tol) const {
    return (*this - v).length() < tol ? 1 : 0;
}

inline int T4dDblVector::parallel(const T4dDblVector& v, double tol) const {
    const T4dDblVector a = getNormal();
    const T4dDblVector b = v.getNormal();
    return (a.equivalent(b, tol) || a.equivalent(-b, tol)) ? 1 : 0;
}

inline bool T4dDblVector::operator==(const T4dDblVector& v) const {
    return x == v.x && y == v.y && z == v.z;
}

inline bool T4dDblVector::operator!=(const T4dDblVector& v) const {
    return !(*this == v);
}

inline Taxis T4dDblVector::dominantAxis() const {
    const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    if (ay < ax)
        return az < ax ? kXAxis : kZAxis;
    return az < ay ? kYAxis : kZAxis;
}

inline T4dDblVector& T4dDblVector::rotateItX(Tangle& a) {
    double c, s;
    a.getCosSin(c, s);
    return set(x, c * y - s * z, s * y + c * z);
}

inline T4dDblVector& T4dDblVector::rotateItY(Tangle& a) {
    double c, s;
    a.getCosSin(c, s);
    return set(c * x + s * z, y, c * z - s * x);
}

inline T4dDblVector& T4dDblVector::rotateItZ(Tangle& a) {
    double c, s;
    a.getCosSin(c, s);
    return set(c * x - s * y, c * y + s * x, z);
}

#endif // KARVO_GEOMETRY_T4DDBLVECTOR_H
