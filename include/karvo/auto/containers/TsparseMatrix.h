// TsparseMatrix.h - a column-compressed sparse matrix of doubles.
//
// Storage: four vectors and six counters. Column c holds counts(c) entries at
// positions beginnings(c) ... beginnings(c) + counts(c) - 1 of indices (their
// row indices) and data (their values); the columns follow one another in
// order from position 0 without gaps, so all entries fill positions
// 0 ... numberOfElements() - 1. The per-column vectors are
// maxNumberOfCols() long, the per-entry vectors maxNumberOfElements() long.
// Within a column the row indices ascend when the matrix was built by set()
// and add(); a row index occurs at most once per column.
//
// Zero rule: a value is zero when its magnitude is at most 1e-9. set() and
// addCol(const DoubleVec&) store only the other values, and removeZeros()
// drops zero entries; a NaN is not zero and is stored.
//
// Capacity grows only on request (a resize argument, or resizeMax) and to the
// exact size asked for; it never shrinks. Building column by column with
// resize = 1 therefore reallocates at every column: pre-size the matrix
// (constructor or resizeMax) when building large matrices.
//
// Sharing: copies and reference() share the four vectors (DoubleVec.h), not
// the counters. Value writes (setElement, the views of storedCol) are seen by
// every sharer. Every structural edit (set, add, addCol, keepCols, removeCol,
// removeCols, removeZeros, operator=) first gives this matrix storage of its
// own (deepenShallowCopy, free when nothing is shared), so it never rewrites
// the entries of another matrix.
//
// Failures are reported by an int result (1 success, 0 refusal) and leave the
// matrix unchanged, except that keepCols and removeCols sort the caller's list
// even when they then refuse. Row indices outside 0 ... rows() - 1 (possible
// after addCol, which does not check them) are skipped by every reader.
#ifndef KARVO_AUTO_CONTAINERS_TSPARSEMATRIX_H
#define KARVO_AUTO_CONTAINERS_TSPARSEMATRIX_H

#include <iosfwd>

#include "karvo/export.h"
#include "karvo/math/DoubleGenMat.h"
#include "karvo/math/DoubleVec.h"
#include "karvo/math/IntVec.h"

/// A matrix of doubles stored by columns, keeping the entries of magnitude
/// above 1e-9; see the file comment for the storage and sharing rules.
class KARVO_API TsparseMatrix {
  public:
    // ---- Construction and sharing -----------------------------------------
    /// 0 x 0 with no capacity.
    TsparseMatrix();
    /// Empty (0 x 0) with room for maxRows x maxCols and maxRows * maxCols
    /// entries. Negative sizes count as 0.
    TsparseMatrix(int maxRows, int maxCols);
    /// Empty with room for maxRows x maxCols and maxElements entries.
    TsparseMatrix(int maxRows, int maxCols, int maxElements);
    /// The non-zero entries of m; the capacity is m's shape and
    /// m.rows() * m.cols() entries.
    TsparseMatrix(const DoubleGenMat& m);
    /// The same counters; shares m's four vectors.
    TsparseMatrix(const TsparseMatrix& m);

    /// Gives this matrix m's counters and content in storage of its own: each
    /// vector of equal length is copied into, any other is replaced by a copy.
    /// Returns this.
    TsparseMatrix& operator=(const TsparseMatrix& m);
    /// Takes m's counters and shares its four vectors. Returns this.
    TsparseMatrix& reference(const TsparseMatrix& m);
    /// Gives all four vectors storage of their own.
    void deepenShallowCopy();

    // ---- Counters and storage ---------------------------------------------
    /// Logical number of rows; the modifiable form lets a caller set it (for
    /// example after building by addCol).
    int rows() const { return fRows; }
    int& rows() { return fRows; }
    /// Logical number of columns; modifiable as rows().
    int cols() const { return fCols; }
    int& cols() { return fCols; }
    int numberOfElements() const { return fNumberOfElements; }
    int maxNumberOfRows() const { return fMaxRows; }
    int maxNumberOfCols() const { return fMaxCols; }
    int maxNumberOfElements() const { return fMaxElements; }
    /// The storage vectors themselves (sharing storage).
    DoubleVec data() const { return fData; }
    IntVec beginnings() const { return fBeginnings; }
    IntVec counts() const { return fCounts; }
    IntVec indices() const { return fIndices; }

