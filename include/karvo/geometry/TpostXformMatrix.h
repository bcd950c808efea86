// TpostXformMatrix.h - translation, rotation and scale composed plainly, with
// pivots for added rotations and scales.
#ifndef KARVO_GEOMETRY_TPOSTXFORMMATRIX_H
#define KARVO_GEOMETRY_TPOSTXFORMMATRIX_H

#include <cstdint>

#include "karvo/export.h"
#include "karvo/geometry/T4dDblMatrix.h"
#include "karvo/geometry/T4dDblPoint.h"
#include "karvo/geometry/T4dDblVector.h"
#include "karvo/geometry/Tquaternion.h"
#include "karvo/geometry/Tscale.h"

/// A transform kept as a translation t, a rotation q and a scale s, standing
/// for the composed matrix S · R · T(t) (scale, then rotate, then translate;
/// the matrix frame is that of T4dDblMatrix).
///
/// The two pivots do not enter the composed matrix: they are used only when a
/// rotation or a scale is added, to move t so that the added rotation or
/// scale happens about the pivot. The composed matrix is kept in the private
/// base and rebuilt lazily: every assignment or addition of a component sets
/// the dirty flag, and inverse() rebuilds the matrix when the flag is set and
/// clears it. Pivot changes leave the flag alone. Copies take every field,
/// the matrix and the flag included.
class KARVO_API TpostXformMatrix : private T4dDblMatrix {
  public:
    /// Starts as the identity: t = (0, 0, 0), q = identity, s = (1, 1, 1),
    /// both pivots (0, 0, 0, 1), not dirty.
    TpostXformMatrix();
    TpostXformMatrix(const TpostXformMatrix&) = default;
    TpostXformMatrix& operator=(const TpostXformMatrix&) = default;
    virtual ~TpostXformMatrix();

    /// Copies of t, q and s.
    T4dDblVector translation() const;
    TunitQuaternion rotation() const;
    Tscale scale() const;
    /// Copies of the pivots.
    T4dDblPoint rotatePivotPoint() const;
    T4dDblPoint scalePivotPoint() const;
    /// 1 when a component changed after the composed matrix was last built.
    int dirty() const;

    /// Store a pivot; nothing else changes. Return this.
    TpostXformMatrix& setRotatePivotPoint(const T4dDblPoint& p);
    TpostXformMatrix& setScalePivotPoint(const T4dDblPoint& p);

    /// t = v, or t = t + v. Return this.
    TpostXformMatrix& operator=(const T4dDblVector& v);
    TpostXformMatrix& operator+=(const T4dDblVector& v);
    /// q = r. Returns this.
    TpostXformMatrix& operator=(const TunitQuaternion& r);
    /// Follows the current transform by the rotation r about the rotate
    /// pivot: t is turned about the pivot and q = r · q. Returns this.
    TpostXformMatrix& operator+=(const TunitQuaternion& r);
    /// s = k. Returns this.
    TpostXformMatrix& operator=(const Tscale& k);
    /// Follows the current transform by the scale k along the object's rotated
    /// axes about the scale pivot: s takes the products of the factors (kept
    /// away from zero) and t is scaled about the pivot. Returns this.
    TpostXformMatrix& operator+=(const Tscale& k);

    /// The inverse of the composed matrix S · R · T(t) (by
    /// T4dDblMatrix::inverse), rebuilding it first when dirty.
    T4dDblMatrix inverse();

  private:
    /// A component changed.
    TpostXformMatrix& touch();

    T4dDblVector fTranslation;
    TunitQuaternion fRotation;
    Tscale fScale;
    T4dDblPoint fRotatePivot;
    T4dDblPoint fScalePivot;
    std::int32_t fDirty;
};

// ---------------------------------------------------------------------------
// Implementation

inline TpostXformMatrix::TpostXformMatrix() : fDirty(0) {}

inline T4dDblVector TpostXformMatrix::translation() const {
    return fTranslation;
}
inline TunitQuaternion TpostXformMatrix::rotation() const {
    return fRotation;
}
inline Tscale TpostXformMatrix::scale() const {
    return fScale;
}
inline T4dDblPoint TpostXformMatrix::rotatePivotPoint() const {
    return fRotatePivot;
}
inline T4dDblPoint TpostXformMatrix::scalePivotPoint() const {
    return fScalePivot;
}
inline int TpostXformMatrix::dirty() const {
    return fDirty;
}

inline TpostXformMatrix& TpostXformMatrix::setRotatePivotPoint(const T4dDblPoint& p) {
    fRotatePivot = p;
    return *this;
}
inline TpostXformMatrix& TpostXformMatrix::setScalePivotPoint(const T4dDblPoint& p) {
    fScalePivot = p;
    return *this;
}

inline TpostXformMatrix& TpostXformMatrix::touch() {
    fDirty = 1;
    return *this;
}

inline TpostXformMatrix& TpostXformMatrix::operator=(const T4dDblVector& v) {
    fTranslation = v;
    return touch();
}
inline TpostXformMatrix& TpostXformMatrix::operator+=(const T4dDblVector& v) {
    fTranslation = fTranslation + v;
    return touch();
}
inline TpostXformMatrix& TpostXformMatrix::operator=(const TunitQuaternion& r) {
    fRotation = r;
    return touch();
}
inline TpostXformMatrix& TpostXformMatrix::operator=(const Tscale& k) {
    fScale = k;
    return touch();
}

#endif // KARVO_GEOMETRY_TPOSTXFORMMATRIX_H
