// TxformMatrix.h - a transform kept as scale, rotation and translation with
// scale and rotate pivots, decomposed from a matrix.
#ifndef KARVO_GEOMETRY_TXFORMMATRIX_H
#define KARVO_GEOMETRY_TXFORMMATRIX_H

#include <cstdint>

#include "karvo/export.h"
#include "karvo/geometry/T4dDblMatrix.h"
#include "karvo/geometry/T4dDblPoint.h"
#include "karvo/geometry/T4dDblVector.h"
#include "karvo/geometry/Tquaternion.h"
#include "karvo/geometry/Tscale.h"

namespace karvo {
namespace detail {

/// f = the exact reciprocals of s's factors kept away from zero. Keeping the
/// reciprocals away from zero as well (as Tscale::inverse does) would make a
/// factor beyond 1e4 invert to 1e-4, and every inverse built from it would
/// miss the transform it inverts.
inline void inverseFactors(const Tscale& s, double f[3]) {
    f[0] = 1.0 / keepAwayFromZero(s.sx);
    f[1] = 1.0 / keepAwayFromZero(s.sy);
    f[2] = 1.0 / keepAwayFromZero(s.sz);
}

} // namespace detail
} // namespace karvo

/// A transform kept as components next to the matrix it was made from.
///
/// The components stand for F = T(e) · S · T(d + c) · R · T(b + a) (the
/// matrix frame is that of T4dDblMatrix; T(v) is the translation by v, S the
/// scale matrix, R the rotation of q): a point is moved by the negated scale
/// pivot e, scaled, moved by d + c, rotated, and moved by b + a. So the
/// scale acts about the scale pivot -e and the rotation about the rotate
/// pivot, with d and b the compensations that let a pivot move without moving
/// the object. With all pivot vectors zero F = S · R · T(a).
///
/// The matrix given at construction or assignment is kept privately as it
/// was given; the component operations do not rebuild it, so it is not
/// handed out (it would be stale). composedMatrix() gives F from the
/// components and inverse() gives F⁻¹.
///
/// Scale factors: s is kept away from zero where it is set through Tscale,
/// but the decomposition writes the measured row lengths and
/// operator+=(Tscale) raw products. Every
/// matrix built here uses the factors kept away from zero (as the Tscale
/// conversion does), and the inverse scale uses their exact reciprocals, so
/// that inverse() is F⁻¹ even for factors beyond 1e4.
///
/// The changed flag is 0 after construction from or assignment of a matrix
/// and 1 after any component operation, pivots included; it is only
/// recorded. Copies take every field.
class KARVO_API TxformMatrix {
  public:
    /// Starts as the identity: matrix identity, a = b = c = d = e = 0,
    /// q = identity, s = (1, 1, 1), not changed.
    TxformMatrix();
    /// Keeps m and decomposes it (see extractVectorsFromMatrix); not changed.
    TxformMatrix(const T4dDblMatrix& m);
    TxformMatrix(const TxformMatrix&) = default;
    TxformMatrix& operator=(const TxformMatrix&) = default;
    /// Keeps m, resets the pivot vectors and decomposes m; not changed.
    /// Returns this.
    TxformMatrix& operator=(const T4dDblMatrix& m);

    /// The translation as a caller sees it: a · L⁻¹ with L the upper-left
    /// block of S · R. With all pivot vectors zero it is the vector last given
    /// to operator=(T4dDblVector).
    T4dDblVector translation() const;
    /// Copies of q and s.
    TunitQuaternion rotation() const;
    Tscale scale() const;
    /// The scale pivot, -e with w = 1.
    T4dDblPoint scalePivotPoint() const;
    /// The rotate pivot, (-c - d) · S⁻¹ - e with w = 1: the point last given to
    /// setRotatePivotPoint as long as the scale and the scale pivot have not
    /// changed since.
    T4dDblPoint rotatePivotPoint() const;
    /// The changed flag.
    int changed() const;

    /// Moves the scale pivot to p (a weight other than 1 is divided out)
    /// without moving the object: d absorbs the difference, F is unchanged.
    /// Returns this.
    TxformMatrix& setScalePivotPoint(const T4dDblPoint& p);
    /// Moves the rotate pivot to p (a weight other than 1 is divided out)
    /// without moving the object: c becomes -p carried through the scale
    /// stage, b absorbs the difference, F is unchanged. Returns this.
    TxformMatrix& setRotatePivotPoint(const T4dDblPoint& p);

    /// a = v · L - o, with L the block of S · R and o the image of the origin
    /// under F without its last translation, so that F's translation row
    /// becomes v · L. Returns this.
    TxformMatrix& operator=(const T4dDblVector& v);
    /// a = a + v · L. Returns this.
    TxformMatrix& operator+=(const T4dDblVector& v);
    /// q = r, and b = -c (the compensation reset to the pivot). Returns this.
    TxformMatrix& operator=(const TunitQuaternion& r);
    /// q = q · r: r turns a point before the current rotation. Returns this.
    TxformMatrix& operator+=(const TunitQuaternion& r);
    /// s = k, and d = -e (the compensation reset to the pivot). Returns this.
    TxformMatrix& operator=(const Tscale& k);
    /// Multiplies each factor by k's, raw (the products are not kept away from
    /// zero). Returns this.
    TxformMatrix& operator+=(const Tscale& k);

