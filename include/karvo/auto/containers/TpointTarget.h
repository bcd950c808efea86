// TpointTarget.h - where a point should go: its original and target
// positions, the value to achieve (by default the displacement target -
// original) and a list of constraint entries, each a parameter pair (u, v)
// with derivative orders (dU, dV) and a multiplier.
//
// It is the exchange record between the code that collects point constraints
// and the fitting code that meets them; it solves nothing. All its parts are
// vectors with the sharing rules of DoubleVec.h: the constructors take private
// copies of their arguments, the copy constructor shares every part, and
// assignment copies into the present storage where the lengths agree (holders
// sharing it see the values) and takes a private copy where they do not.
//
// Nothing here reports an error: an original and a target of different
// lengths are accepted, and then the value stays the target and offset() is
// NaN.
#ifndef KARVO_AUTO_CONTAINERS_TPOINTTARGET_H
#define KARVO_AUTO_CONTAINERS_TPOINTTARGET_H

#include "karvo/export.h"
#include "karvo/math/DoubleVec.h"
#include "karvo/math/IntVec.h"

/// A point constraint record; see the file comment for the sharing rules.
class KARVO_API TpointTarget {
  public:
    /// Private copies of every argument. The value is target - original when
    /// keepTarget is 0, the two points have the same length and u, v, dU, dV
    /// and multiplier all have the length of u; otherwise it is the target.
    TpointTarget(const DoubleVec& target, const DoubleVec& original, int keepTarget,
                 const DoubleVec& u, const DoubleVec& v, const IntVec& dU, const IntVec& dV,
                 const DoubleVec& multiplier);
    /// One entry (u, v, dU, dV) with multiplier 1.0. The value is
    /// target - original when keepTarget is 0 and the two points have the
    /// same length, otherwise the target.
    TpointTarget(const DoubleVec& target, const DoubleVec& original, int keepTarget, double u,
                 double v, int dU, int dV);
    /// Shares every part of t.
    TpointTarget(const TpointTarget& t);
    /// Each part of t copied into this part's storage when the lengths agree,
    /// else a private copy of t's part. Returns this.
    TpointTarget& operator=(const TpointTarget& t);

    const DoubleVec& original() const { return fOriginal; }
    const DoubleVec& target() const { return fTarget; }
    const DoubleVec& value() const { return fValue; }
    const DoubleVec& vecU() const { return fU; }
    const DoubleVec& vecV() const { return fV; }
    const IntVec& vecDU() const { return fDU; }
    const IntVec& vecDV() const { return fDV; }
    const DoubleVec& multiplier() const { return fMultiplier; }
    /// Entry i of each list; unchecked.
    double u(int i) const { return fU(i); }
    double v(int i) const { return fV(i); }
    int dU(int i) const { return fDU(i); }
    int dV(int i) const { return fDV(i); }
    /// Number of entries: the length of the u parameters.
    int totalValues() const { return static_cast<int>(fU.length()); }

    /// Sets the value to v: copied into the value's storage when the lengths
    /// agree, else the value becomes a private copy of v.
    void setValue(const DoubleVec& v);
    /// Sets the original to o, as setValue does; the value is not recomputed.
    void setOriginal(const DoubleVec& o);
    /// Sets the value to the target, then subtracts the original when
    /// keepTarget is 0 and the two points have the same length.
    void resetValue(int keepTarget);
    /// The Euclidean length (DoubleVec::vecLen) of target - original, from the
    /// stored points (not the value); NaN when their lengths differ.
    double offset() const;

  private:
    DoubleVec fOriginal;
    DoubleVec fTarget;
    DoubleVec fValue;
    DoubleVec fU;
    DoubleVec fV;
    IntVec fDU;
    IntVec fDV;
    DoubleVec fMultiplier;
};

#endif // KARVO_AUTO_CONTAINERS_TPOINTTARGET_H
