// TsparseMatrix.cpp - column-compressed sparse matrices.
//
// The four vectors are created contiguous and only ever replaced by
// contiguous ones (resize, deepenShallowCopy, copies), so the loops below
// work on their raw element pointers.
#include "karvo/auto/containers/TsparseMatrix.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "karvo/auto/containers/TnumberSequence.h"
#include "fitting_impl.h"

using karvo::detail::assignOrCopy;
using karvo::detail::checkedLength;
using karvo::detail::checkedProduct;
using karvo::detail::countOrZero;

namespace {

// Magnitudes at most this are zero and are not stored.
constexpr double kZeroTolerance = 1e-9;

// The zero rule, written so that NaN counts as a value to store.
bool isStored(double x) {
    // For example, 5e-10 is dropped and -2e-9 is stored. NaN fails the <= test, so it is stored.
    return !(std::fabs(x) <= kZeroTolerance);
}

// Number of values of m that the zero rule stores.
int storedCount(const DoubleGenMat& m) {
    // Transposing does not change which values pass, so set can count on m before deciding on a
    // layout.
    int count = 0;
    for (unsigned j = 0; j < m.cols(); ++j)
        for (unsigned i = 0; i < m.rows(); ++i)
            if (isStored(m(int(i), int(j))))
                ++count;
    return count;
}

// Row index i of a matrix placed below `above` rows: indices that are outside
// the lower matrix's rows stay outside the combined rows (negative ones as
// they are, large ones clipped rather than wrapped).
int shiftRow(int i, int above) {
    // For example, 3 below 5 rows gives 8, and -1 stays -1.
    if (i < 0)
        return i;
    const std::int64_t shifted = std::int64_t(i) + above;
    return shifted > INT_MAX ? INT_MAX : int(shifted);
}

// Marks the listed columns after sorting the list in place; false when a
// column is outside 0 ... cols - 1 or listed twice.
bool markColumns(IntVec& list, int cols, std::vector<unsigned char>& marks) {
    // The caller's list is sorted in place. After sorting, checking the first and last entries
    // covers the range, and duplicates sit side by side. The list must not be empty, because
    // list(0) is read. For example, 4, 1 with 5 columns becomes 1, 4 and marks slots 1 and 4.
    TnumberSequence::sortIntVecInPlace(list);
    const int n = int(list.length());
    if (list(0) < 0 || list(n - 1) >= cols)
        return false;
    for (int k = 1; k < n; ++k)
        if (list(k) == list(k - 1))
            return false;
    marks.assign(std::size_t(cols), 0);
    for (int k = 0; k < n; ++k)
        marks[std::size_t(list(k))] = 1;
    return true;
}

} // namespace

TsparseMatrix::TsparseMatrix() : TsparseMatrix(0, 0, 0) {}

// The element capacity is maxRows times maxCols, passed through checkedProduct.
TsparseMatrix::TsparseMatrix(int maxRows, int maxCols)
    : TsparseMatrix(maxRows, maxCols, checkedProduct(maxRows, maxCols)) {}

// Column c's entries sit in fIndices and fData from fBeginnings[c], fCounts[c] of them, with
// fIndices holding row numbers. The vectors are sized to the capacities, and every column count
// starts at 0.
TsparseMatrix::TsparseMatrix(int maxRows, int maxCols, int maxElements)
    : fRows(0), fCols(0), fNumberOfElements(0), fMaxRows(countOrZero(maxRows)),
      fMaxCols(countOrZero(maxCols)), fMaxElements(countOrZero(maxElements)),
      fBeginnings(unsigned(fMaxCols), 0), fCounts(unsigned(fMaxCols), 0),
      fIndices(unsigned(fMaxElements)), fData(unsigned(fMaxElements)) {}

// The capacities hold a fully dense m, and values are kept by the zero rule.
TsparseMatrix::TsparseMatrix(const DoubleGenMat& m)
    : TsparseMatrix(int(m.rows()), int(m.cols()), checkedProduct(m.rows(), m.cols())) {
    set(m, 1, 0);
}

