// Tquaternion.h - quaternions, and unit quaternions used as rotations.
#ifndef KARVO_GEOMETRY_TQUATERNION_H
#define KARVO_GEOMETRY_TQUATERNION_H

#include <cmath>

#include "karvo/export.h"
#include "karvo/geometry/T4dDblMatrix.h"
#include "karvo/geometry/T4dDblVector.h"
#include "karvo/geometry/geom_constants.h"

class TunitQuaternion;

/// A quaternion w + x·i + y·j + z·k, stored scalar first, with the algebra
/// needed for rotations.
///
/// The rotation matrix of a quaternion is meant for row vectors (p' = p · M)
/// and equals T4dDblMatrix::setToAxisRotate for the same axis and angle. In a
/// product a · b of rotations, b turns a point first and a second: the matrix
/// of a · b is the matrix of b times the matrix of a.
///
/// A plain value copied memberwise; the components are public. No operation
/// reports an error.
class KARVO_API Tquaternion {
  public:
    double w; ///< scalar part
    double x; ///< vector part, i
    double y; ///< vector part, j
    double z; ///< vector part, k

    /// The identity rotation (1, 0, 0, 0), constant-initialised.
    static const TunitQuaternion identity;

    /// Starts as (1, 0, 0, 0), the identity rotation.
    constexpr Tquaternion();
    /// Starts as (w, x, y, z) as given.
    constexpr Tquaternion(double w, double x, double y, double z);

    /// this = the quaternion of the rotation in m's upper-left three-by-three
    /// block, which must hold a pure rotation in the row-vector layout. The
    /// result is not normalised. Returns this.
    Tquaternion& operator=(const T4dDblMatrix& m);
    /// The rotation matrix, with the quaternion divided by its squared norm so
    /// that a non-unit quaternion still gives a pure rotation; the zero
    /// quaternion gives non-finite elements.
    operator T4dDblMatrix() const;
    /// Writes the rotation matrix of the conversion operator into all sixteen
    /// elements of m (row 3 and column 3 as in the identity).
    void convertToMatrix(T4dDblMatrix& m) const;

    /// A unit copy, by normalizeIt().
    TunitQuaternion normalize() const;
    /// Divides by the length through its reciprocal; a quaternion of length
    /// <= 1e-9 becomes the identity (1, 0, 0, 0). Returns this.
    Tquaternion& normalizeIt();

    /// (w, -x, -y, -z).
    Tquaternion conjugate() const;
    Tquaternion& conjugateIt();
    /// The conjugate divided by the squared norm; the zero quaternion gives
    /// non-finite components.
    Tquaternion inverse() const;
    Tquaternion& invertIt();

    /// The exponential of the vector part; the scalar part is ignored:
    /// (cos t, f·x, f·y, f·z) with t the length of (x, y, z) and f = sin(t)/t,
    /// or f = 1 when t <= 1e-9.
    Tquaternion exp() const;

    Tquaternion operator+(const Tquaternion& q) const;
    Tquaternion operator-(const Tquaternion& q) const;
    /// The Hamilton product this · q.
    Tquaternion operator*(const Tquaternion& q) const;
    /// Multiplies all four components by s; returns this.
    Tquaternion& scaleIt(double s);
    /// All four components negated.
    Tquaternion operator-() const;
    Tquaternion& negateIt();

    /// 1 when the four-dimensional distance to q is <= tol (a negative tol
    /// counts as 0), else 0. q and -q, the same rotation, are not equivalent
    /// unless both are near zero.
    int equivalent(const Tquaternion& q, double tol) const;
    /// Exact comparison of w, x, y, z.
    bool operator==(const Tquaternion& q) const;
    bool operator!=(const Tquaternion& q) const;

    /// The axis-angle form of a unit quaternion: angle = 2·acos(w) in [0, 2π],
    /// axis = (x, y, z) / sin(angle / 2). When the angle is at most 1e-9 it is
    /// set to 0 and axis is left untouched. A scalar part that drifted just
    /// outside [-1, 1] is read as -1 or 1.
    void getPivotAxis(double& angle, T4dDblVector& axis) const;
    /// this = the rotation by angle (radians) about axis, which need not be
    /// unit. An axis of squared length <= 1e-9 gives the identity whatever the
    /// angle. Returns this.
    Tquaternion& setToPivotAxis(double angle, const T4dDblVector& axis);

