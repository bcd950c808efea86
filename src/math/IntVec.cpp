// IntVec.cpp - the int member of the vector family.
#include "karvo/math/IntVec.h"

#include "vec_family.h"

namespace {
using Family = karvo::detail::VecFamily<IntVec>;
using Elem = Family::T;
using Pick = Family::Pick;
// File-private, this object is constructed during this file's static initialisation, like the one
// in the double file.
const RWMATHInit rwmathInit;
} // namespace

// The members this class shares with its family, each forwarding to the one
// implementation in VecFamily (vec_family.h).
IntVec::IntVec() {
    // Even the empty vector goes through allocate, with length 0, as the sized constructor does.
    Family::allocate(*this, 0);
}

IntVec::IntVec(unsigned n) {
    Family::allocate(*this, n);
}

IntVec::IntVec(unsigned n, Elem value) {
    Family::fillNew(*this, n, value);
}

IntVec::IntVec(unsigned n, Elem start, Elem increment) {
    Family::rampNew(*this, n, start, increment);
}

IntVec::IntVec(const Elem* values, unsigned n) {
    Family::valuesNew(*this, values, n);
}

// Passes v's own block, begin pointer, length and stride to view, the call the raw-block
// constructor makes, instead of asking Family for new elements.
IntVec::IntVec(const IntVec& v) {
    Family::view(*this, v.fBlock, v.fBegin, v.fLength, v.fStride);
}

IntVec::IntVec(const Pick& p) {
    Family::pickNew(*this, p);
}

IntVec::IntVec(const IntVec& v, int start, unsigned n, int stride) {
    // Slices are built from v by sliceView; slice() below is this constructor applied to *this.
    Family::sliceView(*this, v, start, n, stride);
}

IntVec::IntVec(RWBlock* block, Elem* data, unsigned n, int stride) {
    Family::view(*this, block, data, n, stride);
}

// Checks i before indexing through operator(); the const overload below does the same but returns
// by value.
Elem& IntVec::operator[](int i) {
    Family::boundsCheck(*this, i);
    return (*this)(i);
}

Elem IntVec::operator[](int i) const {
    Family::boundsCheck(*this, i);
    return (*this)(i);
}

IntVec IntVec::slice(int start, unsigned n, int stride) const {
    return IntVec(*this, start, n, stride);
}

IntVec& IntVec::operator=(const IntVec& v) {
    return Family::assign(*this, v);
}

IntVec& IntVec::operator=(const Pick& p) {
    return Family::assignPick(*this, p);
}

IntVec& IntVec::operator=(Elem value) {
    Family::fillAll(*this, value);
    return *this;
}

IntVec& IntVec::reference(const IntVec& v) {
    return Family::reference(*this, v);
}

IntVec IntVec::deepCopy() const {
    return Family::deepCopy(*this);
}

// copy() and deepCopy() are one operation, Family::deepCopy.
IntVec IntVec::copy() const {
    return Family::deepCopy(*this);
}

void IntVec::deepenShallowCopy() {
    Family::deepen(*this);
}

void IntVec::resize(unsigned n) {
    Family::resize(*this, n);
}

void IntVec::reshape(unsigned n) {
    Family::reshape(*this, n);
}

Pick IntVec::vecPick(const IntVec& indices) {
    return Pick(*this, indices);
}

// Increment and decrement are addScalar with 1 and -1.
IntVec& IntVec::operator++() {
    return Family::addScalar(*this, Elem(1));
}

IntVec& IntVec::operator--() {
    return Family::addScalar(*this, Elem(-1));
}

IntVec& IntVec::operator+=(const IntVec& v) {
    return Family::update(*this, v, Family::Plus{});
}

IntVec& IntVec::operator-=(const IntVec& v) {
    return Family::update(*this, v, Family::Minus{});
}

IntVec& IntVec::operator*=(const IntVec& v) {
    return Family::update(*this, v, Family::Times{});
}

IntVec& IntVec::operator/=(const IntVec& v) {
    return Family::update(*this, v, Family::Divide{});
}

IntVec& IntVec::operator+=(Elem s) {
    return Family::addScalar(*this, s);
}

IntVec& IntVec::operator-=(Elem s) {
    // Scalar subtraction reuses addScalar with Family::A::neg(s), as operator-(v, s) below does
    // with scalarRight.
    return Family::addScalar(*this, Family::A::neg(s));
}

IntVec& IntVec::operator*=(Elem s) {
    return Family::mulScalar(*this, s);
}

IntVec& IntVec::operator/=(Elem s) {
    return Family::divScalar(*this, s);
}

bool IntVec::operator==(const IntVec& v) const {
    return Family::equal(*this, v);
}

void IntVec::boundsCheck(int i) const {
    Family::boundsCheck(*this, i);
}

void IntVec::lengthCheck(unsigned n) const {
    Family::lengthCheck(*this, n);
}

void IntVec::sliceCheck(int start, unsigned n, int stride) const {
    Family::sliceCheck(*this, start, n, stride);
}

void IntVec::strideCheck() const {
    Family::strideCheck(*this);
}

void IntVec::emptyErr(const char* fname) const {
    Family::emptyErr(fname);
}

void IntVec::printOn(std::ostream& s) const {
    Family::printOn(*this, s);
}

void IntVec::scanFrom(std::istream& s) {
    Family::scanFrom(*this, s);
}