// The member copies are made as they are; operator= below instead makes its own storage private
// before taking m's.
TsparseMatrix::TsparseMatrix(const TsparseMatrix& m)
    : fRows(m.fRows), fCols(m.fCols), fNumberOfElements(m.fNumberOfElements), fMaxRows(m.fMaxRows),
      fMaxCols(m.fMaxCols), fMaxElements(m.fMaxElements), fBeginnings(m.fBeginnings),
      fCounts(m.fCounts), fIndices(m.fIndices), fData(m.fData) {}

TsparseMatrix& TsparseMatrix::operator=(const TsparseMatrix& m) {
    if (this == &m)
        return *this;
    // This matrix's storage is made private first; only then are the four vectors taken over from
    // m.
    deepenShallowCopy();
    assignOrCopy(fBeginnings, m.fBeginnings);
    assignOrCopy(fCounts, m.fCounts);
    assignOrCopy(fIndices, m.fIndices);
    assignOrCopy(fData, m.fData);
    copyCounters(m);
    return *this;
}

void TsparseMatrix::copyCounters(const TsparseMatrix& m) {
    fRows = m.fRows;
    fCols = m.fCols;
    fNumberOfElements = m.fNumberOfElements;
    fMaxRows = m.fMaxRows;
    fMaxCols = m.fMaxCols;
    fMaxElements = m.fMaxElements;
}

// All four vectors are shared with m. The mutators below, apart from setElement, call
// deepenShallowCopy before writing.
TsparseMatrix& TsparseMatrix::reference(const TsparseMatrix& m) {
    copyCounters(m);
    fBeginnings.reference(m.fBeginnings);
    fCounts.reference(m.fCounts);
    fIndices.reference(m.fIndices);
    fData.reference(m.fData);
    return *this;
}

void TsparseMatrix::deepenShallowCopy() {
    fBeginnings.deepenShallowCopy();
    fCounts.deepenShallowCopy();
    fIndices.deepenShallowCopy();
    fData.deepenShallowCopy();
}

// fCols may exceed fMaxCols, while only fMaxCols slots exist, so loops over the slot vectors stop
// at this value.
int TsparseMatrix::storedCols() const {
    return std::max(0, std::min(fCols, fMaxCols));
}

// Capacities only grow; a smaller request leaves them as they are.
void TsparseMatrix::resizeMax(int r, int c) {
    if (r > fMaxRows)
        fMaxRows = r;
    if (c > fMaxCols) {
        fMaxCols = c;
        fBeginnings.resize(unsigned(c));
        fCounts.resize(unsigned(c));
    }
}

void TsparseMatrix::resizeMax(int r, int c, int e) {
    resizeMax(r, c);
    if (e > fMaxElements) {
        fMaxElements = e;
        fIndices.resize(unsigned(e));
        fData.resize(unsigned(e));
    }
}

// Each column is written with its rows in ascending order. For example, the 2 by 2 matrix with
// rows 1, 0 and 0, 2 gives beginnings 0, 1, counts 1, 1, indices 0, 1 and data 1, 2. Without
// resize, a matrix that does not fit returns 0.
int TsparseMatrix::set(const DoubleGenMat& m, int resize, int transpose) {
    const int rows = int(transpose ? m.cols() : m.rows());
    const int cols = int(transpose ? m.rows() : m.cols());
    // Counted before anything is written, so that a refusal changes nothing.
    const int count = storedCount(m);
    if (resize != 0)
        resizeMax(rows, cols, count);
    else if (rows > fMaxRows || cols > fMaxCols || count > fMaxElements)
        return 0;
    deepenShallowCopy();
    int* begin = fBeginnings.data();
    int* counts = fCounts.data();
    int* indices = fIndices.data();
    double* data = fData.data();
    int k = 0;
    for (int c = 0; c < cols; ++c) {
        begin[c] = k;
        for (int i = 0; i < rows; ++i) {
            const double x = transpose ? m(c, i) : m(i, c);
            if (isStored(x)) {
                indices[k] = i;
                data[k] = x;
                ++k;
            }
        }
        counts[c] = k - begin[c];
    }
    // Slots of columns that no longer exist hold no entries.
    for (int c = cols; c < storedCols(); ++c)
        counts[c] = 0;
    fRows = rows;
    fCols = cols;
    fNumberOfElements = k;
    return 1;
}

