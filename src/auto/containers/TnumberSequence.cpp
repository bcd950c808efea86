// TnumberSequence.cpp - knot-like number sequences over one DoubleVec.
#include "karvo/auto/containers/TnumberSequence.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <utility>
#include <vector>

#include "fitting_impl.h"

namespace {

// Sorts the elements of a vector view with sortRange, which works on a
// contiguous range: directly on a stride-1 view, through a copy otherwise.
template <class T, class Vec, class Sort>
void sortView(Vec& v, Sort sortRange) {
    const int n = static_cast<int>(v.length());
    if (n < 2)
        return;
    if (v.stride() == 1) {
        sortRange(v.data(), v.data() + n);
        return;
    }
    // Strided views are gathered into a contiguous buffer, sorted there and scattered back.
    std::vector<T> buffer(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        buffer[std::size_t(i)] = v(i);
    sortRange(buffer.data(), buffer.data() + n);
    for (int i = 0; i < n; ++i)
        v(i) = buffer[std::size_t(i)];
}

// The bubble sort that defines the order: neighbours swap when the later one
// is not >= the earlier one. Kept for input with NaN, where no strict weak
// order exists and only this walk gives the defined result.
void bubbleSort(double* a, std::ptrdiff_t n) {
    // Each outer pass carries the smallest remaining value, by the >= test, down to position i.
    for (std::ptrdiff_t i = 0; i + 1 < n; ++i)
        for (std::ptrdiff_t j = n - 1; j > i; --j)
            if (!(a[j] >= a[j - 1]))
                std::swap(a[j], a[j - 1]);
}

// A new vector of n elements copied from v's first n (v stride any).
DoubleVec firstValues(const DoubleVec& v, int n) {
    // The slice is copied so the result has its own storage of exactly n values.
    return v.slice(0, unsigned(n)).copy();
}

} // namespace

TnumberSequence::TnumberSequence() : fValues() {}

// The member copy would share s's storage; deepening gives this sequence its own.
TnumberSequence::TnumberSequence(const TnumberSequence& s) : fValues(s.fValues) {
    fValues.deepenShallowCopy();
}

TnumberSequence::TnumberSequence(double start, double step, int n)
    : fValues(unsigned(karvo::detail::countOrZero(n)), start, step) {}

// findInterval, add, breakpoints and multiplicities all rely on ascending order, so input is
// copied and sorted here.
TnumberSequence::TnumberSequence(const DoubleVec& values) : fValues(values.copy()) {
    sortDoubleVecInPlace(fValues);
}

TnumberSequence& TnumberSequence::operator=(const TnumberSequence& s) {
    if (this == &s)
        return *this;
    karvo::detail::assignOrCopy(fValues, s.fValues);
    return *this;
}

// Both sequences then share one vector. add and remove build a new vector and take that, which
// ends the sharing for the one changed.
TnumberSequence& TnumberSequence::reference(TnumberSequence& s) {
    fValues.reference(s.fValues);
    return *this;
}

void TnumberSequence::deepenShallowCopy() {
    fValues.deepenShallowCopy();
}

// r is the index of the last value <= x, or -1 if x is below all values. When left is nonzero and
// r > 0, the walk steps back at least once to the nearest r with fValues(r) < fValues(r + 1). For
// example, with 0, 1, 1, 2 and x = 1, r is 2; the walk tests r = 1 (1 < 1 fails), then r = 0 (0 <
// 1 holds), giving 0.
int TnumberSequence::findInterval(double x, int left) const {
    const int n = length();
    int i = 0;
    while (i < n && fValues(i) <= x)
        ++i;
    int r = i - 1;
    if (left == 0 || r <= 0)
        return r;
    while (r > 0) {
        --r;
        if (fValues(r) < fValues(r + 1))
            return r;
    }
    return 0;
}

// The unsigned cast also sends negative i to -1. The result counts value changes before i; for 0,
// 0, 1, 2, 2 and i = 4, the changes at j = 1 and j = 2 give 2.
int TnumberSequence::whichBreakpoint(int i) const {
    if (unsigned(i) >= fValues.length())
        return -1;
    int b = 0;
    for (int j = 0; j < i; ++j)
        if (fValues(j + 1) != fValues(j))
            ++b;
    return b;
}

// r is sized for the worst case, where all values are distinct, and trimmed to the k distinct
// values at the end; 0, 0, 1, 2, 2 gives 0, 1, 2.
DoubleVec TnumberSequence::breakpoints() const {
    const int n = length();
    if (n == 0)
        return DoubleVec();
    DoubleVec r(static_cast<unsigned>(n));
    int k = 0;
    r(k++) = fValues(0);
    for (int i = 1; i < n; ++i)
        if (fValues(i) != fValues(i - 1))
            r(k++) = fValues(i);
    return firstValues(r, k);
}

// The run lengths match breakpoints one for one: 0, 0, 1, 2, 2 gives 2, 1, 2.
IntVec TnumberSequence::multiplicities() const {
    const int n = length();
    if (n == 0)
        return IntVec();
    IntVec r(static_cast<unsigned>(n));
    int k = 0;
    r(0) = 1;
    for (int i = 1; i < n; ++i) {
        if (fValues(i) == fValues(i - 1))
            ++r(k);
        else
            r(++k) = 1;
    }
    return r.slice(0, unsigned(k + 1)).copy();
}

// The copies go in after the last value <= x, so after any equal values already present, and the
// order stays ascending. The length is summed in 64 bits before checkedLength. A multiplicity
// below 1 changes nothing.
void TnumberSequence::add(double x, int multiplicity) {
    if (multiplicity < 1)
        return;
    const int n = length();
    const int r = findInterval(x, 0);
    DoubleVec grown(unsigned(karvo::detail::checkedLength(std::int64_t(n) + multiplicity)));
    for (int i = 0; i <= r; ++i)
        grown(i) = fValues(i);
    for (int i = 0; i < multiplicity; ++i)
        grown(r + 1 + i) = x;
    for (int i = r + 1; i < n; ++i)
        grown(i + multiplicity) = fValues(i);
    fValues.reference(grown);
}

// The merge assumes values is already ascending; it is not sorted here. A single value goes
// through add(x, 1), and an empty sequence just takes a copy.
void TnumberSequence::add(const DoubleVec& values) {
    const int nv = static_cast<int>(values.length());
    if (nv == 0)
        return;
    if (nv == 1) {
        add(values(0), 1);
        return;
    }
    const int ns = length();
    if (ns == 0) {
        fValues.reference(values.copy());
        return;
    }
    DoubleVec merged(unsigned(nv + ns));
    int i = 0, j = 0, k = 0;
    while (i < nv && j < ns) {
        // On ties the value already present goes first.
        if (values(i) >= fValues(j))
            merged(k++) = fValues(j++);
        else
            merged(k++) = values(i++);
    }
    while (i < nv)
        merged(k++) = values(i++);
    while (j < ns)
        merged(k++) = fValues(j++);
    fValues.reference(merged);
}

// A new vector of n - 1 values without index i replaces the old one. An index out of range returns
// 0 and changes nothing.
int TnumberSequence::remove(int i) {
    const int n = length();
    if (i < 0 || i >= n)
        return 0;
    DoubleVec rest(unsigned(n - 1));
    for (int j = 0; j < i; ++j)
        rest(j) = fValues(j);
    for (int j = i + 1; j < n; ++j)
        rest(j - 1) = fValues(j);
    fValues.reference(rest);
    return 1;
}

// Both sequences are walked in ascending order, and each value of a absorbs at most one value of b
// that lies within tolerance. For example, with a = 0, 1 and b = 0, 0.5, 1 at tolerance 0.01, 0
// and 1 match and 0.5 is returned. Values of b left after a runs out are all extra.
DoubleVec TnumberSequence::extra(const TnumberSequence& a, const TnumberSequence& b,
                                 double tolerance) {
    const int na = a.length(), nb = b.length();
    DoubleVec r(static_cast<unsigned>(nb));
    int i = 0, j = 0, k = 0;
    while (k < nb && i < na && j < nb) {
        const double bj = b(j), ai = a(i);
        if (std::fabs(bj - ai) <= tolerance) {
            ++i;
            ++j;
        } else if (bj >= ai) {
            ++i;
        } else {
            r(k++) = bj;
            ++j;
        }
    }
    while (j < nb)
        r(k++) = b(j++);
    return firstValues(r, k);
}

void TnumberSequence::sortDoubleVecInPlace(DoubleVec& v) {
    sortView<double>(v, [](double* first, double* last) {
        // Without NaN the bubble sort's order is the stable ascending order.
        if (std::any_of(first, last, [](double x) { return std::isnan(x); }))
            bubbleSort(first, last - first);
        else
            std::stable_sort(first, last);
    });
}

void TnumberSequence::sortIntVecInPlace(IntVec& v) {
    // Equal ints cannot be told apart: any sort gives the stable order.
    sortView<int>(v, [](int* first, int* last) { std::sort(first, last); });
}

void TnumberSequence::printOn(std::ostream&) const {}

void TnumberSequence::printRaw(std::ostream&) const {}

int TnumberSequence::readRaw(std::istream&) {
    return 0;
}

// printOn writes nothing, so this inserts nothing into the stream.
std::ostream& operator<<(std::ostream& out, const TnumberSequence& s) {
    s.printOn(out);
    return out;
}
