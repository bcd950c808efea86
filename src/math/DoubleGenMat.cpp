// DoubleGenMat.cpp - the double general matrix: the shared definitions plus
// its conversions to and from the packed matrices and IntGenMat.
#include "karvo/math/DoubleGenMat.h"

#include "mat_family.h"

KARVO_DEFINE_MAT_COMMON(DoubleGenMat)
KARVO_DEFINE_MAT_SCALAR(DoubleGenMat)
KARVO_DEFINE_GENMAT(DoubleGenMat, DoubleGenMatPick)

using karvo::detail::PackedFamily;

DoubleGenMat::DoubleGenMat(const DoubleLowerTriMat& a)
    : DoubleGenMat(PackedFamily<DoubleLowerTriMat>::toGeneral(a)) {}
DoubleGenMat::DoubleGenMat(const DoubleUpperTriMat& a)
    : DoubleGenMat(PackedFamily<DoubleUpperTriMat>::toGeneral(a)) {}
DoubleGenMat::DoubleGenMat(const DoubleSymMat& a)
    : DoubleGenMat(PackedFamily<DoubleSymMat>::toGeneral(a)) {}
DoubleGenMat::DoubleGenMat(const IntGenMat& a)
    : fElements(DoubleVec(a.dataVec())), fNcols(a.cols()), fNrows(a.rows()) {}

DoubleGenMat DoubleGenMat::apply(double (*f)(double)) const {
    return Common::map(*this, [f](const DoubleVec& x) { return x.apply(f); });
}

DoubleLowerTriMat toLowerTriMat(const DoubleGenMat& a) {
    return PackedFamily<DoubleLowerTriMat>::fromGeneral(a, [&a](int i, int j) { return a(i, j); });
}

DoubleUpperTriMat toUpperTriMat(const DoubleGenMat& a) {
    return PackedFamily<DoubleUpperTriMat>::fromGeneral(a, [&a](int i, int j) { return a(i, j); });
}

DoubleSymMat toSymMat(const DoubleGenMat& a) {
    // The constructor refuses a matrix that is not square, so no element
    // outside a is read.
    return PackedFamily<DoubleSymMat>::fromGeneral(
        a, [&a](int i, int j) { return (a(i, j) + a(j, i)) / 2; });
}

IntGenMat toInt(const DoubleGenMat& a) {
    return IntGenMat(toInt(a.dataVec()), a.rows(), a.cols());
}