    /// F⁻¹ = T(-(b + a)) · R⁻¹ · T(-(d + c)) · S⁻¹ · T(-e), from the components
    /// alone (neither the kept matrix nor the changed flag is read).
    T4dDblMatrix inverse() const;
    /// F = T(e) · S · T(d + c) · R · T(b + a), from the components.
    T4dDblMatrix composedMatrix() const;

  protected:
    /// Decomposes the kept matrix, whose upper-left block is taken as a
    /// scale times a rotation with orthogonal rows (no shear):
    /// 1. each row's length becomes the factor of its axis (written raw) and
    ///    the row is divided by it; a row of length <= 1e-9 is flattened: it
    ///    keeps its measured factor and is not divided;
    /// 2. when all three rows are usable and z · (x × y) < 0 (a mirror), the z
    ///    factor and row are negated; otherwise the rows that are flattened
    ///    are completed from the usable ones to a right-handed orthonormal
    ///    frame (the identity when none is usable);
    /// 3. q = the quaternion of the rows, a = the translation row, and
    ///    b = c = d = e = 0.
    /// Returns this.
    TxformMatrix& extractVectorsFromMatrix();

  private:
    /// Marks a component change; returns this.
    TxformMatrix& touch();

    T4dDblMatrix fMatrix;

  protected:
    // The components, readable by derived classes (F above is built from
    // them); the kept matrix stays private.
    T4dDblVector fA;
    TunitQuaternion fQ;
    Tscale fS;
    T4dDblVector fB;
    T4dDblVector fC;
    T4dDblVector fD;
    T4dDblVector fE;
    std::int32_t fChanged;
};

// ---------------------------------------------------------------------------
// Implementation

inline TxformMatrix::TxformMatrix() : fChanged(0) {}

inline TxformMatrix::TxformMatrix(const T4dDblMatrix& m) : fMatrix(m), fChanged(0) {
    extractVectorsFromMatrix();
}

inline TxformMatrix& TxformMatrix::operator=(const T4dDblMatrix& m) {
    fMatrix = m;
    fChanged = 0;
    return extractVectorsFromMatrix();
}

inline TunitQuaternion TxformMatrix::rotation() const {
    return fQ;
}
inline Tscale TxformMatrix::scale() const {
    return fS;
}
inline T4dDblPoint TxformMatrix::scalePivotPoint() const {
    return T4dDblPoint(-fE.x, -fE.y, -fE.z, 1.0);
}
inline int TxformMatrix::changed() const {
    return fChanged;
}

inline TxformMatrix& TxformMatrix::touch() {
    fChanged = 1;
    return *this;
}

inline TxformMatrix& TxformMatrix::operator=(const TunitQuaternion& r) {
    fQ = r;
    fB = -fC;
    return touch();
}
inline TxformMatrix& TxformMatrix::operator+=(const TunitQuaternion& r) {
    fQ = fQ * r;
    return touch();
}
inline TxformMatrix& TxformMatrix::operator=(const Tscale& k) {
    fS = k;
    fD = -fE;
    return touch();
}
inline TxformMatrix& TxformMatrix::operator+=(const Tscale& k) {
    fS.sx *= k.sx;
    fS.sy *= k.sy;
    fS.sz *= k.sz;
    return touch();
}

inline T4dDblMatrix TxformMatrix::inverse() const {
    // The chain S⁻¹ · T(-e), then T(-(d + c)), R⁻¹ and T(-(b + a)) put in
    // front, written out: every term the full products would add is an exact
    // zero, so the sums below are theirs, in their order, and the result is
    // the same bit for bit (up to the sign of a zero) at a fraction of the
    // cost. Inline, so that callers inverting many transforms overlap them.
    double f[3];
    karvo::detail::inverseFactors(fS, f);
    const T4dDblVector u = -(fD + fC), w = -(fB + fA);
    const T4dDblMatrix rInverse = fQ.inverse();
    T4dDblMatrix r;
    double shift[3]; // row 3 of T(-(d + c)) · S⁻¹ · T(-e)
    for (int j = 0; j < 3; ++j) {
        shift[j] = u[j] * f[j] + -fE[j];
        for (int i = 0; i < 3; ++i)
            r[i][j] = rInverse[i][j] * f[j];
    }
    for (int j = 0; j < 3; ++j)
        r[3][j] = w.x * r[0][j] + w.y * r[1][j] + w.z * r[2][j] + shift[j];
    return r;
}

#endif // KARVO_GEOMETRY_TXFORMMATRIX_H
