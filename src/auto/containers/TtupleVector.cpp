// TtupleVector.cpp - lists of tuples over one DoubleVec.
#include "karvo/auto/containers/TtupleVector.h"

#include <ostream>

#include "fitting_impl.h"

using karvo::detail::checkedProduct;
using karvo::detail::countOrZero;
using karvo::detail::listInside;
using karvo::detail::rangeInside;

namespace {

// A size below 1 is taken as 1.
int tupleSize(int s) {
    return s < 1 ? 1 : s;
}

} // namespace

// Tuple size 1, no points.
TtupleVector::TtupleVector() : fSize(1), fData() {}

TtupleVector::TtupleVector(const TtupleVector& v) : fSize(v.fSize), fData(v.fData) {}

// A negative n gives empty storage through checkedProduct.
TtupleVector::TtupleVector(int s, int n, double value)
    : fSize(tupleSize(s)), fData(unsigned(checkedProduct(fSize, n)), value) {}

TtupleVector::TtupleVector(int s, int n, double* values)
    : fSize(tupleSize(s)), fData(values, unsigned(checkedProduct(fSize, n))) {}

// tuples[i] supplies fSize doubles for tuple i, stored at i * fSize. A negative n is made 0 before
// the loop so that no pointer is read.
TtupleVector::TtupleVector(int s, int n, double** tuples)
    : fSize(tupleSize(s)), fData(unsigned(checkedProduct(fSize, n))) {
    n = countOrZero(n);
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < fSize; ++k)
            fData(i * fSize + k) = tuples[i][k];
}

TtupleVector::TtupleVector(int s, DoubleVec& data) : fSize(tupleSize(s)), fData(data) {}

// Copies values only when the tuple size and storage length match; otherwise this vector is left
// as it was.
TtupleVector& TtupleVector::operator=(const TtupleVector& v) {
    if (this != &v && fSize == v.fSize && fData.length() == v.fData.length())
        fData = v.fData;
    return *this;
}

TtupleVector& TtupleVector::reference(TtupleVector& v) {
    fSize = v.fSize;
    fData.reference(v.fData);
    return *this;
}

// Same tuple size, with private storage holding a copy of the values.
TtupleVector TtupleVector::copy() const {
    TtupleVector r;
    r.fSize = fSize;
    r.fData.reference(fData.copy());
    return r;
}

void TtupleVector::deepenShallowCopy() {
    fData.deepenShallowCopy();
}

// n counts tuples, not doubles; a negative n counts as 0.
void TtupleVector::resize(int n) {
    fData.resize(unsigned(checkedProduct(n, fSize)));
}

// No bounds check. The tuple at i starts at i * fSize; the const version returns a copy instead of
// the slice.
DoubleVec TtupleVector::point(int i) {
    return fData.slice(i * fSize, unsigned(fSize));
}

DoubleVec TtupleVector::point(int i) const {
    return fData.slice(i * fSize, unsigned(fSize)).copy();
}

// Out-of-range indices end the process through tupleBoundsFailed.
DoubleVec TtupleVector::operator[](int i) {
    if (i < 0 || i >= points())
        karvo::detail::tupleBoundsFailed("bad index", i, "auto/containers/TtupleVector", 36);
    return point(i);
}

DoubleVec TtupleVector::operator[](int i) const {
    if (i < 0 || i >= points())
        karvo::detail::tupleBoundsFailed("bad index", i, "auto/containers/TtupleVector", 36);
    return point(i);
}

// Every fSize-th double from offset k, one per point.
DoubleVec TtupleVector::component(int k) const {
    if (k < 0 || k >= fSize)
        return DoubleVec();
    return fData.slice(k, unsigned(points()), fSize);
}

DoubleVec TtupleVector::vecLen() const {
    const int n = points();
    DoubleVec r(unsigned(n), 0.0);
    for (int i = 0; i < n; ++i)
        r(i) = fData.slice(i * fSize, unsigned(fSize)).vecLen();
    return r;
}