// below's rows go under this matrix's rows, and the column counts must match. If below has no
// rows, nothing is done and 1 is returned.
int TsparseMatrix::add(const TsparseMatrix& below, int resize) {
    if (below.fRows <= 0)
        return 1;
    if (below.fCols != fCols || fCols < 0)
        return 0;
    if (&below == this) {
        // The rebuild moves this matrix's entries while reading below's:
        // read a private snapshot instead.
        TsparseMatrix snapshot(below);
        snapshot.deepenShallowCopy();
        return add(snapshot, resize);
    }
    const std::int64_t rows = std::int64_t(fRows) + below.fRows;
    const std::int64_t total = std::int64_t(fNumberOfElements) + below.fNumberOfElements;
    // Sums are taken in 64 bits, and resize grows each capacity to exactly what is needed.
    if (rows > fMaxRows || total > fMaxElements || fCols > fMaxCols) {
        if (resize == 0)
            return 0;
        resizeMax(checkedLength(rows), fCols, checkedLength(total));
    }
    deepenShallowCopy();
    int* begin = fBeginnings.data();
    int* counts = fCounts.data();
    int* indices = fIndices.data();
    double* data = fData.data();
    const int belowCols = below.storedCols();
    const int* belowBegin = below.fBeginnings.data();
    const int* belowCounts = below.fCounts.data();
    const int* belowIndices = below.fIndices.data();
    const double* belowData = below.fData.data();
    // From the last column down, each column is rebuilt at the top of the
    // room still free: its own entries, then below's. A column only moves
    // up, past its old end, so nothing not yet moved is overwritten.
    int e = int(total);
    // For example, with counts 2, 1 at beginnings 0, 2 and below's counts 1, 1, total is 5. Column
    // 1 puts below's entry at 4, moves its own from 2 to 3, and gets beginning 3 and count 2.
    // Column 0 puts below's entry at 2 and keeps its own at 0.
    for (int c = fCols - 1; c >= 0; --c) {
        const int nb = c < belowCols ? belowCounts[c] : 0;
        e -= nb;
        for (int k = 0; k < nb; ++k) {
            // below's row numbers are offset by this matrix's old row count.
            indices[e + k] = shiftRow(belowIndices[belowBegin[c] + k], fRows);
            data[e + k] = belowData[belowBegin[c] + k];
        }
        const int n = counts[c];
        e -= n;
        const int b = begin[c];
        if (n > 0 && e != b) {
            // The destination lies above the source and may overlap it, so the copy runs from the
            // top down.
            for (int k = n - 1; k >= 0; --k) {
                indices[e + k] = indices[b + k];
                data[e + k] = data[b + k];
            }
        }
        begin[c] = e;
        counts[c] = n + nb;
    }
    fRows = int(rows);
    fNumberOfElements = int(total);
    return 1;
}

// The column count is checked before the dense matrix is converted by the zero rule.
int TsparseMatrix::add(const DoubleGenMat& m, int resize) {
    if (m.rows() == 0)
        return 1;
    if (int(m.cols()) != fCols)
        return 0;
    return add(TsparseMatrix(m), resize);
}

// The new column is appended after all entries, at fNumberOfElements, which set, add, dropColumns
// and removeZeros all leave packed. Row indices are stored unsorted and unchecked, and fRows is
// unchanged, so col and convert skip rows at or beyond it.
int TsparseMatrix::addCol(const IntVec& rowIndices, const DoubleVec& values, int resize) {
    const int n = int(rowIndices.length());
    if (n == 0 || values.length() != unsigned(n) || fCols < 0)
        return 0;
    const std::int64_t total = std::int64_t(fNumberOfElements) + n;
    if (fCols + 1 > fMaxCols || total > fMaxElements) {
        if (resize == 0)
            return 0;
        resizeMax(fRows, fCols + 1, checkedLength(total));
    }
    deepenShallowCopy();
    const int b = fNumberOfElements;
    fBeginnings.data()[fCols] = b;
    fCounts.data()[fCols] = n;
    int* indices = fIndices.data() + b;
    double* data = fData.data() + b;
    for (int k = 0; k < n; ++k) {
        indices[k] = rowIndices(k);
        data[k] = values(k);
    }
    ++fCols;
    fNumberOfElements = int(total);
    return 1;
}

