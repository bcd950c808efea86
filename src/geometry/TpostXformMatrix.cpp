// TpostXformMatrix.cpp - added rotations and scales about their pivots, and
// the inverse of the composed matrix.
#include "karvo/geometry/TpostXformMatrix.h"

TpostXformMatrix::~TpostXformMatrix() = default;

TpostXformMatrix& TpostXformMatrix::operator+=(const TunitQuaternion& r) {
    const T4dDblPoint p(fTranslation.x, fTranslation.y, fTranslation.z, 1.0);
    T4dDblVector v = p - fRotatePivot;
    v.postmultBy(static_cast<T4dDblMatrix>(r));
    fTranslation = fRotatePivot + v;
    fRotation = r * fRotation;
    return touch();
}

TpostXformMatrix& TpostXformMatrix::operator+=(const Tscale& k) {
    fScale.set(fScale.sx * k.sx, fScale.sy * k.sy, fScale.sz * k.sz);
    const T4dDblPoint p(fTranslation.x, fTranslation.y, fTranslation.z, 1.0);
    // Into the object's rotated frame, scaled per axis there, and back.
    T4dDblVector v = p - fScalePivot;
    v.postmultBy(static_cast<T4dDblMatrix>(fRotation.inverse()));
    v.x *= k.sx;
    v.y *= k.sy;
    v.z *= k.sz;
    v.postmultBy(static_cast<T4dDblMatrix>(fRotation));
    fTranslation = fScalePivot + v;
    return touch();
}

T4dDblMatrix TpostXformMatrix::inverse() {
    if (fDirty) {
        fDirty = 0;
        setToProduct(static_cast<T4dDblMatrix>(fScale), static_cast<T4dDblMatrix>(fRotation));
        postmultBy(static_cast<T4dDblMatrix>(fTranslation));
    }
    return T4dDblMatrix::inverse();
}