// The returned vector is built on a slice of this storage, unlike rPoints, which copies. An empty
// or out-of-range run gives an empty vector of the same tuple size.
TtupleVector TtupleVector::lPoints(int start, int n) {
    if (!rangeInside(start, n, points()))
        return TtupleVector(fSize, 0, 0.0);
    DoubleVec view = fData.slice(start * fSize, unsigned(n * fSize));
    return TtupleVector(fSize, view);
}

TtupleVector TtupleVector::rPoints(int start, int n) const {
    if (!rangeInside(start, n, points()))
        return TtupleVector(fSize, 0, 0.0);
    DoubleVec values = fData.slice(start * fSize, unsigned(n * fSize)).copy();
    return TtupleVector(fSize, values);
}

// Any bad index yields the default vector of tuple size 1; an empty list yields an empty vector of
// this tuple size.
TtupleVector TtupleVector::rPoints(const IntVec& list) const {
    if (!listInside(list, points()))
        return TtupleVector();
    const int n = int(list.length());
    TtupleVector r(fSize, n, 0.0);
    for (int k = 0; k < n; ++k)
        r.fData.slice(k * fSize, unsigned(fSize)) = fData.slice(list(k) * fSize, unsigned(fSize));
    return r;
}

// Returns 1 on success; n <= 0 counts as success with nothing written. Returns 0 when tuple sizes
// differ, source has fewer than n points, or start ... start + n - 1 falls outside this vector.
// Writes source's first n tuples from start on.
int TtupleVector::setPoints(int start, int n, const TtupleVector& source) {
    if (n <= 0)
        return 1;
    if (source.fSize != fSize || source.points() < n || !rangeInside(start, n, points()))
        return 0;
    // One assignment of the whole run: DoubleVec copies a source that shares
    // this storage before writing, so an overlapping view reads the old values.
    fData.slice(start * fSize, unsigned(n * fSize)) = source.fData.slice(0, unsigned(n * fSize));
    return 1;
}

// Returns 0 on mismatched size, a short source or a bad index. An index is checked only when
// reached, so tuples listed before a bad one are already written. An empty list returns 1.
int TtupleVector::setPoints(const IntVec& list, const TtupleVector& source) {
    const int n = int(list.length());
    if (source.fSize != fSize || source.points() < n)
        return 0;
    // Tuple by tuple, a later tuple of a source viewing this vector could
    // already be overwritten: read from a copy.
    const DoubleVec from = source.fData.slice(0, unsigned(n * fSize)).copy();
    const int count = points();
    for (int k = 0; k < n; ++k) {
        const int i = list(k);
        if (i < 0 || i >= count)
            return 0;
        fData.slice(i * fSize, unsigned(fSize)) = from.slice(k * fSize, unsigned(fSize));
    }
    return 1;
}

// Builds a vector whose tuple size is n. With fSize = 4, first = 1 and n = 2, tuple i takes the
// doubles at i * 4 + 1 and i * 4 + 2.
TtupleVector TtupleVector::components(int first, int n) const {
    if (!rangeInside(first, n, fSize))
        return TtupleVector();
    const int count = points();
    TtupleVector r(n, count, 0.0);
    for (int i = 0; i < count; ++i)
        r.fData.slice(i * n, unsigned(n)) = fData.slice(i * fSize + first, unsigned(n));
    return r;
}

// An empty list, or any index outside the tuple, gives the default vector. Indices may repeat or
// reorder components.
TtupleVector TtupleVector::components(const IntVec& list) const {
    const int n = int(list.length());
    if (n == 0 || !listInside(list, fSize))
        return TtupleVector();
    const int count = points();
    TtupleVector r(n, count, 0.0);
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < n; ++k)
            r.fData(i * n + k) = fData(i * fSize + list(k));
    return r;
}

// Printing and reading do nothing; readRaw always returns 0.
void TtupleVector::printOn(std::ostream&) const {}

void TtupleVector::printRaw(std::ostream&) const {}

int TtupleVector::readRaw(std::istream&) {
    return 0;
}

std::ostream& operator<<(std::ostream& s, const TtupleVector& v) {
    v.printOn(s);
    return s;
}
