// IntGenMat.cpp - the int general matrix: the shared definitions only.
#include "karvo/math/IntGenMat.h"

#include "mat_family.h"

namespace {
using Common = karvo::detail::MatCommon<IntGenMat>;
using Elem = Common::T;
using ElemVec = Common::Vec;
// As in the vector files, this file-private object is constructed during the file's static
// initialisation.
const RWMATXInit rwmatxInit;
} // namespace

// The members this class shares with its family, each forwarding to the one
// implementation in the matrix families (mat_family.h).
const char* const IntGenMat::className = "IntGenMat";
// Copy-constructs the element vector from a's, then copies a's row and column counts through
// setShape.
IntGenMat::IntGenMat(const IntGenMat& a) : fElements(a.fElements) {
    Common::setShape(*this, a.rows(), a.cols());
}

IntGenMat::~IntGenMat() = default;
// Assigning the scalar to the element vector sets every element to 0; the shape is untouched.
void IntGenMat::zero() {
    fElements = Elem(0);
}

IntGenMat& IntGenMat::operator=(const IntGenMat& a) {
    return Common::assign(*this, a);
}

IntGenMat& IntGenMat::reference(IntGenMat& a) {
    return Common::reference(*this, a);
}

IntGenMat IntGenMat::copy() const {
    return Common::copy(*this);
}

// deepCopy and copy are the same call, Common::copy.
IntGenMat IntGenMat::deepCopy() const {
    return Common::copy(*this);
}

void IntGenMat::deepenShallowCopy() {
    // Only the element vector is deepened; the row and column counts need no change.
    fElements.deepenShallowCopy();
}

bool IntGenMat::operator==(const IntGenMat& a) const {
    return Common::equal(*this, a);
}

// The compound operators with a matrix apply ElemVec's own operator to the two element vectors
// through Common::inPlace, so *= is elementwise; matrix products go through product() below.
IntGenMat& IntGenMat::operator+=(const IntGenMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x += y; });
}

IntGenMat& IntGenMat::operator-=(const IntGenMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x -= y; });
}

IntGenMat& IntGenMat::operator*=(const IntGenMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x *= y; });
}

IntGenMat& IntGenMat::operator/=(const IntGenMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x /= y; });
}

// Scalar updates act on fElements alone: with no second matrix there is no shape to compare.
IntGenMat& IntGenMat::operator*=(Elem s) {
    fElements *= s;
    return *this;
}

IntGenMat& IntGenMat::operator/=(Elem s) {
    fElements /= s;
    return *this;
}

void IntGenMat::printOn(std::ostream& s) const {
    Common::printOn(*this, s);
}

void IntGenMat::scanFrom(std::istream& s) {
    Common::scanFrom(*this, s);
}

IntGenMat operator-(const IntGenMat& a) {
    return Common::map(a, [](const ElemVec& x) { return -x; });
}

IntGenMat operator+(const IntGenMat& a, const IntGenMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x + y; });
}

IntGenMat operator-(const IntGenMat& a, const IntGenMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x - y; });
}

IntGenMat operator*(const IntGenMat& a, const IntGenMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x * y; });
}

IntGenMat operator/(const IntGenMat& a, const IntGenMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x / y; });
}

IntGenMat operator*(const IntGenMat& a, Elem s) {
    return Common::map(a, [s](const ElemVec& x) { return x * s; });
}

IntGenMat operator*(Elem s, const IntGenMat& a) {
    return Common::map(a, [s](const ElemVec& x) { return x * s; });
}

IntGenMat operator/(const IntGenMat& a, Elem s) {
    return Common::map(a, [s](const ElemVec& x) { return x / s; });
}

IntGenMat abs(const IntGenMat& a) {
    return Common::map(a, [](const ElemVec& x) { return abs(x); });
}

std::ostream& operator<<(std::ostream& s, const IntGenMat& a) {
    a.printOn(s);
    return s;
}

std::istream& operator>>(std::istream& s, IntGenMat& a) {
    a.scanFrom(s);
    return s;
}

IntGenMat& IntGenMat::operator=(Elem value) {
    fElements = value;
    return *this;
}

IntGenMat& IntGenMat::operator+=(Elem s) {
    fElements += s;
    return *this;
}

IntGenMat& IntGenMat::operator-=(Elem s) {
    fElements -= s;
    return *this;
}

IntGenMat& IntGenMat::operator++() {
    ++fElements;
    return *this;
}

IntGenMat& IntGenMat::operator--() {
    --fElements;
    return *this;
}

IntGenMat operator+(const IntGenMat& a, Elem s) {
    return Common::map(a, [s](const ElemVec& x) { return x + s; });
}

// Addition commutes, so s + a builds x + s; the forms below with s first write s - x and s / x, so
// 10 - a for a row of 1 and 2 gives 9 and 8.
IntGenMat operator+(Elem s, const IntGenMat& a) {
    return Common::map(a, [s](const ElemVec& x) { return x + s; });
}

