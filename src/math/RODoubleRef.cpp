// RODoubleRef.cpp - the constant that read-only references point at and the
// refusal of writes through them.
#include "karvo/math/RODoubleRef.h"

#include "karvo/math/RWMatrixError.h"

namespace {

const RWMATXInit rwmatxInit;

// Never written: every write through a read-only reference is refused.
const double kConstantZero = 0.0;

} // namespace

RODoubleRef RODoubleRef::readOnlyZero() {
    return RODoubleRef(const_cast<double*>(&kConstantZero), 1);
}

void RODoubleRef::refuse(double x) const {
    RWRaise(RWErrorDescriptor{RWMATX_CONSTREF, RW_DEFAULT, RWTAG_MATRIX}, *fData, x);
}
