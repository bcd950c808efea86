// DoubleGenMat.cpp - the double general matrix: the shared definitions plus
// its conversions to and from the packed matrices and IntGenMat.
#include "karvo/math/DoubleGenMat.h"

#include "mat_family.h"

namespace {
using Common = karvo::detail::MatCommon<DoubleGenMat>;
using Elem = Common::T;
using ElemVec = Common::Vec;
// A namespace-scope RWMATXInit, constructed during this file's static initialisation; nothing in
// the file reads it.
const RWMATXInit rwmatxInit;
} // namespace

// The members this class shares with its family, each forwarding to the one
// implementation in the matrix families (mat_family.h).
const char* const DoubleGenMat::className = "DoubleGenMat";
// Only the element vector is copied in the initialiser list. The row and column counts are not set
// there; they get a's shape through Common::setShape.
DoubleGenMat::DoubleGenMat(const DoubleGenMat& a) : fElements(a.fElements) {
    Common::setShape(*this, a.rows(), a.cols());
}

DoubleGenMat::~DoubleGenMat() = default;
// Assigning the scalar 0 to the element vector writes every stored element and leaves the shape as
// it is.
void DoubleGenMat::zero() {
    fElements = Elem(0);
}

DoubleGenMat& DoubleGenMat::operator=(const DoubleGenMat& a) {
    return Common::assign(*this, a);
}

DoubleGenMat& DoubleGenMat::reference(DoubleGenMat& a) {
    return Common::reference(*this, a);
}

DoubleGenMat DoubleGenMat::copy() const {
    return Common::copy(*this);
}

// Calls the same Common::copy as copy(), so copy and deepCopy give the same result here.
DoubleGenMat DoubleGenMat::deepCopy() const {
    return Common::copy(*this);
}

void DoubleGenMat::deepenShallowCopy() {
    fElements.deepenShallowCopy();
}

bool DoubleGenMat::operator==(const DoubleGenMat& a) const {
    return Common::equal(*this, a);
}

DoubleGenMat& DoubleGenMat::operator+=(const DoubleGenMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x += y; });
}

DoubleGenMat& DoubleGenMat::operator-=(const DoubleGenMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x -= y; });
}

// Works element by element, because each lambda in this group applies the vector operator to the
// two element vectors: entry (i, j) is multiplied by a's entry (i, j). The matrix product is
// product().
DoubleGenMat& DoubleGenMat::operator*=(const DoubleGenMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x *= y; });
}

DoubleGenMat& DoubleGenMat::operator/=(const DoubleGenMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x /= y; });
}

DoubleGenMat& DoubleGenMat::operator*=(Elem s) {
    fElements *= s;
    return *this;
}

DoubleGenMat& DoubleGenMat::operator/=(Elem s) {
    fElements /= s;
    return *this;
}

void DoubleGenMat::printOn(std::ostream& s) const {
    Common::printOn(*this, s);
}

void DoubleGenMat::scanFrom(std::istream& s) {
    Common::scanFrom(*this, s);
}

DoubleGenMat operator-(const DoubleGenMat& a) {
    return Common::map(a, [](const ElemVec& x) { return -x; });
}

DoubleGenMat operator+(const DoubleGenMat& a, const DoubleGenMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x + y; });
}

DoubleGenMat operator-(const DoubleGenMat& a, const DoubleGenMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x - y; });
}

// Elementwise like operator*=. For 2 x 2 matrices of all 2s and all 3s, every result entry is 6;
// product() gives the matrix product.
DoubleGenMat operator*(const DoubleGenMat& a, const DoubleGenMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x * y; });
}

DoubleGenMat operator/(const DoubleGenMat& a, const DoubleGenMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x / y; });
}

DoubleGenMat operator*(const DoubleGenMat& a, Elem s) {
    return Common::map(a, [s](const ElemVec& x) { return x * s; });
}

DoubleGenMat operator*(Elem s, const DoubleGenMat& a) {
    return Common::map(a, [s](const ElemVec& x) { return x * s; });
}

DoubleGenMat operator/(const DoubleGenMat& a, Elem s) {
    return Common::map(a, [s](const ElemVec& x) { return x / s; });
}

DoubleGenMat abs(const DoubleGenMat& a) {
    return Common::map(a, [](const ElemVec& x) { return abs(x); });
}

// Both stream operators hand the work to printOn or scanFrom and return the stream, so calls can
// be chained.
std::ostream& operator<<(std::ostream& s, const DoubleGenMat& a) {
    a.printOn(s);
    return s;
}