  protected:
    /// Component i: 0 w, 1 x, 2 y, any other value z.
    double& operator()(int i);
};

/// A quaternion used as a rotation, marked as unit by the operations that made
/// it (normalisation, axis-angle construction, conversion from a rotation
/// matrix). Nothing enforces the unit length; the operations below rely on it.
/// Adds no data to Tquaternion and is copied memberwise.
class KARVO_API TunitQuaternion : public Tquaternion {
  public:
    /// Starts as the identity (1, 0, 0, 0).
    constexpr TunitQuaternion() = default;

    /// Normalises again to remove drift; returns this.
    TunitQuaternion& normalizeIt();
    /// Normalises again to remove drift; returns this.
    TunitQuaternion& renormalizeIt();

    /// (w, -x, -y, -z), the inverse rotation.
    TunitQuaternion conjugate() const;
    TunitQuaternion& conjugateIt();
    /// The conjugate (no division by the norm).
    TunitQuaternion inverse() const;
    TunitQuaternion& invertIt();

    /// The logarithm (0, f·x, f·y, f·z) with s the length of (x, y, z) and
    /// f = atan2(s, w) / s, or f = 0 when s is 0; exp() of it gives this back.
    Tquaternion log() const;

    /// The Hamilton product this · q, as a general quaternion.
    Tquaternion operator*(const Tquaternion& q) const;
    /// The Hamilton product this · q, not renormalised.
    TunitQuaternion operator*(const TunitQuaternion& q) const;
    /// All four components negated: the same rotation.
    TunitQuaternion operator-() const;
    TunitQuaternion& negateIt();

    /// As Tquaternion::operator=(const T4dDblMatrix&); returns this.
    TunitQuaternion& operator=(const T4dDblMatrix& m);
    /// As Tquaternion::setToPivotAxis; returns this.
    TunitQuaternion& setToPivotAxis(double angle, const T4dDblVector& axis);

  protected:
    /// Takes the four numbers of q unchanged, for the operations that know the
    /// result is unit.
    constexpr explicit TunitQuaternion(const Tquaternion& q);

    friend class Tquaternion;
};

// ---------------------------------------------------------------------------
// Implementation

constexpr Tquaternion::Tquaternion() : w(1.0), x(0.0), y(0.0), z(0.0) {}

constexpr Tquaternion::Tquaternion(double ww, double xx, double yy, double zz)
    : w(ww), x(xx), y(yy), z(zz) {}

