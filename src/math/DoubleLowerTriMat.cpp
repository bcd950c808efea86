// DoubleLowerTriMat.cpp - the packed lower triangular matrix: the shared definitions only.
#include "karvo/math/DoubleLowerTriMat.h"

#include "mat_family.h"

namespace {
using Common = karvo::detail::MatCommon<DoubleLowerTriMat>;
using Elem = Common::T;
using ElemVec = Common::Vec;
// A namespace-scope RWMATXInit built during this file's static initialisation; nothing here reads
// it.
const RWMATXInit rwmatxInit;
} // namespace

// The members this class shares with its family, each forwarding to the one
// implementation in the matrix families (mat_family.h).
const char* const DoubleLowerTriMat::className = "DoubleLowerTriMat";
// Only fElements is in the initialiser list. The order is set afterwards by Common::setShape from
// a's rows and cols.
DoubleLowerTriMat::DoubleLowerTriMat(const DoubleLowerTriMat& a) : fElements(a.fElements) {
    Common::setShape(*this, a.rows(), a.cols());
}

DoubleLowerTriMat::~DoubleLowerTriMat() = default;
// Writes 0 into every stored element and leaves the order unchanged.
void DoubleLowerTriMat::zero() {
    fElements = Elem(0);
}

DoubleLowerTriMat& DoubleLowerTriMat::operator=(const DoubleLowerTriMat& a) {
    return Common::assign(*this, a);
}

DoubleLowerTriMat& DoubleLowerTriMat::reference(DoubleLowerTriMat& a) {
    return Common::reference(*this, a);
}

DoubleLowerTriMat DoubleLowerTriMat::copy() const {
    return Common::copy(*this);
}

// Calls the same Common::copy as copy(), so both return the same thing.
DoubleLowerTriMat DoubleLowerTriMat::deepCopy() const {
    return Common::copy(*this);
}

void DoubleLowerTriMat::deepenShallowCopy() {
    fElements.deepenShallowCopy();
}

bool DoubleLowerTriMat::operator==(const DoubleLowerTriMat& a) const {
    return Common::equal(*this, a);
}

DoubleLowerTriMat& DoubleLowerTriMat::operator+=(const DoubleLowerTriMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x += y; });
}

DoubleLowerTriMat& DoubleLowerTriMat::operator-=(const DoubleLowerTriMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x -= y; });
}

// Multiplies the stored elements pairwise; this is not a matrix product.
DoubleLowerTriMat& DoubleLowerTriMat::operator*=(const DoubleLowerTriMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x *= y; });
}

DoubleLowerTriMat& DoubleLowerTriMat::operator/=(const DoubleLowerTriMat& a) {
    return Common::inPlace(*this, a, [](ElemVec& x, const ElemVec& y) { x /= y; });
}

// The scalar forms change the element vector directly, and no shape comparison is involved.
DoubleLowerTriMat& DoubleLowerTriMat::operator*=(Elem s) {
    fElements *= s;
    return *this;
}

DoubleLowerTriMat& DoubleLowerTriMat::operator/=(Elem s) {
    fElements /= s;
    return *this;
}

void DoubleLowerTriMat::printOn(std::ostream& s) const {
    Common::printOn(*this, s);
}

void DoubleLowerTriMat::scanFrom(std::istream& s) {
    Common::scanFrom(*this, s);
}

DoubleLowerTriMat operator-(const DoubleLowerTriMat& a) {
    return Common::map(a, [](const ElemVec& x) { return -x; });
}

DoubleLowerTriMat operator+(const DoubleLowerTriMat& a, const DoubleLowerTriMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x + y; });
}

DoubleLowerTriMat operator-(const DoubleLowerTriMat& a, const DoubleLowerTriMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x - y; });
}

// Multiplies matching stored entries pairwise, like operator*=.
DoubleLowerTriMat operator*(const DoubleLowerTriMat& a, const DoubleLowerTriMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x * y; });
}

