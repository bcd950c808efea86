// DoubleSymMat.cpp - the packed symmetric matrix: the shared definitions plus
// its own element access and the scalar forms a triangle does not have.
#include "karvo/math/DoubleSymMat.h"

#include "mat_family.h"

namespace {
using Common = karvo::detail::MatCommon<DoubleSymMat>;
using Elem = Common::T;
using ElemVec = Common::Vec;
// A namespace-scope RWMATXInit constructed during this file's static initialisation; nothing in
// the file reads it.
const RWMATXInit rwmatxInit;
} // namespace

// The members this class shares with its family, each forwarding to the one
// implementation in the matrix families (mat_family.h).
const char* const DoubleSymMat::className = "DoubleSymMat";
// The initialiser list copies only the element vector. The order is given a's shape afterwards
// through Common::setShape.
DoubleSymMat::DoubleSymMat(const DoubleSymMat& a) : fElements(a.fElements) {
    Common::setShape(*this, a.rows(), a.cols());
}

DoubleSymMat::~DoubleSymMat() = default;
// Assigning scalar 0 to the element vector clears every stored element; the order stays.
void DoubleSymMat::zero() {
    fElements = Elem(0);
}

DoubleSymMat& DoubleSymMat::operator=(const DoubleSymMat& a) {
    return Common::assign(*this, a);
}

DoubleSymMat& DoubleSymMat::reference(DoubleSymMat& a) {
    return Common::reference(*this, a);
}

DoubleSymMat DoubleSymMat::copy() const {
    return Common::copy(*this);
}

// Calls the same Common::copy as copy(), so the two return the same matrix.
DoubleSymMat DoubleSymMat::deepCopy() const {
    return Common::copy(*this);
}

void DoubleSymMat::deepenShallowCopy() {
    fElements.deepenShallowCopy();
}

bool DoubleSymMat::operator==(const DoubleSymMat& a) const {
    return Common::equal(*this, a);
}

DoubleSymMat& DoubleSymMat::operator+=(const DoubleSymMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x += y; });
}

DoubleSymMat& DoubleSymMat::operator-=(const DoubleSymMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x -= y; });
}

// Pairwise on the stored elements: each stored entry is multiplied by a's matching entry. It is
// not a matrix product.
DoubleSymMat& DoubleSymMat::operator*=(const DoubleSymMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x *= y; });
}

DoubleSymMat& DoubleSymMat::operator/=(const DoubleSymMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x /= y; });
}

DoubleSymMat& DoubleSymMat::operator*=(Elem s) {
    fElements *= s;
    return *this;
}

DoubleSymMat& DoubleSymMat::operator/=(Elem s) {
    fElements /= s;
    return *this;
}

void DoubleSymMat::printOn(std::ostream& s) const {
    Common::printOn(*this, s);
}

void DoubleSymMat::scanFrom(std::istream& s) {
    Common::scanFrom(*this, s);
}

DoubleSymMat operator-(const DoubleSymMat& a) {
    return Common::map(a, [](const ElemVec& x) { return -x; });
}

DoubleSymMat operator+(const DoubleSymMat& a, const DoubleSymMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x + y; });
}

DoubleSymMat operator-(const DoubleSymMat& a, const DoubleSymMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x - y; });
}

// Elementwise like operator*=. The vector forms of product below give matrix-vector products.
DoubleSymMat operator*(const DoubleSymMat& a, const DoubleSymMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x * y; });
}

DoubleSymMat operator/(const DoubleSymMat& a, const DoubleSymMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x / y; });
}

DoubleSymMat operator*(const DoubleSymMat& a, Elem s) {
    return Common::map(a, [s](const ElemVec& x) { return x * s; });
}

DoubleSymMat operator*(Elem s, const DoubleSymMat& a) {
    return Common::map(a, [s](const ElemVec& x) { return x * s; });
}

DoubleSymMat operator/(const DoubleSymMat& a, Elem s) {
    return Common::map(a, [s](const ElemVec& x) { return x / s; });
}

DoubleSymMat abs(const DoubleSymMat& a) {
    return Common::map(a, [](const ElemVec& x) { return abs(x); });
}

// Both stream operators delegate to printOn or scanFrom and return the stream so they chain.
std::ostream& operator<<(std::ostream& s, const DoubleSymMat& a) {
    a.printOn(s);
    return s;
}

std::istream& operator>>(std::istream& s, DoubleSymMat& a) {
    a.scanFrom(s);
    return s;
}

// Fills every stored element with value; the order stays as it is.
DoubleSymMat& DoubleSymMat::operator=(Elem value) {
    fElements = value;
    return *this;
}

