// T4dDblMatrix.h - the four-by-four homogeneous transform of doubles.
#ifndef KARVO_GEOMETRY_T4DDBLMATRIX_H
#define KARVO_GEOMETRY_T4DDBLMATRIX_H

#include <cstdio>

#include "karvo/export.h"

class T4dDblVector;

/// A four-by-four matrix of doubles, the homogeneous transform of the geometry
/// classes.
///
/// Frame: the sixteen elements are stored row-major, element (r, c) in row r
/// and column c. Points and vectors are row vectors multiplied on the left
/// (p' = p · M), so the translation of an affine transform is the last row,
/// (3, 0) to (3, 2), and in a product A · B the left factor A acts first on a
/// point and B second. Rotations are right-handed: a positive angle about an
/// axis pointing at the viewer turns counter-clockwise (about z, x turns
/// towards y).
///
/// A plain value: sixteen doubles and nothing else, copied memberwise. No
/// operation reports an error; indices are not checked.
class KARVO_API T4dDblMatrix {
  public:
    /// The identity matrix, constant-initialised.
    static const T4dDblMatrix identity;

    /// Starts as the identity (not zeros).
    constexpr T4dDblMatrix();

    /// Makes this the identity; returns this.
    T4dDblMatrix& setToIdentity();

    /// Pointer to the first element of row r, so that m[r][c] is element (r, c).
    double* operator[](unsigned r);
    /// Pointer to the first constant element of row r.
    const double* operator[](unsigned r) const;
    /// Element (r, c).
    double& operator()(short r, short c);
    /// Element (r, c), read-only.
    const double& operator()(short r, short c) const;

    /// this = a · b, each element summed over k = 0..3 in order. this may be a
    /// or b (or both): the result is formed before it is stored. Returns this.
    T4dDblMatrix& setToProduct(const T4dDblMatrix& a, const T4dDblMatrix& b);
    /// The product this · b.
    T4dDblMatrix operator*(const T4dDblMatrix& b) const;
    /// this = this · b; returns this.
    T4dDblMatrix& postmultBy(const T4dDblMatrix& b);
    /// this = this · b; returns this.
    T4dDblMatrix& operator*=(const T4dDblMatrix& b);
    /// this = a · this; returns this.
    T4dDblMatrix& premultBy(const T4dDblMatrix& a);

    /// The inverse, by invertIt() on a copy.
    T4dDblMatrix inverse() const;
    /// Inverts in place by Gauss-Jordan elimination with partial pivoting
    /// (largest square in the column; ties keep the earlier row). There is no
    /// singularity test: a singular matrix gets infinite or NaN elements and
    /// nothing is reported. Returns this.
    T4dDblMatrix& invertIt();

    /// The transpose.
    T4dDblMatrix transpose() const;
    /// Swaps (r, c) and (c, r) for r < c; returns this.
    T4dDblMatrix& transposeIt();

    /// this = the rotation by angle (radians) about axis. The axis
    /// is used as given and should be unit (it is not normalised). An angle of
    /// exactly 0 gives the identity exactly. Returns this.
    T4dDblMatrix& setToAxisRotate(const T4dDblVector& axis, double angle);
    /// this = the rotation about axis whose angle has the given cosine and
    /// sine, by the same formula. Nothing is special-cased: the axis is used
    /// as given, and a cosine of 1 with a sine of 0 goes through the formula
    /// too. Returns this.
    T4dDblMatrix& setToAxisRotate(const T4dDblVector& axis, double cosine, double sine);
    /// this = R · this with R the rotation of setToAxisRotate(axis, angle), so a
    /// point is rotated first; an angle of exactly 0 leaves this bit for bit
    /// unchanged. Returns this.
    T4dDblMatrix& axisRotateIt(const T4dDblVector& axis, double angle);

    /// Determinant of the upper-left three-by-three block, expanded along row 0.
    double det3x3() const;
    /// 1 when every element differs from m's by at most tol, else 0.
    int equivalent(const T4dDblMatrix& m, double tol) const;
    /// Exact comparison of all sixteen elements.
    bool operator==(const T4dDblMatrix& m) const;
    bool operator!=(const T4dDblMatrix& m) const;

    /// Writes each element, rounded to float, into m[r][c].
    void copyToFloat(float m[4][4]) const;
    /// Each element = m[r][c] widened to double; returns this.
    T4dDblMatrix& setFromFloat(const float m[4][4]);
    /// Each element = m[r][c]; returns this.
    T4dDblMatrix& setFromDouble(const double m[4][4]);

    /// Writes the four rows to stream, each as "%g %g %g %g\n".
    void print(FILE* stream) const;

  private:
    double fM[4][4];
};

// ---------------------------------------------------------------------------
// Implementation

constexpr T4dDblMatrix::T4dDblMatrix()
    : fM{{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}} {}