DoubleLowerTriMat operator/(const DoubleLowerTriMat& a, const DoubleLowerTriMat& b) {
    return Common::binary(a, b, [](const ElemVec& x, const ElemVec& y) { return x / y; });
}

DoubleLowerTriMat operator*(const DoubleLowerTriMat& a, Elem s) {
    return Common::map(a, [s](const ElemVec& x) { return x * s; });
}

DoubleLowerTriMat operator*(Elem s, const DoubleLowerTriMat& a) {
    return Common::map(a, [s](const ElemVec& x) { return x * s; });
}

DoubleLowerTriMat operator/(const DoubleLowerTriMat& a, Elem s) {
    return Common::map(a, [s](const ElemVec& x) { return x / s; });
}

DoubleLowerTriMat abs(const DoubleLowerTriMat& a) {
    return Common::map(a, [](const ElemVec& x) { return abs(x); });
}

// The stream operators delegate to printOn and scanFrom and return the stream for chaining.
std::ostream& operator<<(std::ostream& s, const DoubleLowerTriMat& a) {
    a.printOn(s);
    return s;
}

std::istream& operator>>(std::istream& s, DoubleLowerTriMat& a) {
    a.scanFrom(s);
    return s;
}

namespace {
using Packed = karvo::detail::PackedFamily<DoubleLowerTriMat>;
} // namespace

// Order 0 with no stored elements.
DoubleLowerTriMat::DoubleLowerTriMat() : fElements(), fOrder(0) {}

// For an m x n request, Packed::count gives the stored length and Packed::order gives the order.
DoubleLowerTriMat::DoubleLowerTriMat(unsigned m, unsigned n)
    : fElements(Packed::count(m, n)), fOrder(Packed::order(m, n)) {}
// The order is taken from n. m enters only through Packed::checkedLength, and its result is not
// used here.
DoubleLowerTriMat::DoubleLowerTriMat(const DoubleVec& v, unsigned m, unsigned n)
    : fElements(v), fOrder(n) {
    Packed::checkedLength(v, m, n);
}

double DoubleLowerTriMat::val(int i, int j) const {
    return Packed::val(*this, i, j);
}

double DoubleLowerTriMat::bcval(int i, int j) const {
    return Packed::bcval(*this, i, j);
}

double DoubleLowerTriMat::bcset(int i, int j, double x) {
    return Packed::bcset(*this, i, j, x);
}

Packed::Ref DoubleLowerTriMat::bcref(int i, int j) {
    return Packed::bcref(*this, i, j);
}

DoubleLowerTriMat DoubleLowerTriMat::leadingSubmatrix(int k) {
    return Packed::leadingSubmatrix(*this, k);
}

// The const form calls copy() on the submatrix, so the caller cannot write into this const matrix
// through it. The non-const form returns Packed's result as it is.
DoubleLowerTriMat DoubleLowerTriMat::leadingSubmatrix(int k) const {
    return Packed::leadingSubmatrix(*this, k).copy();
}

void DoubleLowerTriMat::resize(unsigned m, unsigned n) {
    Packed::resize(*this, m, n);
}

// The result has type Packed::Tr::Transposed, not this class.
Packed::Tr::Transposed transpose(const DoubleLowerTriMat& a) {
    return Packed::transpose(a);
}

// This form computes a times x; the next one puts x on the left.
DoubleVec product(const DoubleLowerTriMat& a, const DoubleVec& x) {
    return Packed::product(a, x);
}

DoubleVec product(const DoubleVec& x, const DoubleLowerTriMat& a) {
    return Packed::product(x, a);
}

// Writes x through the pointer Packed::at returns and yields x. It does not go through
// Packed::bcset as bcset does.
double DoubleLowerTriMat::set(int i, int j, double x) {
    return *Packed::at(*this, i, j) = x;
}

// Wraps the result of the same Packed::bcref call that bcref makes in a read-only RODoubleRef.
RODoubleRef DoubleLowerTriMat::ref(int i, int j) {
    return Packed::bcref(*this, i, j);
}