std::istream& operator>>(std::istream& s, DoubleGenMat& a) {
    a.scanFrom(s);
    return s;
}

DoubleGenMat& DoubleGenMat::operator=(Elem value) {
    fElements = value;
    return *this;
}

DoubleGenMat& DoubleGenMat::operator+=(Elem s) {
    fElements += s;
    return *this;
}

DoubleGenMat& DoubleGenMat::operator-=(Elem s) {
    fElements -= s;
    return *this;
}

DoubleGenMat& DoubleGenMat::operator++() {
    ++fElements;
    return *this;
}

DoubleGenMat& DoubleGenMat::operator--() {
    --fElements;
    return *this;
}

DoubleGenMat operator+(const DoubleGenMat& a, Elem s) {
    return Common::map(a, [s](const ElemVec& x) { return x + s; });
}

DoubleGenMat operator+(Elem s, const DoubleGenMat& a) {
    return Common::map(a, [s](const ElemVec& x) { return x + s; });
}

DoubleGenMat operator-(const DoubleGenMat& a, Elem s) {
    return Common::map(a, [s](const ElemVec& x) { return x - s; });
}

// The order is s minus each element, so s = 10 and an entry of 3 give 7, not -7.
DoubleGenMat operator-(Elem s, const DoubleGenMat& a) {
    return Common::map(a, [s](const ElemVec& x) { return s - x; });
}

// Divides s by each element, so s = 6 over an entry of 3 gives 2.
DoubleGenMat operator/(Elem s, const DoubleGenMat& a) {
    return Common::map(a, [s](const ElemVec& x) { return s / x; });
}

namespace {
using Gen = karvo::detail::GenFamily<DoubleGenMat>;
} // namespace

DoubleGenMat::DoubleGenMat() : fElements(), fNcols(0), fNrows(0) {}

DoubleGenMat::DoubleGenMat(unsigned m, unsigned n)
    : fElements(Gen::count(m, n)), fNcols(n), fNrows(m) {}
DoubleGenMat::DoubleGenMat(unsigned m, unsigned n, Elem value)
    : fElements(Gen::count(m, n), value), fNcols(n), fNrows(m) {}
// The length Gen::checkedLength reports for v is compared with the element vector's own length. On
// a mismatch the shape falls back to 0 x 0, although fElements still holds v's values.
DoubleGenMat::DoubleGenMat(const ElemVec& v, unsigned m, unsigned n)
    : fElements(v), fNcols(n), fNrows(m) {
    if (Gen::checkedLength(v, m, n) != fElements.length())
        fNrows = fNcols = 0;
}

DoubleGenMat::DoubleGenMat(const Elem* values, unsigned m, unsigned n)
    : fElements(values, Gen::count(m, n)), fNcols(n), fNrows(m) {}
// Gen::fromPick builds a matrix from the pick, and this constructor delegates to the copy
// constructor with it.
DoubleGenMat::DoubleGenMat(const DoubleGenMatPick& p) : DoubleGenMat(Gen::fromPick(p)) {}

Elem DoubleGenMat::bcval(int i, int j) const {
    return Gen::bcval(*this, i, j);
}

Elem DoubleGenMat::bcset(int i, int j, Elem x) {
    return Gen::bcset(*this, i, j, x);
}

Elem& DoubleGenMat::bcref(int i, int j) {
    return Gen::bcref(*this, i, j);
}

ElemVec DoubleGenMat::row(int i) {
    return Gen::row(*this, i);
}

ElemVec DoubleGenMat::col(int j) {
    return Gen::col(*this, j);
}

ElemVec DoubleGenMat::diagonal(int k) {
    return Gen::diagonal(*this, k);
}

// The const overloads call copy() on Gen's result, so the caller gets a separate vector and cannot
// write into a const matrix through it. The non-const forms above return Gen's result as it is.
ElemVec DoubleGenMat::row(int i) const {
    return Gen::row(*this, i).copy();
}

ElemVec DoubleGenMat::col(int j) const {
    return Gen::col(*this, j).copy();
}

ElemVec DoubleGenMat::diagonal(int k) const {
    return Gen::diagonal(*this, k).copy();
}

// When Gen::rowCheck returns false the result is an empty vector; otherwise it is the non-const
// row(i).
ElemVec DoubleGenMat::bcrow(int i) {
    return Gen::rowCheck(*this, i) ? row(i) : ElemVec();
}

