// DoubleSymMat.cpp - the packed symmetric matrix: the shared definitions plus
// its own element access and the scalar forms a triangle does not have.
#include "karvo/math/DoubleSymMat.h"

#include "mat_family.h"

KARVO_DEFINE_MAT_COMMON(DoubleSymMat)
KARVO_DEFINE_MAT_SCALAR(DoubleSymMat)
KARVO_DEFINE_PACKED(DoubleSymMat)

DoubleSymMat::DoubleSymMat(unsigned m, unsigned n, double value)
    : fElements(Packed::count(m, n), value), fOrder(Packed::order(m, n)) {}

double DoubleSymMat::set(int i, int j, double x) {
    return Packed::bcset(*this, i, j, x);
}

double& DoubleSymMat::ref(int i, int j) {
    return *Packed::at(*this, i, j);
}

DoubleSymMat DoubleSymMat::apply(double (*f)(double)) const {
    return Common::map(*this, [f](const DoubleVec& x) { return x.apply(f); });
}