inline T4dDblMatrix& T4dDblMatrix::setToIdentity() {
    *this = T4dDblMatrix();
    return *this;
}

inline double* T4dDblMatrix::operator[](unsigned r) {
    return fM[r];
}
inline const double* T4dDblMatrix::operator[](unsigned r) const {
    return fM[r];
}
inline double& T4dDblMatrix::operator()(short r, short c) {
    return fM[r][c];
}
inline const double& T4dDblMatrix::operator()(short r, short c) const {
    return fM[r][c];
}

inline T4dDblMatrix& T4dDblMatrix::setToProduct(const T4dDblMatrix& a, const T4dDblMatrix& b) {
    // All sixteen sums are formed in locals before any is stored, which makes
    // the product safe when this is a factor and lets the compiler keep b in
    // registers instead of reloading it after every store.
    double c[4][4];
    for (int i = 0; i < 4; ++i) {
        const double a0 = a.fM[i][0], a1 = a.fM[i][1], a2 = a.fM[i][2], a3 = a.fM[i][3];
        for (int j = 0; j < 4; ++j)
            c[i][j] = a0 * b.fM[0][j] + a1 * b.fM[1][j] + a2 * b.fM[2][j] + a3 * b.fM[3][j];
    }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            fM[i][j] = c[i][j];
    return *this;
}

inline T4dDblMatrix T4dDblMatrix::operator*(const T4dDblMatrix& b) const {
    T4dDblMatrix r;
    r.setToProduct(*this, b);
    return r;
}

inline T4dDblMatrix& T4dDblMatrix::postmultBy(const T4dDblMatrix& b) {
    return setToProduct(*this, b);
}

inline T4dDblMatrix& T4dDblMatrix::operator*=(const T4dDblMatrix& b) {
    return postmultBy(b);
}

inline T4dDblMatrix& T4dDblMatrix::premultBy(const T4dDblMatrix& a) {
    return setToProduct(a, *this);
}

inline T4dDblMatrix T4dDblMatrix::inverse() const {
    T4dDblMatrix r(*this);
    r.invertIt();
    return r;
}

inline T4dDblMatrix& T4dDblMatrix::transposeIt() {
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c) {
            const double t = fM[r][c];
            fM[r][c] = fM[c][r];
            fM[c][r] = t;
        }
    return *this;
}

inline T4dDblMatrix T4dDblMatrix::transpose() const {
    T4dDblMatrix r(*this);
    r.transposeIt();
    return r;
}

inline T4dDblMatrix& T4dDblMatrix::axisRotateIt(const T4dDblVector& axis, double angle) {
    if (angle == 0.0)
        return *this;
    T4dDblMatrix rotation;
    rotation.setToAxisRotate(axis, angle);
    return premultBy(rotation);
}

inline double T4dDblMatrix::det3x3() const {
    const double(&a)[4][4] = fM;
    return (a[1][1] * a[2][2] - a[2][1] * a[1][2]) * a[0][0] -
           (a[1][0] * a[2][2] - a[2][0] * a[1][2]) * a[0][1] +
           (a[1][0] * a[2][1] - a[2][0] * a[1][1]) * a[0][2];
}

inline bool T4dDblMatrix::operator==(const T4dDblMatrix& m) const {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (fM[r][c] != m.fM[r][c])
                return false;
    return true;
}

inline bool T4dDblMatrix::operator!=(const T4dDblMatrix& m) const {
    return !(*this == m);
}

namespace karvo {
namespace detail {

/// out = (in[0], ..., in[kIn - 1]) · m over columns 0..kOut-1, plus the
/// translation row m(3, c) when kAffine (an implicit weight of 1). Each
/// column is summed from row 0 down. out may alias in.
template <int kIn, int kOut, bool kAffine>
inline void rowProduct(const double* in, const T4dDblMatrix& m, double* out) {
    double r[kOut];
    for (int c = 0; c < kOut; ++c) {
        double s = in[0] * m[0][c];
        for (int k = 1; k < kIn; ++k)
            s += in[k] * m[k][c];
        if (kAffine)
            s += m[3][c];
        r[c] = s;
    }
    for (int c = 0; c < kOut; ++c)
        out[c] = r[c];
}

/// out = m · (in[0], ..., in[kDim - 1]) over the upper-left kDim by kDim
/// block, each row summed from column 0 on. out may alias in.
template <int kDim>
inline void columnProduct(const T4dDblMatrix& m, const double* in, double* out) {
    double r[kDim];
    for (int i = 0; i < kDim; ++i) {
        double s = m[i][0] * in[0];
        for (int k = 1; k < kDim; ++k)
            s += m[i][k] * in[k];
        r[i] = s;
    }
    for (int i = 0; i < kDim; ++i)
        out[i] = r[i];
}

} // namespace detail
} // namespace karvo

#endif // KARVO_GEOMETRY_T4DDBLMATRIX_H