inline Tquaternion& Tquaternion::scaleIt(double s) {
    w *= s;
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

constexpr TunitQuaternion::TunitQuaternion(const Tquaternion& q) : Tquaternion(q) {}

inline Tquaternion& Tquaternion::normalizeIt() {
    const double len = std::sqrt(w * w + x * x + y * y + z * z);
    if (len <= karvo::k_geomZero)
        return *this = Tquaternion();
    return scaleIt(1.0 / len);
}

inline Tquaternion& Tquaternion::invertIt() {
    const double n = 1.0 / (w * w + x * x + y * y + z * z);
    w = w * n;
    x = -x * n;
    y = -y * n;
    z = -z * n;
    return *this;
}

inline Tquaternion& Tquaternion::conjugateIt() {
    x = -x;
    y = -y;
    z = -z;
    return *this;
}

inline void Tquaternion::convertToMatrix(T4dDblMatrix& m) const {
    // Dividing by the squared norm makes any non-zero quaternion a rotation.
    // The norm is summed in pairs: the division waits on a shorter chain.
    const double s = 2.0 / ((w * w + x * x) + (y * y + z * z));
    const double xx = x * x, yy = y * y, zz = z * z;
    const double xy = x * y, xz = x * z, yz = y * z;
    const double wx = w * x, wy = w * y, wz = w * z;
    m[0][0] = 1.0 - (yy + zz) * s;
    m[0][1] = (xy + wz) * s;
    m[0][2] = (xz - wy) * s;
    m[0][3] = 0.0;
    m[1][0] = (xy - wz) * s;
    m[1][1] = 1.0 - (xx + zz) * s;
    m[1][2] = (yz + wx) * s;
    m[1][3] = 0.0;
    m[2][0] = (xz + wy) * s;
    m[2][1] = (yz - wx) * s;
    m[2][2] = 1.0 - (xx + yy) * s;
    m[2][3] = 0.0;
    m[3][0] = 0.0;
    m[3][1] = 0.0;
    m[3][2] = 0.0;
    m[3][3] = 1.0;
}

inline Tquaternion::operator T4dDblMatrix() const {
    T4dDblMatrix m;
    convertToMatrix(m);
    return m;
}

inline TunitQuaternion Tquaternion::normalize() const {
    TunitQuaternion r(*this);
    r.Tquaternion::normalizeIt();
    return r;
}

inline Tquaternion Tquaternion::conjugate() const {
    return Tquaternion(w, -x, -y, -z);
}

inline Tquaternion Tquaternion::inverse() const {
    return Tquaternion(*this).invertIt();
}

inline Tquaternion Tquaternion::operator+(const Tquaternion& q) const {
    return Tquaternion(w + q.w, x + q.x, y + q.y, z + q.z);
}

inline Tquaternion Tquaternion::operator-(const Tquaternion& q) const {
    return Tquaternion(w - q.w, x - q.x, y - q.y, z - q.z);
}

inline Tquaternion Tquaternion::operator*(const Tquaternion& q) const {
    return Tquaternion(w * q.w - (x * q.x + y * q.y + z * q.z),
                       w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                       w * q.z + z * q.w + x * q.y - y * q.x);
}

inline Tquaternion Tquaternion::operator-() const {
    return Tquaternion(-w, -x, -y, -z);
}

inline Tquaternion& Tquaternion::negateIt() {
    return scaleIt(-1.0);
}

inline bool Tquaternion::operator==(const Tquaternion& q) const {
    return w == q.w && x == q.x && y == q.y && z == q.z;
}

inline bool Tquaternion::operator!=(const Tquaternion& q) const {
    return !(*this == q);
}

inline double& Tquaternion::operator()(int i) {
    return i == 0 ? w : i == 1 ? x : i == 2 ? y : z;
}

inline TunitQuaternion& TunitQuaternion::normalizeIt() {
    Tquaternion::normalizeIt();
    return *this;
}

inline TunitQuaternion& TunitQuaternion::renormalizeIt() {
    return normalizeIt();
}

inline TunitQuaternion TunitQuaternion::conjugate() const {
    return TunitQuaternion(Tquaternion::conjugate());
}

inline TunitQuaternion& TunitQuaternion::conjugateIt() {
    Tquaternion::conjugateIt();
    return *this;
}

inline TunitQuaternion TunitQuaternion::inverse() const {
    return conjugate();
}

inline TunitQuaternion& TunitQuaternion::invertIt() {
    return conjugateIt();
}

inline Tquaternion TunitQuaternion::operator*(const Tquaternion& q) const {
    return Tquaternion::operator*(q);
}

inline TunitQuaternion TunitQuaternion::operator*(const TunitQuaternion& q) const {
    return TunitQuaternion(Tquaternion::operator*(q));
}

inline TunitQuaternion TunitQuaternion::operator-() const {
    return TunitQuaternion(Tquaternion::operator-());
}

inline TunitQuaternion& TunitQuaternion::negateIt() {
    Tquaternion::negateIt();
    return *this;
}

inline TunitQuaternion& TunitQuaternion::operator=(const T4dDblMatrix& m) {
    Tquaternion::operator=(m);
    return *this;
}

inline TunitQuaternion& TunitQuaternion::setToPivotAxis(double angle, const T4dDblVector& axis) {
    Tquaternion::setToPivotAxis(angle, axis);
    return *this;
}

#endif // KARVO_GEOMETRY_TQUATERNION_H
