// DoubleVecPick.h - an indexed view of a DoubleVec: element k is element
// indices(k) of the vector.
#ifndef KARVO_MATH_DOUBLEVECPICK_H
#define KARVO_MATH_DOUBLEVECPICK_H

#include "karvo/export.h"
#include "karvo/math/DoubleVec.h"
#include "karvo/math/IntVec.h"

/// A pick: a view of a DoubleVec (sharing its block) through an IntVec of
/// indices (sharing the caller's index storage). Its length is the number of
/// indices. Made by DoubleVec::vecPick, which checks nothing; element access is
/// unchecked, and assertElements() is there for callers that want the check.
/// Assignments check the lengths (VNMATCH with the message name
/// "DoubleVecPick") and copy element k to pick element k; a source that shares
/// the picked vector's storage is copied first, so that the values it had
/// before the assignment are the ones written.
class KARVO_API DoubleVecPick {
  public:
    /// View: shares both the vector and the indices.
    DoubleVecPick(const DoubleVecPick& p);

    /// Number of picked elements.
    unsigned length() const { return fIndices.length(); }
    /// Picked element k (vector element indices(k)); unchecked.
    double& operator()(int k) { return fVec(fIndices(k)); }
    double operator()(int k) const { return fVec(fIndices(k)); }

    /// Copies v(k) into picked element k; v's length must equal length().
    DoubleVecPick& operator=(const DoubleVec& v);
    /// Copies p(k) into picked element k; the lengths must match.
    DoubleVecPick& operator=(const DoubleVecPick& p);
    /// Writes value into every picked element.
    DoubleVecPick& operator=(double value);

  protected:
    /// INDEX (terminating) for the first k whose index is negative or not
    /// below the vector's length; prints the index and the length - 1.
    void assertElements() const;
    /// VNMATCH (terminating) unless length() == n; prints length(), then n.
    void lengthCheck(unsigned n) const;

  private:
    DoubleVecPick(DoubleVec& v, const IntVec& indices);

    friend class DoubleVec;
    friend struct karvo::detail::VecFamily<DoubleVec>;

    DoubleVec fVec;
    IntVec fIndices;
};

#endif // KARVO_MATH_DOUBLEVECPICK_H
