// SCharVecPick.h - an indexed view of a SCharVec: element k is element
// indices(k) of the vector.
#ifndef KARVO_MATH_SCHARVECPICK_H
#define KARVO_MATH_SCHARVECPICK_H

#include "karvo/export.h"
#include "karvo/math/SCharVec.h"
#include "karvo/math/IntVec.h"

/// A pick: a view of a SCharVec (sharing its block) through an IntVec of
/// indices (sharing the caller's index storage). Its length is the number of
/// indices. Made by SCharVec::vecPick, which checks nothing; element access is
/// unchecked, and assertElements() is there for callers that want the check.
/// Assignments check the lengths (VNMATCH with the message name
/// "SCharVecPick") and copy element k to pick element k; a source that shares
/// the picked vector's storage is copied first, so that the values it had
/// before the assignment are the ones written.
class KARVO_API SCharVecPick {
  public:
    /// View: shares both the vector and the indices.
    SCharVecPick(const SCharVecPick& p);

    /// Number of picked elements.
    unsigned length() const { return fIndices.length(); }
    /// Picked element k (vector element indices(k)); unchecked.
    signed char& operator()(int k) { return fVec(fIndices(k)); }
    signed char operator()(int k) const { return fVec(fIndices(k)); }

    /// Copies v(k) into picked element k; v's length must equal length().
    SCharVecPick& operator=(const SCharVec& v);
    /// Copies p(k) into picked element k; the lengths must match.
    SCharVecPick& operator=(const SCharVecPick& p);
    /// Writes value into every picked element.
    SCharVecPick& operator=(signed char value);

  protected:
    /// INDEX (terminating) for the first k whose index is negative or not
    /// below the vector's length; prints the index and the length - 1.
    void assertElements() const;
    /// VNMATCH (terminating) unless length() == n; prints length(), then n.
    void lengthCheck(unsigned n) const;

  private:
    SCharVecPick(SCharVec& v, const IntVec& indices);

    friend class SCharVec;
    friend struct karvo::detail::VecFamily<SCharVec>;

    SCharVec fVec;
    IntVec fIndices;
};

#endif // KARVO_MATH_SCHARVECPICK_H
