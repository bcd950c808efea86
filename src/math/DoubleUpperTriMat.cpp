// DoubleUpperTriMat.cpp - the packed upper triangular matrix: the shared definitions only.
#include "karvo/math/DoubleUpperTriMat.h"

#include "mat_family.h"

namespace {
using Common = karvo::detail::MatCommon<DoubleUpperTriMat>;
using Elem = Common::T;
using ElemVec = Common::Vec;
// A namespace-scope RWMATXInit constructed during this file's static initialisation; nothing in
// the file reads it.
const RWMATXInit rwmatxInit;
} // namespace

// The members this class shares with its family, each forwarding to the one
// implementation in the matrix families (mat_family.h).
const char* const DoubleUpperTriMat::className = "DoubleUpperTriMat";
// fElements is copied in the initialiser list. The order is not set there; it comes from
// Common::setShape with a's rows and cols.
DoubleUpperTriMat::DoubleUpperTriMat(const DoubleUpperTriMat& a) : fElements(a.fElements) {
    Common::setShape(*this, a.rows(), a.cols());
}

DoubleUpperTriMat::~DoubleUpperTriMat() = default;
// Clears every stored element by assigning scalar 0; the order is untouched.
void DoubleUpperTriMat::zero() {
    fElements = Elem(0);
}

DoubleUpperTriMat& DoubleUpperTriMat::operator=(const DoubleUpperTriMat& a) {
    return Common::assign(*this, a);
}

DoubleUpperTriMat& DoubleUpperTriMat::reference(DoubleUpperTriMat& a) {
    return Common::reference(*this, a);
}

DoubleUpperTriMat DoubleUpperTriMat::copy() const {
    return Common::copy(*this);
}

// Shares Common::copy with copy(), so deepCopy returns the same thing.
DoubleUpperTriMat DoubleUpperTriMat::deepCopy() const {
    return Common::copy(*this);
}

void DoubleUpperTriMat::deepenShallowCopy() {
    fElements.deepenShallowCopy();
}

bool DoubleUpperTriMat::operator==(const DoubleUpperTriMat& a) const {
    return Common::equal(*this, a);
}

DoubleUpperTriMat& DoubleUpperTriMat::operator+=(const DoubleUpperTriMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x += y; });
}

DoubleUpperTriMat& DoubleUpperTriMat::operator-=(const DoubleUpperTriMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x -= y; });
}

// Stored entries are multiplied pairwise, so this is not a matrix product.
DoubleUpperTriMat& DoubleUpperTriMat::operator*=(const DoubleUpperTriMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x *= y; });
}

DoubleUpperTriMat& DoubleUpperTriMat::operator/=(const DoubleUpperTriMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x /= y; });
}

// The scalar multiply and divide act on the element vector directly.
DoubleUpperTriMat& DoubleUpperTriMat::operator*=(Elem s) {
    fElements *= s;
    return *this;
}

DoubleUpperTriMat& DoubleUpperTriMat::operator/=(Elem s) {
    fElements /= s;
    return *this;
}

void DoubleUpperTriMat::printOn(std::ostream& s) const {
    Common::printOn(*this, s);
}

void DoubleUpperTriMat::scanFrom(std::istream& s) {
    Common::scanFrom(*this, s);
}

DoubleUpperTriMat operator-(const DoubleUpperTriMat& a) {
    return Common::map(a, [](const ElemVec& x) { return -x; });
}

DoubleUpperTriMat operator+(const DoubleUpperTriMat& a, const DoubleUpperTriMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x + y; });
}

DoubleUpperTriMat operator-(const DoubleUpperTriMat& a, const DoubleUpperTriMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x - y; });
}

// Pairwise on the stored elements, the same as operator*=.
DoubleUpperTriMat operator*(const DoubleUpperTriMat& a, const DoubleUpperTriMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x * y; });
}

DoubleUpperTriMat operator/(const DoubleUpperTriMat& a, const DoubleUpperTriMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x / y; });
}

DoubleUpperTriMat operator*(const DoubleUpperTriMat& a, Elem s) {
    return Common::map(a, [s](const ElemVec& x) { return x * s; });
}

DoubleUpperTriMat operator*(Elem s, const DoubleUpperTriMat& a) {
    return Common::map(a, [s](const ElemVec& x) { return x * s; });
}

DoubleUpperTriMat operator/(const DoubleUpperTriMat& a, Elem s) {
    return Common::map(a, [s](const ElemVec& x) { return x / s; });
}

DoubleUpperTriMat abs(const DoubleUpperTriMat& a) {
    return Common::map(a, [](const ElemVec& x) { return abs(x); });
}

// The stream operators pass the work to printOn or scanFrom and return the stream so calls chain.
std::ostream& operator<<(std::ostream& s, const DoubleUpperTriMat& a) {
    a.printOn(s);
    return s;
}

std::istream& operator>>(std::istream& s, DoubleUpperTriMat& a) {
    a.scanFrom(s);
    return s;
}

namespace {
using Packed = karvo::detail::PackedFamily<DoubleUpperTriMat>;
} // namespace

// Order 0 with an empty element vector.
DoubleUpperTriMat::DoubleUpperTriMat() : fElements(), fOrder(0) {}

// Packed::count gives the stored length for m x n, and Packed::order gives the order.
DoubleUpperTriMat::DoubleUpperTriMat(unsigned m, unsigned n)
    : fElements(Packed::count(m, n)), fOrder(Packed::order(m, n)) {}
// The order comes from n. Packed::checkedLength is the only use of m, and its result is dropped.
DoubleUpperTriMat::DoubleUpperTriMat(const DoubleVec& v, unsigned m, unsigned n)
    : fElements(v), fOrder(n) {
    Packed::checkedLength(v, m, n);
}

double DoubleUpperTriMat::val(int i, int j) const {
    return Packed::val(*this, i, j);
}

double DoubleUpperTriMat::bcval(int i, int j) const {
    return Packed::bcval(*this, i, j);
}

double DoubleUpperTriMat::bcset(int i, int j, double x) {
    return Packed::bcset(*this, i, j, x);
}

Packed::Ref DoubleUpperTriMat::bcref(int i, int j) {
    return Packed::bcref(*this, i, j);
}

DoubleUpperTriMat DoubleUpperTriMat::leadingSubmatrix(int k) {
    return Packed::leadingSubmatrix(*this, k);
}

// The const form copies the submatrix so the result cannot write into this const matrix. The
// non-const form returns it as Packed gives it.
DoubleUpperTriMat DoubleUpperTriMat::leadingSubmatrix(int k) const {
    return Packed::leadingSubmatrix(*this, k).copy();
}

void DoubleUpperTriMat::resize(unsigned m, unsigned n) {
    Packed::resize(*this, m, n);
}

// Returns Packed::Tr::Transposed rather than this class.
Packed::Tr::Transposed transpose(const DoubleUpperTriMat& a) {
    return Packed::transpose(a);
}

// Computes a times x; the next form puts x on the left.
DoubleVec product(const DoubleUpperTriMat& a, const DoubleVec& x) {
    return Packed::product(a, x);
}

DoubleVec product(const DoubleVec& x, const DoubleUpperTriMat& a) {
    return Packed::product(x, a);
}

// Stores x through the pointer from Packed::at and returns it. This is not the Packed::bcset path
// that bcset takes.
double DoubleUpperTriMat::set(int i, int j, double x) {
    return *Packed::at(*this, i, j) = x;
}

// Wraps the same Packed::bcref result that bcref returns in a read-only RODoubleRef.
RODoubleRef DoubleUpperTriMat::ref(int i, int j) {
    return Packed::bcref(*this, i, j);
}
