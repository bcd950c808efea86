// DoubleGenMatPick.cpp - the pick of DoubleGenMat.
#include "karvo/math/DoubleGenMatPick.h"

#include "mat_family.h"

namespace {
using PickFamily = karvo::detail::PickFamily<DoubleGenMatPick, DoubleGenMat>;
const RWMATXInit rwmatxInit;
} // namespace

// The members this class shares with its family, each forwarding to the one
// implementation in the matrix families (mat_family.h).
DoubleGenMatPick::DoubleGenMatPick(DoubleGenMat& a, const IntVec& rowIndices,
                                   const IntVec& colIndices)
    : fMat(a), fRows(rowIndices), fCols(colIndices) {
    PickFamily::check(a, rowIndices, colIndices);
}

DoubleGenMatPick::DoubleGenMatPick(const DoubleGenMatPick& p)
    : fMat(p.fMat), fRows(p.fRows), fCols(p.fCols) {}
void DoubleGenMatPick::zero() {
    PickFamily::fill(*this, PickFamily::T(0));
}

DoubleGenMatPick& DoubleGenMatPick::operator=(PickFamily::T value) {
    return PickFamily::fill(*this, value);
}

DoubleGenMatPick& DoubleGenMatPick::operator=(const DoubleGenMat& a) {
    return PickFamily::assign(*this, a);
}

DoubleGenMatPick& DoubleGenMatPick::operator=(const DoubleGenMatPick& p) {
    return PickFamily::assign(*this, p);
}