// Only values the zero rule keeps are passed on; an all-zero column returns 0 and adds nothing.
int TsparseMatrix::addCol(const DoubleVec& column, int resize) {
    const int length = int(column.length());
    IntVec rows(static_cast<unsigned>(length));
    DoubleVec values(static_cast<unsigned>(length));
    int n = 0;
    for (int i = 0; i < length; ++i) {
        if (isStored(column(i))) {
            rows(n) = i;
            values(n) = column(i);
            ++n;
        }
    }
    if (n == 0)
        return 0;
    return addCol(rows.slice(0, unsigned(n)), values.slice(0, unsigned(n)), resize);
}

// drop holds one flag for each column from 0 to fCols - 1, and columns past the stored slots are
// only counted. For example, counts 2, 1, 3 with the middle column dropped give beginnings 0, 2,
// counts 2, 3 and five entries.
void TsparseMatrix::dropColumns(const unsigned char* drop) {
    deepenShallowCopy();
    int* begin = fBeginnings.data();
    int* counts = fCounts.data();
    int* indices = fIndices.data();
    double* data = fData.data();
    const int stored = storedCols();
    int dropped = 0;
    for (int c = stored; c < fCols; ++c)
        dropped += drop[c];
    int w = 0, k = 0;
    for (int c = 0; c < stored; ++c) {
        const int n = counts[c];
        if (drop[c] != 0) {
            ++dropped;
            continue;
        }
        const int b = begin[c];
        if (n > 0 && b != w) {
            for (int p = 0; p < n; ++p) { // downward: a forward copy is safe
                indices[w + p] = indices[b + p];
                data[w + p] = data[b + p];
            }
        }
        begin[k] = w;
        counts[k] = n;
        w += n;
        ++k;
    }
    // Slots freed by dropped columns are zeroed.
    for (int c = k; c < stored; ++c)
        counts[c] = 0;
    fCols -= dropped;
    fNumberOfElements = w;
}

// An empty keep clears every column and row. Otherwise the marks are inverted into a drop list,
// and the caller's list is sorted in place. Any invalid index returns 0 with nothing changed.
int TsparseMatrix::keepCols(IntVec& keep) {
    if (fCols == 0)
        return 1;
    if (keep.length() == 0) {
        deepenShallowCopy();
        std::fill(fCounts.data(), fCounts.data() + storedCols(), 0);
        fRows = 0;
        fCols = 0;
        fNumberOfElements = 0;
        return 1;
    }
    std::vector<unsigned char> kept;
    if (!markColumns(keep, fCols, kept))
        return 0;
    for (unsigned char& d : kept)
        d = d != 0 ? 0 : 1;
    dropColumns(kept.data());
    return 1;
}

int TsparseMatrix::removeCol(int c) {
    // Column 0 of a matrix with no columns is accepted as already removed.
    if (fCols == 0 && c == 0)
        return 1;
    if (c < 0 || c >= fCols)
        return 0;
    std::vector<unsigned char> drop(std::size_t(fCols), 0);
    drop[std::size_t(c)] = 1;
    dropColumns(drop.data());
    return 1;
}

// The list is sorted in place. An index out of range or listed twice returns 0 with nothing
// removed.
int TsparseMatrix::removeCols(IntVec& remove) {
    if (remove.length() == 0)
        return 1;
    std::vector<unsigned char> drop;
    if (!markColumns(remove, fCols, drop))
        return 0;
    dropColumns(drop.data());
    return 1;
}

// The zero rule is applied again, for example after setElement has written a tiny value. The write
// position never passes the read position, so compacting in place is sound.
void TsparseMatrix::removeZeros() {
    deepenShallowCopy();
    int* begin = fBeginnings.data();
    int* counts = fCounts.data();
    int* indices = fIndices.data();
    double* data = fData.data();
    int w = 0;
    for (int c = 0; c < storedCols(); ++c) {
        const int b = begin[c], n = counts[c];
        begin[c] = w;
        for (int p = b; p < b + n; ++p) {
            if (!isStored(data[p])) {
                --counts[c];
                continue;
            }
            indices[w] = indices[p];
            data[w] = data[p];
            ++w;
        }
    }
    fNumberOfElements = w;
}

