// TnumberSequence.h - a non-decreasing sequence of doubles with repeats, as
// the knot vector of a B-spline: each distinct value is a breakpoint and the
// number of times it occurs its multiplicity.
//
// The sequence is one DoubleVec and follows its sharing rules (DoubleVec.h):
// data() and reference() share the storage until one side calls
// deepenShallowCopy(); the copy constructor detaches. add() and remove()
// replace this sequence's storage with new storage, so other holders of the
// old storage keep the old values.
//
// The values ascend when the sequence was built from values or by the
// single-value add(); add(const DoubleVec&) keeps them ascending only when
// its argument ascends. Values compare exactly everywhere except in extra(),
// which takes a tolerance. Nothing here reports an error: bad indices give
// the documented results.
#ifndef KARVO_AUTO_CONTAINERS_TNUMBERSEQUENCE_H
#define KARVO_AUTO_CONTAINERS_TNUMBERSEQUENCE_H

#include <iosfwd>

#include "karvo/export.h"
#include "karvo/math/DoubleVec.h"
#include "karvo/math/IntVec.h"

/// An ascending sequence of doubles over one DoubleVec; see the file comment
/// for the sharing rules.
class KARVO_API TnumberSequence {
  public:
    // ---- Construction and sharing -----------------------------------------
    /// Empty.
    TnumberSequence();
    /// Copy: the same values in storage of its own.
    TnumberSequence(const TnumberSequence& s);
    /// n values start, start + step, start + 2 step, ..., formed by repeated
    /// addition as DoubleVec(n, start, step) does; n <= 0 gives an empty one.
    TnumberSequence(double start, double step, int n);
    /// Copy of values, sorted ascending with sortDoubleVecInPlace.
    TnumberSequence(const DoubleVec& values);

    /// Copies s's values into this storage when the lengths are equal (holders
    /// sharing this storage see them); a sequence of another length takes a
    /// private copy of s's values. Returns this.
    TnumberSequence& operator=(const TnumberSequence& s);
    /// Shares s's storage. Returns this.
    TnumberSequence& reference(TnumberSequence& s);
    /// Gives this sequence storage of its own.
    void deepenShallowCopy();

    // ---- Reading ----------------------------------------------------------
    /// The values, sharing this sequence's storage.
    DoubleVec data() const { return fValues; }
    /// Number of values, multiplicities counted.
    int length() const { return static_cast<int>(fValues.length()); }
    /// Value i; unchecked.
    double operator()(int i) const { return fValues(i); }
    /// With left = 0: the index of the last value not above x, found by a scan
    /// from the front (-1 when x is below the first value or the sequence is
    /// empty). With left != 0: from that index r, the last index whose value
    /// is below value(r), or 0 when there is none; r = -1 and r = 0 are
    /// returned as they are. On 0 0 0 1 1 2 2 2, x = 1.5 gives 4 and 2.
    /// Cost: a linear scan (the sequence need not ascend).
    int findInterval(double x, int left) const;
    /// The index of the breakpoint to which value i belongs: the number of
    /// changes of value before i; -1 when i is not in 0 ... length - 1.
    int whichBreakpoint(int i) const;
    /// Copy: the distinct values in order (a value is kept when it differs
    /// from the one before it).
    DoubleVec breakpoints() const;
    /// Copy: the multiplicity of each breakpoint, in the same order.
    IntVec multiplicities() const;

    // ---- Editing (each replaces this sequence's storage) ------------------
    /// Inserts x multiplicity times after the last value not above x, so after
    /// the values equal to it; nothing when multiplicity < 1.
    void add(double x, int multiplicity);
    /// Merges values in: on ties the values already present come first. The
    /// result ascends only when values does. An empty sequence takes a private
    /// copy of values as they are, unsorted; one value is add(values(0), 1).
    void add(const DoubleVec& values);
    /// Removes value i and returns 1; 0, changing nothing, when i is not in
    /// 0 ... length - 1.
    int remove(int i);

    // ---- Static helpers ---------------------------------------------------
    /// Copy: the values of b without a partner in a, both taken as ascending.
    /// b(j) and a(i) are partners when |b(j) - a(i)| <= tolerance; each value
    /// of a partners at most one of b, and a walk in step through both decides
    /// the pairs. With a = 0 1 2, b = 0 0.5 1.0001 3, tolerance 0.001: 0.5 3.
    static DoubleVec extra(const TnumberSequence& a, const TnumberSequence& b, double tolerance);
    /// Sorts v ascending in place (through its stride), stably: the order of a
    /// bubble sort that swaps neighbours when v(j) is not >= v(j - 1). Without
    /// NaN that is the stable ascending order (-0.0 and 0.0 keep their order);
    /// a NaN takes the bubble sort itself, whose cost is quadratic.
    static void sortDoubleVecInPlace(DoubleVec& v);
    /// Sorts v ascending in place (through its stride).
    static void sortIntVecInPlace(IntVec& v);

    // ---- Streams (inert) --------------------------------------------------
    /// Write nothing.
    void printOn(std::ostream& s) const;
    void printRaw(std::ostream& s) const;
    /// Reads nothing and returns 0.
    int readRaw(std::istream& s);

  private:
    DoubleVec fValues; // the values, ascending
};

/// s.printOn(out); returns out.
KARVO_API std::ostream& operator<<(std::ostream& out, const TnumberSequence& s);

#endif // KARVO_AUTO_CONTAINERS_TNUMBERSEQUENCE_H
