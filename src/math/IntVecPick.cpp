// IntVecPick.cpp - the pick of IntVec.
#include "karvo/math/IntVecPick.h"

#include "vec_family.h"

namespace {
using PickFamily = karvo::detail::VecFamily<IntVec>;
} // namespace

// The members this class shares with its family, each forwarding to the one
// implementation in VecFamily (vec_family.h).
IntVecPick::IntVecPick(IntVec& v, const IntVec& indices) : fVec(v), fIndices(indices) {}

IntVecPick::IntVecPick(const IntVecPick& p) : fVec(p.fVec), fIndices(p.fIndices) {}

IntVecPick& IntVecPick::operator=(const IntVec& v) {
    return PickFamily::pickAssign(*this, v);
}

IntVecPick& IntVecPick::operator=(const IntVecPick& p) {
    return PickFamily::pickAssign(*this, p);
}

IntVecPick& IntVecPick::operator=(PickFamily::T value) {
    return PickFamily::pickFill(*this, value);
}

void IntVecPick::assertElements() const {
    PickFamily::assertElements(*this);
}

void IntVecPick::lengthCheck(unsigned n) const {
    PickFamily::pickLengthCheck(*this, n);
}
