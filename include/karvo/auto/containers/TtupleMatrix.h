// TtupleMatrix.h - a rows x cols grid of tuples of s doubles in one DoubleVec.
//
// Layout: tuples are stored column by column. Tuple (i, j), row i and column
// j, starts at data position (i + j * rows) * s, so column j is one contiguous
// run of rows * s doubles starting at j * rows * s. The tuple size s is at
// least 1: every constructor takes a smaller size as 1.
//
// Sharing follows TtupleVector.h: copies share the storage, copy() and
// deepenShallowCopy() detach; on a const matrix the tuple and column accessors
// return copies, on a modifiable one views that write into the grid. The
// exceptions: component() is a view even on a const matrix, row() and
// rowVector() are always copies. Each method says which.
//
// Unchecked access (point, operator()) trusts the caller; boundsCheck() is
// there for callers that want a checked index. Bad arguments of the other
// operations give the empty or default results documented below and change
// nothing. Negative counts are taken as 0.
#ifndef KARVO_AUTO_CONTAINERS_TTUPLEMATRIX_H
#define KARVO_AUTO_CONTAINERS_TTUPLEMATRIX_H

#include <iosfwd>

#include "karvo/export.h"
#include "karvo/auto/containers/TtupleVector.h"
#include "karvo/math/DoubleGenMat.h"
#include "karvo/math/DoubleVec.h"
#include "karvo/math/IntVec.h"

/// A column-major grid of tuples of size() doubles in one shared DoubleVec;
/// see the file comment for the layout and the sharing rules.
class KARVO_API TtupleMatrix {
  public:
    // ---- Construction -----------------------------------------------------
    /// Tuple size 1, 0 x 0.
    TtupleMatrix();
    /// The same fields; shares m's data.
    TtupleMatrix(const TtupleMatrix& m);
    /// rows x cols tuples of size s with every component value.
    TtupleMatrix(int s, int rows, int cols, double value);
    /// Shares data as the storage. data must hold at least s * rows * cols
    /// values; a shorter one gives a 0 x 0 grid of tuple size s.
    TtupleMatrix(int s, int rows, int cols, DoubleVec& data);

    /// Copies m's values into this storage when the tuple sizes, the shapes
    /// and the data lengths all agree; otherwise changes nothing. Returns this.
    TtupleMatrix& operator=(const TtupleMatrix& m);
    /// Takes m's fields and shares m's data. Returns this.
    TtupleMatrix& reference(TtupleMatrix& m);
    /// Copy: the same grid in storage of its own.
    TtupleMatrix copy() const;
    /// Gives this grid storage of its own (DoubleVec::deepenShallowCopy).
    void deepenShallowCopy();

    // ---- Shape ------------------------------------------------------------
    int rows() const { return fRows; }
    int cols() const { return fCols; }
    /// Tuple size s (at least 1).
    int size() const { return fSize; }
    /// The storage, shared.
    DoubleVec data() const { return fData; }
    /// Checks 0 <= i < rows(), then 0 <= j < cols(). A bad row reports
    /// "**** Bounds checking ( bad row, i ) in FILE auto/containers/TtupleMatrix LINE 37",
    /// a bad column "... ( bad column, j ) ... LINE 41", through rptError,
    /// and ends the process.
    void boundsCheck(int i, int j) const;

    // ---- Tuples, rows and columns -----------------------------------------
    /// Tuple (i, j): a view (non-const) or a copy (const); unchecked.
    DoubleVec point(int i, int j);
    DoubleVec point(int i, int j) const;
    DoubleVec operator()(int i, int j) { return point(i, j); }
    DoubleVec operator()(int i, int j) const { return point(i, j); }
    /// The rows * s doubles of column j: a view (non-const) or a copy (const);
    /// empty when j is not in 0 ... cols - 1.
    DoubleVec column(int j);
    DoubleVec column(int j) const;
    /// Copy of the cols * s doubles of row i, tuple (i, 0) first; empty when i
    /// is not in 0 ... rows - 1.
    DoubleVec row(int i) const;
    /// Copy: TtupleVector(s, row(i)).
    TtupleVector rowVector(int i) const;
    /// TtupleVector(s, column(j)): shares this grid's storage (non-const) or
    /// holds a copy (const).
    TtupleVector columnVector(int j);
    TtupleVector columnVector(int j) const;

    // ---- Components -------------------------------------------------------
    /// View (even on a const grid): the rows x cols matrix whose element
    /// (i, j) is component k of tuple (i, j), sharing this grid's storage; an
    /// empty matrix when k is not in 0 ... s - 1.
    DoubleGenMat component(int k) const;
    /// Writes m into component k of every tuple: element (i, j) of m goes to
    /// component k of tuple (i, j). Changes nothing when k is not in
    /// 0 ... s - 1 or m is not rows x cols.
    void setComponent(int k, const DoubleGenMat& m);
    /// Copy: the Euclidean length (DoubleVec::vecLen) of every tuple.
    DoubleGenMat vecLen() const;

    // ---- Selections (copies) ----------------------------------------------
    /// A grid of size s with the listed rows, in list order, and all columns;
    /// the default grid (size 1, 0 x 0) when any listed row is not in
    /// 0 ... rows - 1.
    TtupleMatrix rows(const IntVec& list) const;
    /// A grid of size s with all rows and the listed columns, in list order;
    /// the default grid when any listed column is not in 0 ... cols - 1.
    TtupleMatrix cols(const IntVec& list) const;

    // ---- Streams (inert) --------------------------------------------------
    /// Write nothing.
    void printOn(std::ostream& s) const;
    void printRaw(std::ostream& s) const;
    /// Reads nothing and returns 0.
    int readRaw(std::istream& s);

  private:
    int fSize;       // tuple size, at least 1
    int fRows;       // tuples per column
    int fCols;       // columns
    DoubleVec fData; // the tuples, column by column
};

/// m.printOn(s); returns s.
KARVO_API std::ostream& operator<<(std::ostream& s, const TtupleMatrix& m);

#endif // KARVO_AUTO_CONTAINERS_TTUPLEMATRIX_H
