// TgenXformMatrix.h - a four-by-four matrix assembled by builder calls.
#ifndef KARVO_GEOMETRY_TGENXFORMMATRIX_H
#define KARVO_GEOMETRY_TGENXFORMMATRIX_H

#include "karvo/export.h"
#include "karvo/geometry/T4dDblMatrix.h"
#include "karvo/geometry/Tangle.h"

/// A T4dDblMatrix (and nothing more) with a builder interface.
///
/// Every builder puts its elementary transform E in front of the matrix
/// (matrix = E · matrix), so a point meets the newest operation first, in the
/// frame set up by the older ones: translate(10, 0, 0) then rotatez(90°)
/// carries (1, 0, 0) to (10, 1, 0). Angles are read through their cached
/// cosine and sine, so the Tangle arguments are not const. No operation
/// reports an error; the factors and axes are used as given.
class KARVO_API TgenXformMatrix : public T4dDblMatrix {
  public:
    /// Starts as the identity.
    constexpr TgenXformMatrix() = default;
    /// Starts as m.
    explicit TgenXformMatrix(const T4dDblMatrix& m);

    /// matrix = e · matrix.
    void multiplyBy(const T4dDblMatrix& e);

    /// Rotation about x (y turns towards z), y (z towards x), z (x towards y).
    void rotatex(Tangle& a);
    void rotatey(Tangle& a);
    void rotatez(Tangle& a);
    /// Rotation about axis by the formula of T4dDblMatrix::setToAxisRotate
    /// with the angle's cosine and sine; the axis is not normalised and a zero
    /// angle is not special-cased.
    void rotateAxis(const double axis[3], Tangle& a);

    /// Translation by (dx, dy, dz).
    void translate(double dx, double dy, double dz);
    void translate(const double v[3]);
    /// Scale by s along all three axes, or per axis; a zero factor is allowed.
    void scale(double s);
    void scale(const double v[3]);
    void scale(double sx, double sy, double sz);

    /// The rotation that carries the direction v onto +z (v itself goes to
    /// (0, 0, |v|)): a rotation about x, then one about y. A v along y needs
    /// the first alone; the zero vector adds nothing.
    void alignVectorWithZAxis(const double v[3]);
    /// The reverse rotation, carrying +z onto the direction of v.
    void alignZAxisWithVector(const double v[3]);

    /// Overwrites the upper-left block with a, b, c as its columns (element
    /// (i, 0) = a[i], (i, 1) = b[i], (i, 2) = c[i]); row 3 and column 3 stay.
    /// With orthonormal a, b, c the matrix carries a to x, b to y, c to z.
    void setOrientation(const double a[3], const double b[3], const double c[3]);

    /// out = (in, 1) · matrix over the first three columns: the translation
    /// row is added. in and out may be the same array.
    void transformVector(const double in[3], double out[3]) const;
    void transformVector(double v[3]) const;
    /// out = in · matrix over the first three columns, in four homogeneous
    /// coordinates; the resulting weight is neither formed nor divided out.
    /// The one-array form writes v[0..2] and leaves v[3].
    void transformPoint(const double in[4], double out[3]) const;
    void transformPoint(double v[4]) const;

  private:
    /// Rotation in the plane of axes i and j: (i, i) = c, (i, j) = s,
    /// (j, i) = -s, (j, j) = c, put in front.
    void rotatePlane(int i, int j, Tangle& a);
};

// ---------------------------------------------------------------------------
// Implementation

inline TgenXformMatrix::TgenXformMatrix(const T4dDblMatrix& m) : T4dDblMatrix(m) {}

inline void TgenXformMatrix::multiplyBy(const T4dDblMatrix& e) {
    premultBy(e);
}

inline void TgenXformMatrix::rotatex(Tangle& a) {
    rotatePlane(1, 2, a);
}
inline void TgenXformMatrix::rotatey(Tangle& a) {
    rotatePlane(2, 0, a);
}
inline void TgenXformMatrix::rotatez(Tangle& a) {
    rotatePlane(0, 1, a);
}

inline void TgenXformMatrix::translate(const double v[3]) {
    translate(v[0], v[1], v[2]);
}
inline void TgenXformMatrix::scale(double s) {
    scale(s, s, s);
}
inline void TgenXformMatrix::scale(const double v[3]) {
    scale(v[0], v[1], v[2]);
}

inline void TgenXformMatrix::transformVector(const double in[3], double out[3]) const {
    karvo::detail::rowProduct<3, 3, true>(in, *this, out);
}
inline void TgenXformMatrix::transformVector(double v[3]) const {
    transformVector(v, v);
}
inline void TgenXformMatrix::transformPoint(const double in[4], double out[3]) const {
    karvo::detail::rowProduct<4, 3, false>(in, *this, out);
}
inline void TgenXformMatrix::transformPoint(double v[4]) const {
    transformPoint(v, v);
}

#endif // KARVO_GEOMETRY_TGENXFORMMATRIX_H
