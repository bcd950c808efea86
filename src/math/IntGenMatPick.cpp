// IntGenMatPick.cpp - the pick of IntGenMat.
#include "karvo/math/IntGenMatPick.h"

#include "mat_family.h"

namespace {
using PickFamily = karvo::detail::PickFamily<IntGenMatPick, IntGenMat>;
const RWMATXInit rwmatxInit;
} // namespace

// The members this class shares with its family, each forwarding to the one
// implementation in the matrix families (mat_family.h).
IntGenMatPick::IntGenMatPick(IntGenMat& a, const IntVec& rowIndices, const IntVec& colIndices)
    : fMat(a), fRows(rowIndices), fCols(colIndices) {
    PickFamily::check(a, rowIndices, colIndices);
}

IntGenMatPick::IntGenMatPick(const IntGenMatPick& p)
    : fMat(p.fMat), fRows(p.fRows), fCols(p.fCols) {}
void IntGenMatPick::zero() {
    PickFamily::fill(*this, PickFamily::T(0));
}

IntGenMatPick& IntGenMatPick::operator=(PickFamily::T value) {
    return PickFamily::fill(*this, value);
}

IntGenMatPick& IntGenMatPick::operator=(const IntGenMat& a) {
    return PickFamily::assign(*this, a);
}

IntGenMatPick& IntGenMatPick::operator=(const IntGenMatPick& p) {
    return PickFamily::assign(*this, p);
}
