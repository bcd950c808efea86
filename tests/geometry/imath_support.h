// imath_support.h - conversions between the geometry classes and Imath, the
// peer of the differential geometry tests.
#ifndef KARVO_TESTS_GEOMETRY_IMATH_SUPPORT_H
#define KARVO_TESTS_GEOMETRY_IMATH_SUPPORT_H

#include <ImathBox.h>
#include <ImathBoxAlgo.h>
#include <ImathLine.h>
#include <ImathMatrix.h>
#include <ImathMatrixAlgo.h>
#include <ImathPlane.h>
#include <ImathQuat.h>
#include <ImathVec.h>

#include "geom_test_support.h"

namespace imathtest {

// Copies all sixteen elements index for index, with no transpose, so a row-vector product with
// translation in row 3 means the same on both sides.
inline Imath::M44d toImath(const T4dDblMatrix& m) {
    Imath::M44d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i][j] = m[i][j];
    return r;
}

// The reverse copy, element by element, so a round trip through toImath returns every element
// unchanged.
inline T4dDblMatrix fromImath(const Imath::M44d& m) {
    T4dDblMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r[i][j] = m[i][j];
    return r;
}

// Imath keeps the scalar r first and the vector part in v: r goes to w, and v's components go to
// x, y and z.
inline Tquaternion fromImath(const Imath::Quatd& q) {
    return Tquaternion(q.r, q.v.x, q.v.y, q.v.z);
}
inline Imath::Quatd toImath(const Tquaternion& q) {
    return Imath::Quatd(q.w, q.x, q.y, q.z);
}
// Copies only x, y and z into Imath's three-component vector.
inline Imath::V3d toImath(const T4dDblVector& v) {
    return Imath::V3d(v.x, v.y, v.z);
}
inline T4dDblVector fromImath(const Imath::V3d& v) {
    return T4dDblVector(v.x, v.y, v.z);
}

} // namespace imathtest

#endif // KARVO_TESTS_GEOMETRY_IMATH_SUPPORT_H
