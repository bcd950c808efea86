// TtupleVector.h - a list of points of one dimension (tuples of s doubles)
// stored one after another in one DoubleVec.
//
// Layout: tuple i occupies data positions i * s ... i * s + s - 1, and
// component k of all tuples is the strided view starting at k with stride s.
// The tuple size s is at least 1: every constructor takes a smaller size as 1.
//
// Sharing follows DoubleVec.h: a copy-constructed tuple vector shares its
// storage, copy() and deepenShallowCopy() detach. An operation on a const
// object returns a copy, the same operation on a modifiable object a view that
// writes into this vector; the exceptions are component() (a view even on a
// const object) and rPoints() (always a copy). Each method says which.
//
// Unchecked access (point, operator()) trusts the caller; operator[] checks
// the index and ends the process on a bad one. Selections answer bad ranges
// with empty results or 0 as documented. Negative counts are taken as 0.
#ifndef KARVO_AUTO_CONTAINERS_TTUPLEVECTOR_H
#define KARVO_AUTO_CONTAINERS_TTUPLEVECTOR_H

#include <iosfwd>

#include "karvo/export.h"
#include "karvo/math/DoubleVec.h"
#include "karvo/math/IntVec.h"

/// A list of tuples of size() doubles in one shared DoubleVec; see the file
/// comment for the layout and the sharing rules.
class KARVO_API TtupleVector {
  public:
    // ---- Construction -----------------------------------------------------
    /// Tuple size 1, no data.
    TtupleVector();
    /// The same tuple size; shares v's data.
    TtupleVector(const TtupleVector& v);
    /// n tuples of size s with every component value.
    TtupleVector(int s, int n, double value);
    /// n tuples copied from the n * s consecutive doubles at values.
    TtupleVector(int s, int n, double* values);
    /// n tuples; component k of tuple i is tuples[i][k].
    TtupleVector(int s, int n, double** tuples);
    /// Shares data as the storage (its length need not be a multiple of s:
    /// points() rounds down).
    TtupleVector(int s, DoubleVec& data);

    /// Copies v's values into this storage when the tuple sizes and the data
    /// lengths are equal; otherwise changes nothing. Returns this.
    TtupleVector& operator=(const TtupleVector& v);
    /// Takes v's tuple size and shares v's data. Returns this.
    TtupleVector& reference(TtupleVector& v);
    /// Copy: the same tuples in storage of their own.
    TtupleVector copy() const;
    /// Gives this vector storage of its own (DoubleVec::deepenShallowCopy).
    void deepenShallowCopy();
    /// Makes room for n tuples: the data is resized to n * s, keeping the
    /// values and filling new ones with 0.0 (DoubleVec::resize).
    void resize(int n);

    // ---- Shape ------------------------------------------------------------
    /// Number of whole tuples: data length / size().
    int points() const { return static_cast<int>(fData.length() / unsigned(fSize)); }
    /// Tuple size s (at least 1).
    int size() const { return fSize; }
    /// The storage, shared.
    DoubleVec data() const { return fData; }

    // ---- Tuples -----------------------------------------------------------
    /// Tuple i: a view (non-const) or a copy (const); unchecked.
    DoubleVec point(int i);
    DoubleVec point(int i) const;
    DoubleVec operator()(int i) { return point(i); }
    DoubleVec operator()(int i) const { return point(i); }
    /// As point(i) after checking 0 <= i < points(); a bad index reports
    /// "**** Bounds checking ( bad index, i ) in FILE auto/containers/TtupleVector LINE 36"
    /// through rptError and ends the process.
    DoubleVec operator[](int i);
    DoubleVec operator[](int i) const;
    /// View (even on a const vector) of component k of every tuple: start k,
    /// stride s. Empty when k is not in 0 ... s - 1.
    DoubleVec component(int k) const;
    /// Copy: the Euclidean length (DoubleVec::vecLen) of every tuple.
    DoubleVec vecLen() const;

    // ---- Selections -------------------------------------------------------
    /// View: a tuple vector of size s over tuples start ... start + n - 1, so
    /// writes go to this vector. Empty (size s) when n <= 0 or the range is not
    /// inside 0 ... points() - 1.
    TtupleVector lPoints(int start, int n);
    /// Copy of the same tuples; empty (size s) on the same conditions.
    TtupleVector rPoints(int start, int n) const;
    /// Copy of the listed tuples in list order; the default vector (size 1,
    /// empty) when any listed index is not a tuple index.
    TtupleVector rPoints(const IntVec& list) const;
    /// Tuple start + k receives source's tuple k, k = 0 ... n - 1; 1 on
    /// success. n <= 0 gives 1 at once. Gives 0 and changes nothing when
    /// source's tuple size differs from s, when source holds fewer than n
    /// tuples, or when the range is not inside this vector. A source that
    /// views this vector is read as it was before the call.
    int setPoints(int start, int n, const TtupleVector& source);
    /// Tuple list(k) receives source's tuple k, in list order; 1 when all are
    /// written. Gives 0 and changes nothing when the tuple sizes differ or
    /// source holds fewer tuples than the list; stops with 0 at the first
    /// listed index that is not a tuple index, keeping the tuples written
    /// before it. A source that views this vector is read as it was.
    int setPoints(const IntVec& list, const TtupleVector& source);
    /// Copy: tuples of size n holding components first ... first + n - 1 of
    /// every tuple; the default vector when n <= 0 or the range is not inside
    /// 0 ... s - 1.
    TtupleVector components(int first, int n) const;
    /// Copy: tuples of the listed components in list order; the default
    /// vector when the list is empty or any index is not a component index.
    TtupleVector components(const IntVec& list) const;

    // ---- Streams (inert) --------------------------------------------------
    /// Write nothing.
    void printOn(std::ostream& s) const;
    void printRaw(std::ostream& s) const;
    /// Reads nothing and returns 0.
    int readRaw(std::istream& s);

  private:
    int fSize;       // tuple size, at least 1
    DoubleVec fData; // the tuples, one after another
};

/// v.printOn(s); returns s.
KARVO_API std::ostream& operator<<(std::ostream& s, const TtupleVector& v);

#endif // KARVO_AUTO_CONTAINERS_TTUPLEVECTOR_H