IntGenMat operator-(const IntGenMat& a, Elem s) {
    return Common::map(a, [s](const ElemVec& x) { return x - s; });
}

IntGenMat operator-(Elem s, const IntGenMat& a) {
    return Common::map(a, [s](const ElemVec& x) { return s - x; });
}

IntGenMat operator/(Elem s, const IntGenMat& a) {
    return Common::map(a, [s](const ElemVec& x) { return s / x; });
}

namespace {
using Gen = karvo::detail::GenFamily<IntGenMat>;
} // namespace

IntGenMat::IntGenMat() : fElements(), fNcols(0), fNrows(0) {}

// Gen::count(m, n) gives the element count for an m by n matrix; the fill-value and value-array
// constructors size their storage the same way.
IntGenMat::IntGenMat(unsigned m, unsigned n) : fElements(Gen::count(m, n)), fNcols(n), fNrows(m) {}

IntGenMat::IntGenMat(unsigned m, unsigned n, Elem value)
    : fElements(Gen::count(m, n), value), fNcols(n), fNrows(m) {}
IntGenMat::IntGenMat(const ElemVec& v, unsigned m, unsigned n)
    : fElements(v), fNcols(n), fNrows(m) {
    // All of v is kept as the elements, but when the length Gen::checkedLength reports for m and n
    // differs from it, the shape drops to 0 by 0 while fElements still holds v.
    if (Gen::checkedLength(v, m, n) != fElements.length())
        fNrows = fNcols = 0;
}

IntGenMat::IntGenMat(const Elem* values, unsigned m, unsigned n)
    : fElements(values, Gen::count(m, n)), fNcols(n), fNrows(m) {}
// Delegates to the copy constructor on the matrix Gen::fromPick builds from the pick.
IntGenMat::IntGenMat(const IntGenMatPick& p) : IntGenMat(Gen::fromPick(p)) {}

Elem IntGenMat::bcval(int i, int j) const {
    return Gen::bcval(*this, i, j);
}

Elem IntGenMat::bcset(int i, int j, Elem x) {
    return Gen::bcset(*this, i, j, x);
}

Elem& IntGenMat::bcref(int i, int j) {
    return Gen::bcref(*this, i, j);
}

ElemVec IntGenMat::row(int i) {
    return Gen::row(*this, i);
}

ElemVec IntGenMat::col(int j) {
    return Gen::col(*this, j);
}

ElemVec IntGenMat::diagonal(int k) {
    return Gen::diagonal(*this, k);
}

ElemVec IntGenMat::row(int i) const {
    // The const overloads return .copy() of what Gen yields, where the non-const ones return Gen's
    // vector itself, so a const matrix hands out a copy.
    return Gen::row(*this, i).copy();
}

ElemVec IntGenMat::col(int j) const {
    return Gen::col(*this, j).copy();
}

ElemVec IntGenMat::diagonal(int k) const {
    return Gen::diagonal(*this, k).copy();
}

ElemVec IntGenMat::bcrow(int i) {
    // When Gen's check fails the checked forms return an empty ElemVec instead of calling row, col
    // or diagonal.
    return Gen::rowCheck(*this, i) ? row(i) : ElemVec();
}

ElemVec IntGenMat::bccol(int j) {
    return Gen::colCheck(*this, j) ? col(j) : ElemVec();
}

ElemVec IntGenMat::bcdiagonal(int k) {
    return Gen::diagonalCheck(*this, k) ? diagonal(k) : ElemVec();
}

IntGenMatPick IntGenMat::matPick(const IntVec& rowIndices, const IntVec& colIndices) {
    return IntGenMatPick(*this, rowIndices, colIndices);
}

// operator() and matPick build the same pick from the row and column index vectors.
IntGenMatPick IntGenMat::operator()(const IntVec& rowIndices, const IntVec& colIndices) {
    return IntGenMatPick(*this, rowIndices, colIndices);
}

IntGenMat& IntGenMat::operator=(const IntGenMatPick& p) {
    return Gen::assignPick(*this, p);
}

void IntGenMat::resize(unsigned m, unsigned n) {
    Gen::resize(*this, m, n);
}

IntGenMat operator+(const IntGenMat& a) {
    return a;
}

ElemVec product(const IntGenMat& a, const ElemVec& x) {
    // Argument order chooses the Gen overload: matrix then vector, or vector then matrix.
    return Gen::product(a, x);
}

ElemVec product(const ElemVec& x, const IntGenMat& a) {
    return Gen::product(x, a);
}

IntGenMat product(const IntGenMat& a, const IntGenMat& b) {
    return Gen::product(a, b);
}

// transposeProduct, transpose and kronecker each hand their operands unchanged to the Gen routine
// of the same name.
IntGenMat transposeProduct(const IntGenMat& a, const IntGenMat& b) {
    return Gen::transposeProduct(a, b);
}

IntGenMat transpose(const IntGenMat& a) {
    return Gen::transpose(a);
}

IntGenMat kronecker(const IntGenMat& a, const IntGenMat& b) {
    return Gen::kronecker(a, b);
}
