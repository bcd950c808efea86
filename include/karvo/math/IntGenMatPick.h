// IntGenMatPick.h - an indexed view of an IntGenMat: pick element (r, c) is matrix
// element (rowIndices(r), colIndices(c)).
#ifndef KARVO_MATH_INTGENMATPICK_H
#define KARVO_MATH_INTGENMATPICK_H

#include "karvo/export.h"
#include "karvo/math/IntGenMat.h"
#include "karvo/math/IntVec.h"

/// A pick: a view of a IntGenMat (sharing its storage) through an IntVec of
/// row indices and one of column indices (both sharing the caller's index
/// storage); rows() is the number of row indices and cols() that of column
/// indices. Made by IntGenMat::matPick, which checks every index against the
/// matrix, each list from its last index to its first, and raises "Matrix pick
/// out of range: index %d not in 0->%d" (terminating) for the first bad one.
/// Assignments need equal shapes ("Matrix sizes don't match", the source's
/// shape first) and copy element (r, c) to pick element (r, c); a source that
/// shares the picked storage is copied first.
class KARVO_API IntGenMatPick {
  public:
    /// View: shares the matrix and both index vectors.
    IntGenMatPick(const IntGenMatPick& p);

    unsigned rows() const { return fRows.length(); }
    unsigned cols() const { return fCols.length(); }
    /// Pick element (r, c); unchecked.
    int& operator()(int r, int c) { return fMat(fRows(r), fCols(c)); }
    int operator()(int r, int c) const { return fMat(fRows(r), fCols(c)); }

    /// Sets every picked element to 0.
    void zero();
    /// Writes value into every picked element.
    IntGenMatPick& operator=(int value);
    /// Copies a into the picked elements; the shapes must be equal.
    IntGenMatPick& operator=(const IntGenMat& a);
    IntGenMatPick& operator=(const IntGenMatPick& p);

  private:
    IntGenMatPick(IntGenMat& a, const IntVec& rowIndices, const IntVec& colIndices);

    friend class IntGenMat;
    friend struct karvo::detail::MatAccess<IntGenMatPick>;

    IntGenMat fMat;
    IntVec fRows;
    IntVec fCols;
};

#endif // KARVO_MATH_INTGENMATPICK_H
