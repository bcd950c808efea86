// TpointTarget.cpp - point constraint records.
#include "karvo/auto/containers/TpointTarget.h"

#include <limits>

#include "fitting_impl.h"

using karvo::detail::assignOrCopy;

// Every vector is copied, so the record owns its storage. fValue is recomputed only when u, v, dU,
// dV and multiplier all have the same length; otherwise it stays a copy of the target.
TpointTarget::TpointTarget(const DoubleVec& target, const DoubleVec& original, int keepTarget,
                           const DoubleVec& u, const DoubleVec& v, const IntVec& dU,
                           const IntVec& dV, const DoubleVec& multiplier)
    : fOriginal(original.copy()), fTarget(target.copy()), fValue(target.copy()), fU(u.copy()),
      fV(v.copy()), fDU(dU.copy()), fDV(dV.copy()), fMultiplier(multiplier.copy()) {
    const unsigned n = u.length();
    if (v.length() == n && dU.length() == n && dV.length() == n && multiplier.length() == n)
        resetValue(keepTarget);
}

// This is the single-point form, with a multiplier of 1.
TpointTarget::TpointTarget(const DoubleVec& target, const DoubleVec& original, int keepTarget,
                           double u, double v, int dU, int dV)
    : fOriginal(original.copy()), fTarget(target.copy()), fValue(target.copy()), fU(1, u), fV(1, v),
      fDU(1, dU), fDV(1, dV), fMultiplier(1, 1.0) {
    resetValue(keepTarget);
}

// Unlike operator=, which goes through assignOrCopy, this copies each vector handle as it is.
TpointTarget::TpointTarget(const TpointTarget& t)
    : fOriginal(t.fOriginal), fTarget(t.fTarget), fValue(t.fValue), fU(t.fU), fV(t.fV), fDU(t.fDU),
      fDV(t.fDV), fMultiplier(t.fMultiplier) {}

TpointTarget& TpointTarget::operator=(const TpointTarget& t) {
    if (this == &t)
        return *this;
    assignOrCopy(fOriginal, t.fOriginal);
    assignOrCopy(fTarget, t.fTarget);
    assignOrCopy(fValue, t.fValue);
    assignOrCopy(fU, t.fU);
    assignOrCopy(fV, t.fV);
    assignOrCopy(fDU, t.fDU);
    assignOrCopy(fDV, t.fDV);
    assignOrCopy(fMultiplier, t.fMultiplier);
    return *this;
}

void TpointTarget::setValue(const DoubleVec& v) {
    assignOrCopy(fValue, v);
}

void TpointTarget::setOriginal(const DoubleVec& o) {
    assignOrCopy(fOriginal, o);
}

// Value becomes target, or target minus original when keepTarget is 0 and the lengths agree. For
// example, target 3, 4 with original 1, 1 gives 2, 3.
void TpointTarget::resetValue(int keepTarget) {
    assignOrCopy(fValue, fTarget);
    if (keepTarget == 0 && fOriginal.length() == fTarget.length())
        fValue -= fOriginal;
}

// A length mismatch gives NaN rather than a length.
double TpointTarget::offset() const {
    if (fOriginal.length() != fTarget.length())
        return std::numeric_limits<double>::quiet_NaN();
    return (fTarget - fOriginal).vecLen();
}