    // ---- Capacity (exact, never shrinks) ----------------------------------
    /// Raises the row capacity to r and the column capacity to c where they
    /// are larger (the per-column vectors are resized keeping their values).
    void resizeMax(int r, int c);
    /// As resizeMax(r, c), then raises the entry capacity to e where larger.
    void resizeMax(int r, int c, int e);

    // ---- Filling: 1 success, 0 refusal (nothing changed) ------------------
    /// Replaces the content with the non-zero entries of m, or of m transposed
    /// when transpose != 0. With resize != 0 the capacity grows to fit; with
    /// resize = 0 a shape or entry count beyond the capacity is refused.
    int set(const DoubleGenMat& m, int resize, int transpose);
    /// Appends the rows of below under this matrix's rows. below without rows
    /// gives 1; a different column count gives 0; lacking room gives 0 with
    /// resize = 0, else the capacity grows. below may be this matrix.
    int add(const TsparseMatrix& below, int resize);
    /// add(TsparseMatrix(m), resize); m without rows gives 1, a column count
    /// other than cols() gives 0.
    int add(const DoubleGenMat& m, int resize);
    /// Appends a column with the given entries (in the given order). An empty
    /// list or lists of different lengths give 0, as does lacking room with
    /// resize = 0. rows() is not changed and the row indices are not checked
    /// (readers skip those outside the rows).
    int addCol(const IntVec& rowIndices, const DoubleVec& values, int resize);
    /// Appends the non-zero entries of a dense column; an all-zero column is
    /// refused with 0.
    int addCol(const DoubleVec& column, int resize);

    // ---- Removal ----------------------------------------------------------
    /// Keeps the listed columns, in ascending order, dropping the others; keep
    /// is sorted in place. With no columns the result is 1; an empty list
    /// clears the matrix (0 x 0) and gives 1; a column outside 0 ... cols - 1
    /// or listed twice gives 0.
    int keepCols(IntVec& keep);
    /// Drops column c; 0 when c is not in 0 ... cols - 1 (with no columns,
    /// c = 0 gives 1).
    int removeCol(int c);
    /// Drops the listed columns; remove is sorted in place. An empty list
    /// gives 1 and removes nothing; a column outside 0 ... cols - 1 or listed
    /// twice gives 0.
    int removeCols(IntVec& remove);
    /// Drops the stored entries whose magnitude is at most 1e-9.
    void removeZeros();

    // ---- Reading ----------------------------------------------------------
    /// The stored value at (r, c), or 0.0 when none is stored or (r, c) is
    /// outside the matrix.
    double element(int r, int c) const;
    double operator()(int r, int c) const { return element(r, c); }
    /// Overwrites the stored value at (r, c) and returns 1 (sharers see it);
    /// 0, changing nothing, when (r, c) is outside or not stored. Never
    /// creates an entry.
    int setElement(int r, int c, double value);
    /// Copy: row r as cols() values, zero where nothing is stored; r equal to
    /// rows() gives zeros, r outside 0 ... rows() an empty vector.
    DoubleVec row(int r) const;
    /// Copy: column c as rows() values; empty when c is not in 0 ... cols - 1.
    DoubleVec col(int c) const;
    /// Makes values and rowIndices views of the stored entries of column c
    /// (writes through them change this matrix) and returns their number; a c
    /// outside 0 ... cols - 1 gives 0 and empty vectors.
    int storedCol(int c, DoubleVec& values, IntVec& rowIndices);
    /// Copy: the dense rows() x cols() matrix.
    DoubleGenMat convert() const;

    /// Writes nothing.
    void printOn(std::ostream& s) const;

  private:
    // Columns that have per-column storage: cols() clipped to the capacity,
    // so that a caller's setting of cols() cannot make a reader overrun.
    int storedCols() const;
    // Takes the six counters of m.
    void copyCounters(const TsparseMatrix& m);
    // Drops every column c with drop[c] != 0, moving the others down.
    void dropColumns(const unsigned char* drop);

    int fRows;
    int fCols;
    int fNumberOfElements;
    int fMaxRows;
    int fMaxCols;
    int fMaxElements;
    IntVec fBeginnings; // per column: position of its first entry
    IntVec fCounts;     // per column: number of entries
    IntVec fIndices;    // per entry: row index
    DoubleVec fData;    // per entry: value
};

/// m.printOn(s); returns s.
KARVO_API std::ostream& operator<<(std::ostream& s, const TsparseMatrix& m);

#endif // KARVO_AUTO_CONTAINERS_TSPARSEMATRIX_H