// The column is searched linearly. A position out of range and one not stored both read as 0.
double TsparseMatrix::element(int r, int c) const {
    if (r < 0 || r >= fRows || c < 0 || c >= storedCols())
        return 0.0;
    const int b = fBeginnings(c), n = fCounts(c);
    for (int p = b; p < b + n; ++p)
        if (fIndices(p) == r)
            return fData(p);
    return 0.0;
}

// Only a stored entry is overwritten; a position not stored returns 0. The zero rule is not
// applied here.
int TsparseMatrix::setElement(int r, int c, double value) {
    if (r < 0 || r >= fRows || c < 0 || c >= storedCols())
        return 0;
    const int b = fBeginnings(c), n = fCounts(c);
    for (int p = b; p < b + n; ++p) {
        if (fIndices(p) == r) {
            fData(p) = value;
            return 1;
        }
    }
    return 0;
}

// r equal to fRows is accepted and gives an all-zero vector; a larger r gives an empty one. If a
// row appears twice in a column, the later entry wins.
DoubleVec TsparseMatrix::row(int r) const {
    if (r < 0 || r > fRows)
        return DoubleVec();
    DoubleVec result(unsigned(countOrZero(fCols)), 0.0);
    if (r == fRows)
        return result;
    for (int c = 0; c < storedCols(); ++c) {
        const int b = fBeginnings(c), n = fCounts(c);
        for (int p = b; p < b + n; ++p)
            if (fIndices(p) == r)
                result(c) = fData(p);
    }
    return result;
}

DoubleVec TsparseMatrix::col(int c) const {
    if (c < 0 || c >= fCols)
        return DoubleVec();
    // A column past the stored slots exists but holds only zeros.
    DoubleVec result(unsigned(countOrZero(fRows)), 0.0);
    if (c >= storedCols())
        return result;
    const int b = fBeginnings(c), n = fCounts(c);
    for (int p = b; p < b + n; ++p) {
        const int i = fIndices(p);
        if (i >= 0 && i < fRows)
            result(i) = fData(p);
    }
    return result;
}

// values and rowIndices are made to refer to slices of this matrix's own vectors. The return value
// is the number of entries.
int TsparseMatrix::storedCol(int c, DoubleVec& values, IntVec& rowIndices) {
    if (c < 0 || c >= storedCols()) {
        values.reference(DoubleVec());
        rowIndices.reference(IntVec());
        return 0;
    }
    const int b = fBeginnings(c), n = fCounts(c);
    values.reference(fData.slice(b, unsigned(n)));
    rowIndices.reference(fIndices.slice(b, unsigned(n)));
    return n;
}

DoubleGenMat TsparseMatrix::convert() const {
    const int rows = countOrZero(fRows), cols = countOrZero(fCols);
    DoubleGenMat result(static_cast<unsigned>(rows), static_cast<unsigned>(cols));
    double* out = result.data();
    // All-zero bytes are +0.0; a byte fill is the fastest way to clear the
    // fresh storage, which is most of the cost of a sparse conversion.
    if (rows > 0 && cols > 0)
        std::memset(out, 0, sizeof(double) * std::size_t(rows) * std::size_t(cols));
    const int* begin = fBeginnings.data();
    const int* counts = fCounts.data();
    const int* indices = fIndices.data();
    const double* data = fData.data();
    for (int c = 0; c < storedCols(); ++c) {
        // The result's storage is taken as column-major: column c starts c times rows from the
        // start. Row indices outside the matrix are skipped.
        double* column = out + std::ptrdiff_t(c) * rows;
        for (int p = begin[c]; p < begin[c] + counts[c]; ++p) {
            const int i = indices[p];
            if (i >= 0 && i < rows)
                column[i] = data[p];
        }
    }
    return result;
}

void TsparseMatrix::printOn(std::ostream&) const {}

// printOn writes nothing, so this inserts nothing into the stream.
std::ostream& operator<<(std::ostream& s, const TsparseMatrix& m) {
    m.printOn(s);
    return s;
}