ElemVec DoubleGenMat::bccol(int j) {
    return Gen::colCheck(*this, j) ? col(j) : ElemVec();
}

ElemVec DoubleGenMat::bcdiagonal(int k) {
    return Gen::diagonalCheck(*this, k) ? diagonal(k) : ElemVec();
}

DoubleGenMatPick DoubleGenMat::matPick(const IntVec& rowIndices, const IntVec& colIndices) {
    return DoubleGenMatPick(*this, rowIndices, colIndices);
}

// Same as matPick: a DoubleGenMatPick over this matrix and the two index vectors, whose
// constructor runs PickFamily::check on them.
DoubleGenMatPick DoubleGenMat::operator()(const IntVec& rowIndices, const IntVec& colIndices) {
    return DoubleGenMatPick(*this, rowIndices, colIndices);
}

DoubleGenMat& DoubleGenMat::operator=(const DoubleGenMatPick& p) {
    return Gen::assignPick(*this, p);
}

void DoubleGenMat::resize(unsigned m, unsigned n) {
    Gen::resize(*this, m, n);
}

DoubleGenMat operator+(const DoubleGenMat& a) {
    return a;
}

ElemVec product(const DoubleGenMat& a, const ElemVec& x) {
    return Gen::product(a, x);
}

ElemVec product(const ElemVec& x, const DoubleGenMat& a) {
    return Gen::product(x, a);
}

// The matrix product goes through Gen::product, unlike operator*, which multiplies entries
// pairwise.
DoubleGenMat product(const DoubleGenMat& a, const DoubleGenMat& b) {
    return Gen::product(a, b);
}

DoubleGenMat transposeProduct(const DoubleGenMat& a, const DoubleGenMat& b) {
    return Gen::transposeProduct(a, b);
}

DoubleGenMat transpose(const DoubleGenMat& a) {
    return Gen::transpose(a);
}

DoubleGenMat kronecker(const DoubleGenMat& a, const DoubleGenMat& b) {
    return Gen::kronecker(a, b);
}

using karvo::detail::PackedFamily;

// Each packed form is expanded by its own PackedFamily::toGeneral, and the result is handed to the
// copy constructor.
DoubleGenMat::DoubleGenMat(const DoubleLowerTriMat& a)
    : DoubleGenMat(PackedFamily<DoubleLowerTriMat>::toGeneral(a)) {}
DoubleGenMat::DoubleGenMat(const DoubleUpperTriMat& a)
    : DoubleGenMat(PackedFamily<DoubleUpperTriMat>::toGeneral(a)) {}
DoubleGenMat::DoubleGenMat(const DoubleSymMat& a)
    : DoubleGenMat(PackedFamily<DoubleSymMat>::toGeneral(a)) {}
// The integer data vector is converted to a DoubleVec, and the shape comes straight from a's rows
// and cols.
DoubleGenMat::DoubleGenMat(const IntGenMat& a)
    : fElements(DoubleVec(a.dataVec())), fNcols(a.cols()), fNrows(a.rows()) {}

// f reaches every stored element through DoubleVec::apply on the element vector.
DoubleGenMat DoubleGenMat::apply(double (*f)(double)) const {
    return Common::map(*this, [f](const DoubleVec& x) { return x.apply(f); });
}

DoubleLowerTriMat toLowerTriMat(const DoubleGenMat& a) {
    return PackedFamily<DoubleLowerTriMat>::fromGeneral(a, [&a](int i, int j) { return a(i, j); });
}

DoubleUpperTriMat toUpperTriMat(const DoubleGenMat& a) {
    return PackedFamily<DoubleUpperTriMat>::fromGeneral(a, [&a](int i, int j) { return a(i, j); });
}

// Each result entry is the mean of a(i, j) and a(j, i). With a(0, 1) = 2 and a(1, 0) = 4, the
// packed entry is 3.
DoubleSymMat toSymMat(const DoubleGenMat& a) {
    // The constructor refuses a matrix that is not square, so no element
    // outside a is read.
    return PackedFamily<DoubleSymMat>::fromGeneral(
        a, [&a](int i, int j) { return (a(i, j) + a(j, i)) / 2; });
}

// The data vector goes through the vector form of toInt, and the new IntGenMat keeps a's rows and
// cols.
IntGenMat toInt(const DoubleGenMat& a) {
    return IntGenMat(toInt(a.dataVec()), a.rows(), a.cols());
}
