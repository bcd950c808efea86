// IntVecPick.h - an indexed view of a IntVec: element k is element
// indices(k) of the vector.
#ifndef KARVO_MATH_INTVECPICK_H
#define KARVO_MATH_INTVECPICK_H

#include "karvo/export.h"
#include "karvo/math/IntVec.h"
#include "karvo/math/IntVec.h"

/// A pick: a view of a IntVec (sharing its block) through an IntVec of
/// indices (sharing the caller's index storage). Its length is the number of
/// indices. Made by IntVec::vecPick, which checks nothing; element access is
/// unchecked, and assertElements() is there for callers that want the check.
/// Assignments check the lengths (VNMATCH with the message name
/// "IntVecPick") and copy element k to pick element k; a source that shares
/// the picked vector's storage is copied first, so that the values it had
/// before the assignment are the ones written.
class KARVO_API IntVecPick {
  public:
    /// View: shares both the vector and the indices.
    IntVecPick(const IntVecPick& p);

    /// Number of picked elements.
    unsigned length() const { return fIndices.length(); }
    /// Picked element k (vector element indices(k)); unchecked.
    int& operator()(int k) { return fVec(fIndices(k)); }
    int operator()(int k) const { return fVec(fIndices(k)); }

    /// Copies v(k) into picked element k; v's length must equal length().
    IntVecPick& operator=(const IntVec& v);
    /// Copies p(k) into picked element k; the lengths must match.
    IntVecPick& operator=(const IntVecPick& p);
    /// Writes value into every picked element.
    IntVecPick& operator=(int value);

  protected:
    /// INDEX (terminating) for the first k whose index is negative or not
    /// below the vector's length; prints the index and the length - 1.
    void assertElements() const;
    /// VNMATCH (terminating) unless length() == n; prints length(), then n.
    void lengthCheck(unsigned n) const;

  private:
    IntVecPick(IntVec& v, const IntVec& indices);

    friend class IntVec;
    friend struct karvo::detail::VecFamily<IntVec>;

    IntVec fVec;
    IntVec fIndices;
};

#endif // KARVO_MATH_INTVECPICK_H
