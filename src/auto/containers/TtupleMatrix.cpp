// TtupleMatrix.cpp - grids of tuples over one DoubleVec, column by column.
#include "karvo/auto/containers/TtupleMatrix.h"

#include <ostream>

#include "fitting_impl.h"

using karvo::detail::checkedProduct;
using karvo::detail::countOrZero;
using karvo::detail::listInside;

namespace {

const char* const kModule = "auto/containers/TtupleMatrix";

} // namespace

TtupleMatrix::TtupleMatrix() : fSize(1), fRows(0), fCols(0), fData() {}

TtupleMatrix::TtupleMatrix(const TtupleMatrix& m)
    : fSize(m.fSize), fRows(m.fRows), fCols(m.fCols), fData(m.fData) {}

// Tuple (i, j) starts at (i + j * fRows) * fSize, so each column is one contiguous run of fRows
// tuples. A size below 1 becomes 1, negative counts become 0, and the length is multiplied in 64
// bits. For example, s = 3, rows = 2 and cols = 4 give 24 doubles, all set to value.
TtupleMatrix::TtupleMatrix(int s, int rows, int cols, double value)
    : fSize(s < 1 ? 1 : s), fRows(countOrZero(rows)), fCols(countOrZero(cols)),
      fData(unsigned(checkedProduct(checkedProduct(fSize, fRows), fCols)), value) {}

TtupleMatrix::TtupleMatrix(int s, int rows, int cols, DoubleVec& data)
    : fSize(s < 1 ? 1 : s), fRows(countOrZero(rows)), fCols(countOrZero(cols)), fData(data) {
    // Every accessor trusts the shape: storage too short for it would be
    // read and written past its end.
    if (data.length() < unsigned(checkedProduct(checkedProduct(fSize, fRows), fCols))) {
        // Too-short data leaves an empty 0-by-0 grid that keeps the tuple size.
        fRows = 0;
        fCols = 0;
        fData.reference(DoubleVec());
    }
}

// Values are copied only when the tuple size, both counts and the storage length all agree; any
// mismatch leaves this matrix unchanged without a report.
TtupleMatrix& TtupleMatrix::operator=(const TtupleMatrix& m) {
    if (this != &m && fSize == m.fSize && fRows == m.fRows && fCols == m.fCols &&
        fData.length() == m.fData.length())
        fData = m.fData;
    return *this;
}

// Takes m's shape and shares its storage through DoubleVec::reference.
TtupleMatrix& TtupleMatrix::reference(TtupleMatrix& m) {
    fSize = m.fSize;
    fRows = m.fRows;
    fCols = m.fCols;
    fData.reference(m.fData);
    return *this;
}

// Copy-constructs, then swaps in a private copy of the values so the result shares nothing with
// this matrix.
TtupleMatrix TtupleMatrix::copy() const {
    TtupleMatrix r(*this);
    r.fData.reference(fData.copy());
    return r;
}

void TtupleMatrix::deepenShallowCopy() {
    fData.deepenShallowCopy();
}

// Rows are checked before columns; either failure ends the process through tupleBoundsFailed.
void TtupleMatrix::boundsCheck(int i, int j) const {
    if (i < 0 || i >= fRows)
        karvo::detail::tupleBoundsFailed("bad row", i, kModule, 37);
    if (j < 0 || j >= fCols)
        karvo::detail::tupleBoundsFailed("bad column", j, kModule, 41);
}

// No bounds check. With fRows = 2 and fSize = 3, point(1, 2) starts at (1 + 4) * 3 = 15. This
// version returns the slice itself; the const one returns a copy.
DoubleVec TtupleMatrix::point(int i, int j) {
    return fData.slice((i + j * fRows) * fSize, unsigned(fSize));
}

DoubleVec TtupleMatrix::point(int i, int j) const {
    return fData.slice((i + j * fRows) * fSize, unsigned(fSize)).copy();
}

// An out-of-range column gives an empty vector. A valid one is a single run of fRows * fSize
// doubles.
DoubleVec TtupleMatrix::column(int j) {
    if (j < 0 || j >= fCols)
        return DoubleVec();
    return fData.slice(j * fRows * fSize, unsigned(fRows * fSize));
}

