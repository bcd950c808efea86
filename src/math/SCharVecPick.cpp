// SCharVecPick.cpp - the pick of SCharVec.
#include "karvo/math/SCharVecPick.h"

#include "vec_family.h"

namespace {
using PickFamily = karvo::detail::VecFamily<SCharVec>;
} // namespace

// The members this class shares with its family, each forwarding to the one
// implementation in VecFamily (vec_family.h).
SCharVecPick::SCharVecPick(SCharVec& v, const IntVec& indices) : fVec(v), fIndices(indices) {}

SCharVecPick::SCharVecPick(const SCharVecPick& p) : fVec(p.fVec), fIndices(p.fIndices) {}

SCharVecPick& SCharVecPick::operator=(const SCharVec& v) {
    return PickFamily::pickAssign(*this, v);
}

SCharVecPick& SCharVecPick::operator=(const SCharVecPick& p) {
    return PickFamily::pickAssign(*this, p);
}

SCharVecPick& SCharVecPick::operator=(PickFamily::T value) {
    return PickFamily::pickFill(*this, value);
}

void SCharVecPick::assertElements() const {
    PickFamily::assertElements(*this);
}

void SCharVecPick::lengthCheck(unsigned n) const {
    PickFamily::pickLengthCheck(*this, n);
}
