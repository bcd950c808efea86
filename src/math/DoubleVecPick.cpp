// DoubleVecPick.cpp - the pick of DoubleVec.
#include "karvo/math/DoubleVecPick.h"

#include "vec_family.h"

namespace {
using PickFamily = karvo::detail::VecFamily<DoubleVec>;
} // namespace

// The members this class shares with its family, each forwarding to the one
// implementation in VecFamily (vec_family.h).
DoubleVecPick::DoubleVecPick(DoubleVec& v, const IntVec& indices) : fVec(v), fIndices(indices) {}

DoubleVecPick::DoubleVecPick(const DoubleVecPick& p) : fVec(p.fVec), fIndices(p.fIndices) {}

DoubleVecPick& DoubleVecPick::operator=(const DoubleVec& v) {
    return PickFamily::pickAssign(*this, v);
}

DoubleVecPick& DoubleVecPick::operator=(const DoubleVecPick& p) {
    return PickFamily::pickAssign(*this, p);
}

DoubleVecPick& DoubleVecPick::operator=(PickFamily::T value) {
    return PickFamily::pickFill(*this, value);
}

void DoubleVecPick::assertElements() const {
    PickFamily::assertElements(*this);
}

void DoubleVecPick::lengthCheck(unsigned n) const {
    PickFamily::pickLengthCheck(*this, n);
}