DoubleVec TtupleMatrix::column(int j) const {
    if (j < 0 || j >= fCols)
        return DoubleVec();
    return fData.slice(j * fRows * fSize, unsigned(fRows * fSize)).copy();
}

// The tuples of one row lie fRows * fSize apart, so they are gathered one by one into a new vector
// of fCols * fSize.
DoubleVec TtupleMatrix::row(int i) const {
    if (i < 0 || i >= fRows)
        return DoubleVec();
    DoubleVec r(unsigned(fCols * fSize));
    for (int j = 0; j < fCols; ++j)
        r.slice(j * fSize, unsigned(fSize)) = fData.slice((i + j * fRows) * fSize, unsigned(fSize));
    return r;
}

// A bad row index yields an empty row, so the result has no points.
TtupleVector TtupleMatrix::rowVector(int i) const {
    DoubleVec r = row(i);
    return TtupleVector(fSize, r);
}

TtupleVector TtupleMatrix::columnVector(int j) {
    DoubleVec c = column(j);
    return TtupleVector(fSize, c);
}

TtupleVector TtupleMatrix::columnVector(int j) const {
    DoubleVec c = column(j);
    return TtupleVector(fSize, c);
}

// A stride of fSize from offset k picks component k of each tuple in storage order, which is
// column-major, matching the fRows-by-fCols shape given to the matrix.
DoubleGenMat TtupleMatrix::component(int k) const {
    if (k < 0 || k >= fSize)
        return DoubleGenMat();
    return DoubleGenMat(fData.slice(k, unsigned(fRows * fCols), fSize), unsigned(fRows),
                        unsigned(fCols));
}

// A wrong k or shape is ignored. Otherwise each column j is written into the strided run starting
// at j * fRows * fSize + k.
void TtupleMatrix::setComponent(int k, const DoubleGenMat& m) {
    if (k < 0 || k >= fSize || m.rows() != unsigned(fRows) || m.cols() != unsigned(fCols))
        return;
    for (int j = 0; j < fCols; ++j)
        fData.slice(j * fRows * fSize + k, unsigned(fRows), fSize) = m.col(j);
}

// Each tuple's vecLen, placed at its grid position.
DoubleGenMat TtupleMatrix::vecLen() const {
    DoubleGenMat r(unsigned(fRows), unsigned(fCols), 0.0);
    for (int j = 0; j < fCols; ++j)
        for (int i = 0; i < fRows; ++i)
            r(i, j) = fData.slice((i + j * fRows) * fSize, unsigned(fSize)).vecLen();
    return r;
}

// Any index outside 0 ... fRows - 1 yields the default empty matrix of tuple size 1. Repeated
// indices are allowed, and the result follows list order.
TtupleMatrix TtupleMatrix::rows(const IntVec& list) const {
    if (!listInside(list, fRows))
        return TtupleMatrix();
    const int n = int(list.length());
    TtupleMatrix r(fSize, n, fCols, 0.0);
    for (int j = 0; j < fCols; ++j)
        for (int i = 0; i < n; ++i)
            r.fData.slice((i + j * n) * fSize, unsigned(fSize)) =
                fData.slice((list(i) + j * fRows) * fSize, unsigned(fSize));
    return r;
}

// Each chosen column moves as one contiguous run of fRows * fSize doubles.
TtupleMatrix TtupleMatrix::cols(const IntVec& list) const {
    if (!listInside(list, fCols))
        return TtupleMatrix();
    const int n = int(list.length());
    const unsigned run = unsigned(fRows * fSize);
    TtupleMatrix r(fSize, fRows, n, 0.0);
    for (int c = 0; c < n; ++c)
        r.fData.slice(c * fRows * fSize, run) = fData.slice(list(c) * fRows * fSize, run);
    return r;
}

// The printing and reading members do nothing; readRaw always returns 0.
void TtupleMatrix::printOn(std::ostream&) const {}

void TtupleMatrix::printRaw(std::ostream&) const {}

int TtupleMatrix::readRaw(std::istream&) {
    return 0;
}

std::ostream& operator<<(std::ostream& s, const TtupleMatrix& m) {
    m.printOn(s);
    return s;
}
