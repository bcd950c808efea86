// DoubleGenMatPick.h - an indexed view of a DoubleGenMat: pick element (r, c) is matrix
// element (rowIndices(r), colIndices(c)).
#ifndef KARVO_MATH_DOUBLEGENMATPICK_H
#define KARVO_MATH_DOUBLEGENMATPICK_H

#include "karvo/export.h"
#include "karvo/math/DoubleGenMat.h"
#include "karvo/math/IntVec.h"

/// A pick: a view of a DoubleGenMat (sharing its storage) through an IntVec of
/// row indices and one of column indices (both sharing the caller's index
/// storage); rows() is the number of row indices and cols() that of column
/// indices. Made by DoubleGenMat::matPick, which checks every index against the
/// matrix, each list from its last index to its first, and raises "Matrix pick
/// out of range: index %d not in 0->%d" (terminating) for the first bad one.
/// Assignments need equal shapes ("Matrix sizes don't match", the source's
/// shape first) and copy element (r, c) to pick element (r, c); a source that
/// shares the picked storage is copied first.
class KARVO_API DoubleGenMatPick {
  public:
    /// View: shares the matrix and both index vectors.
    DoubleGenMatPick(const DoubleGenMatPick& p);

    unsigned rows() const { return fRows.length(); }
    unsigned cols() const { return fCols.length(); }
    /// Pick element (r, c); unchecked.
    double& operator()(int r, int c) { return fMat(fRows(r), fCols(c)); }
    double operator()(int r, int c) const { return fMat(fRows(r), fCols(c)); }

    /// Sets every picked element to 0.
    void zero();
    /// Writes value into every picked element.
    DoubleGenMatPick& operator=(double value);
    /// Copies a into the picked elements; the shapes must be equal.
    DoubleGenMatPick& operator=(const DoubleGenMat& a);
    DoubleGenMatPick& operator=(const DoubleGenMatPick& p);

  private:
    DoubleGenMatPick(DoubleGenMat& a, const IntVec& rowIndices, const IntVec& colIndices);

    friend class DoubleGenMat;
    friend struct karvo::detail::MatAccess<DoubleGenMatPick>;

    DoubleGenMat fMat;
    IntVec fRows;
    IntVec fCols;
};

#endif // KARVO_MATH_DOUBLEGENMATPICK_H
