// TgenXformMatrix.cpp - the elementary transforms of the matrix builder.
#include "karvo/geometry/TgenXformMatrix.h"

#include <cmath>

#include "karvo/geometry/T4dDblVector.h"

void TgenXformMatrix::rotatePlane(int i, int j, Tangle& a) {
    double c, s;
    a.getCosSin(c, s);
    T4dDblMatrix e;
    e[i][i] = c;
    e[i][j] = s;
    e[j][i] = -s;
    e[j][j] = c;
    premultBy(e);
}

void TgenXformMatrix::rotateAxis(const double axis[3], Tangle& a) {
    double c, s;
    a.getCosSin(c, s);
    T4dDblMatrix e;
    e.setToAxisRotate(T4dDblVector(axis[0], axis[1], axis[2]), c, s);
    premultBy(e);
}

void TgenXformMatrix::translate(double dx, double dy, double dz) {
    // T · matrix written out: only row 3 changes.
    T4dDblMatrix& m = *this;
    for (int j = 0; j < 4; ++j)
        m[3][j] += dx * m[0][j] + dy * m[1][j] + dz * m[2][j];
}

void TgenXformMatrix::scale(double sx, double sy, double sz) {
    // S · matrix written out: rows 0, 1 and 2 are scaled.
    T4dDblMatrix& m = *this;
    const double f[3] = {sx, sy, sz};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            m[i][j] *= f[i];
}

namespace {

// The length of v in the x-z plane and its whole length, the two radii of the
// alignment rotations.
void alignmentLengths(const double v[3], double& h, double& len) {
    const double x = v[0], y = v[1], z = v[2];
    h = std::sqrt(x * x + z * z);
    len = std::sqrt(y * y + x * x + z * z);
}

} // namespace

void TgenXformMatrix::alignVectorWithZAxis(const double v[3]) {
    double h, len;
    alignmentLengths(v, h, len);
    const double x = v[0], y = v[1], z = v[2];
    Tangle a;
    // The y rotation, put in front last, meets a point first: it turns v into
    // the y-z plane; the x rotation then turns it onto z.
    if (len != 0.0)
        rotatex(a.setCosSin(h / len, y / len));
    if (h != 0.0)
        rotatey(a.setCosSin(z / h, -x / h));
}

void TgenXformMatrix::alignZAxisWithVector(const double v[3]) {
    double h, len;
    alignmentLengths(v, h, len);
    const double x = v[0], y = v[1], z = v[2];
    Tangle a;
    if (h != 0.0)
        rotatey(a.setCosSin(z / h, x / h));
    if (len != 0.0)
        rotatex(a.setCosSin(h / len, -y / len));
}

void TgenXformMatrix::setOrientation(const double a[3], const double b[3], const double c[3]) {
    T4dDblMatrix& m = *this;
    for (int i = 0; i < 3; ++i) {
        m[i][0] = a[i];
        m[i][1] = b[i];
        m[i][2] = c[i];
    }
}