// The scalar add, subtract and increment forms act straight on the element vector.
DoubleSymMat& DoubleSymMat::operator+=(Elem s) {
    fElements += s;
    return *this;
}

DoubleSymMat& DoubleSymMat::operator-=(Elem s) {
    fElements -= s;
    return *this;
}

DoubleSymMat& DoubleSymMat::operator++() {
    ++fElements;
    return *this;
}

DoubleSymMat& DoubleSymMat::operator--() {
    --fElements;
    return *this;
}

DoubleSymMat operator+(const DoubleSymMat& a, Elem s) {
    return Common::map(a, [s](const ElemVec& x) { return x + s; });
}

DoubleSymMat operator+(Elem s, const DoubleSymMat& a) {
    return Common::map(a, [s](const ElemVec& x) { return x + s; });
}

DoubleSymMat operator-(const DoubleSymMat& a, Elem s) {
    return Common::map(a, [s](const ElemVec& x) { return x - s; });
}

// The order is s minus each element: s = 5 with a stored 2 gives 3.
DoubleSymMat operator-(Elem s, const DoubleSymMat& a) {
    return Common::map(a, [s](const ElemVec& x) { return s - x; });
}

// Divides s by each stored element: s = 8 over a stored 4 gives 2.
DoubleSymMat operator/(Elem s, const DoubleSymMat& a) {
    return Common::map(a, [s](const ElemVec& x) { return s / x; });
}

namespace {
using Packed = karvo::detail::PackedFamily<DoubleSymMat>;
} // namespace

// Order 0, empty element vector.
DoubleSymMat::DoubleSymMat() : fElements(), fOrder(0) {}

// The stored length comes from Packed::count(m, n), and the order from Packed::order(m, n).
DoubleSymMat::DoubleSymMat(unsigned m, unsigned n)
    : fElements(Packed::count(m, n)), fOrder(Packed::order(m, n)) {}
// fOrder is n. m is seen only by Packed::checkedLength, whose result is not kept.
DoubleSymMat::DoubleSymMat(const DoubleVec& v, unsigned m, unsigned n) : fElements(v), fOrder(n) {
    Packed::checkedLength(v, m, n);
}

double DoubleSymMat::val(int i, int j) const {
    return Packed::val(*this, i, j);
}

double DoubleSymMat::bcval(int i, int j) const {
    return Packed::bcval(*this, i, j);
}

double DoubleSymMat::bcset(int i, int j, double x) {
    return Packed::bcset(*this, i, j, x);
}

Packed::Ref DoubleSymMat::bcref(int i, int j) {
    return Packed::bcref(*this, i, j);
}

DoubleSymMat DoubleSymMat::leadingSubmatrix(int k) {
    return Packed::leadingSubmatrix(*this, k);
}

// The const form copies the submatrix so a const matrix cannot be written through the result. The
// non-const form returns Packed's result directly.
DoubleSymMat DoubleSymMat::leadingSubmatrix(int k) const {
    return Packed::leadingSubmatrix(*this, k).copy();
}

void DoubleSymMat::resize(unsigned m, unsigned n) {
    Packed::resize(*this, m, n);
}

// Returns Packed::Tr::Transposed, whatever type that names for this family.
Packed::Tr::Transposed transpose(const DoubleSymMat& a) {
    return Packed::transpose(a);
}

// a times x here; the next form takes x times a.
DoubleVec product(const DoubleSymMat& a, const DoubleVec& x) {
    return Packed::product(a, x);
}

DoubleVec product(const DoubleVec& x, const DoubleSymMat& a) {
    return Packed::product(x, a);
}

// Like the two-argument constructor, but the stored elements start at value.
DoubleSymMat::DoubleSymMat(unsigned m, unsigned n, double value)
    : fElements(Packed::count(m, n), value), fOrder(Packed::order(m, n)) {}

// Goes through Packed::bcset, the same call bcset makes, rather than writing through Packed::at as
// the triangular classes do.
double DoubleSymMat::set(int i, int j, double x) {
    return Packed::bcset(*this, i, j, x);
}

// A plain double& into the stored element that Packed::at points to for (i, j).
double& DoubleSymMat::ref(int i, int j) {
    return *Packed::at(*this, i, j);
}

// f reaches every stored element through DoubleVec::apply, and Common::map builds the result.
DoubleSymMat DoubleSymMat::apply(double (*f)(double)) const {
    return Common::map(*this, [f](const DoubleVec& x) { return x.apply(f); });
}