// One static shared by every IntVec, separate from DoubleVec's; kPrintReset holds a callback that
// sets it back to kDefaultNumberPerLine.
int IntVec::numberPerLine = karvo::detail::kDefaultNumberPerLine;
const karvo::detail::StateReset kPrintReset([] {
    IntVec::numberPerLine = karvo::detail::kDefaultNumberPerLine;
});
// Returns the value it replaces, so calling setFormatting again with that value restores it: from
// 8, setFormatting(3) returns 8.
int IntVec::setFormatting(int n) {
    const int previous = numberPerLine;
    numberPerLine = n;
    return previous;
}

IntVec abs(const IntVec& v) {
    return Family::absNew(v);
}

IntVec cumsum(const IntVec& v) {
    return Family::cumsum(v);
}

IntVec delta(const IntVec& v) {
    return Family::delta(v);
}

IntVec reverse(const IntVec& v) {
    return Family::reverse(v);
}

Elem sum(const IntVec& v) {
    return Family::sum(v);
}

Elem prod(const IntVec& v) {
    return Family::prod(v);
}

Elem dot(const IntVec& a, const IntVec& b) {
    return Family::dot(a, b);
}

int maxIndex(const IntVec& v) {
    return Family::maxIndex(v);
}

int minIndex(const IntVec& v) {
    return Family::minIndex(v);
}

// Reads the element at the index maxIndex picked, passing its own name to valueAt; minValue does
// the same with minIndex.
Elem maxValue(const IntVec& v) {
    return Family::valueAt(v, Family::maxIndex(v), "maxValue");
}

Elem minValue(const IntVec& v) {
    return Family::valueAt(v, Family::minIndex(v), "minValue");
}

// Stream operators return the stream so that a << b << c chains.
std::ostream& operator<<(std::ostream& s, const IntVec& v) {
    v.printOn(s);
    return s;
}

std::istream& operator>>(std::istream& s, IntVec& v) {
    v.scanFrom(s);
    return s;
}

IntVec operator-(const IntVec& v) {
    return Family::negate(v);
}

// Unary plus returns v by value through the copy constructor above.
IntVec operator+(const IntVec& v) {
    return v;
}

IntVec operator+(const IntVec& u, const IntVec& v) {
    return Family::zipNew(u, v, Family::Plus{});
}

IntVec operator-(const IntVec& u, const IntVec& v) {
    return Family::zipNew(u, v, Family::Minus{});
}

IntVec operator*(const IntVec& u, const IntVec& v) {
    return Family::zipNew(u, v, Family::Times{});
}

IntVec operator/(const IntVec& u, const IntVec& v) {
    return Family::zipNew(u, v, Family::Divide{});
}

IntVec operator+(const IntVec& v, Elem s) {
    return Family::scalarRight(v, s, Family::Plus{});
}

IntVec operator-(const IntVec& v, Elem s) {
    return Family::scalarRight(v, Family::A::neg(s), Family::Plus{});
}

IntVec operator*(const IntVec& v, Elem s) {
    return Family::scalarRight(v, s, Family::Times{});
}

// Scalar division uses its own divRight rather than scalarRight with Divide.
IntVec operator/(const IntVec& v, Elem s) {
    return Family::divRight(v, s);
}

// Commuting operations with s on the left reuse scalarRight; for - and / the order matters, so
// scalarLeft gets s first.
IntVec operator+(Elem s, const IntVec& v) {
    return Family::scalarRight(v, s, Family::Plus{});
}

IntVec operator*(Elem s, const IntVec& v) {
    return Family::scalarRight(v, s, Family::Times{});
}

IntVec operator-(Elem s, const IntVec& v) {
    return Family::scalarLeft(s, v, Family::Minus{});
}

IntVec operator/(Elem s, const IntVec& v) {
    return Family::scalarLeft(s, v, Family::Divide{});
}

// Exact == with no tolerance, as ints compare exactly; countValue, valueIndex and nonValueIndex
// below do the same, while the double family's versions take a tol.
int IntVec::isEqual(Elem value) const {
    return Family::allOf(*this, [value](Elem x) { return x == value; });
}

unsigned IntVec::countValue(Elem value) const {
    return Family::countWhere(*this, [value](Elem x) { return x == value; });
}

IntVec IntVec::valueIndex(Elem value) const {
    return Family::indexWhere(*this, [value](Elem x) { return x == value; });
}

IntVec IntVec::nonValueIndex(Elem value) const {
    return Family::indexWhere(*this, [value](Elem x) { return x != value; });
}

// Strict <, so an element equal to value is not selected: for 1, 2, 3 and value 2 only the element
// 1 qualifies.
IntVec IntVec::lessIndex(Elem value) const {
    return Family::indexWhere(*this, [value](Elem x) { return x < value; });
}

IntVec::operator DoubleVec() const {
    // Every int converts to double exactly, since double holds any integer of up to 53 bits;
    // Family::convert applies the lambda to each element.
    return Family::convert<DoubleVec>(*this, [](int x) { return double(x); });
}

SCharVec toChar(const IntVec& v) {
    // The cast does not saturate: under C++20's modular rule 300 becomes 44 and -129 becomes 127,
    // while values from -128 to 127 pass unchanged.
    return Family::convert<SCharVec>(v, [](int x) { return static_cast<signed char>(x); });
}
