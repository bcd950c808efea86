// SCharVec.cpp - the signed char member of the vector family.
#include "karvo/math/SCharVec.h"

#include "vec_family.h"

namespace {
using Family = karvo::detail::VecFamily<SCharVec>;
using Elem = Family::T;
using Pick = Family::Pick;
// This module's counted initialiser keeps catalogue 3 registered while it lives, so the vector
// errors the family raises are found with their messages.
const RWMATHInit rwmathInit;
} // namespace

// The members this class shares with its family, each forwarding to the one
// implementation in VecFamily (vec_family.h).
SCharVec::SCharVec() {
    // The default vector has length 0.
    Family::allocate(*this, 0);
}

SCharVec::SCharVec(unsigned n) {
    Family::allocate(*this, n);
}

SCharVec::SCharVec(unsigned n, Elem value) {
    Family::fillNew(*this, n, value);
}

SCharVec::SCharVec(unsigned n, Elem start, Elem increment) {
    Family::rampNew(*this, n, start, increment);
}

SCharVec::SCharVec(const Elem* values, unsigned n) {
    Family::valuesNew(*this, values, n);
}

SCharVec::SCharVec(const SCharVec& v) {
    // A view of v's block and elements rather than a copy: writes through either vector show in
    // the other; copy() or deepCopy() gives separate storage.
    Family::view(*this, v.fBlock, v.fBegin, v.fLength, v.fStride);
}

SCharVec::SCharVec(const Pick& p) {
    Family::pickNew(*this, p);
}

// A view of v's elements selected by start, n and stride, sharing v's block.
SCharVec::SCharVec(const SCharVec& v, int start, unsigned n, int stride) {
    Family::sliceView(*this, v, start, n, stride);
}

SCharVec::SCharVec(RWBlock* block, Elem* data, unsigned n, int stride) {
    Family::view(*this, block, data, n, stride);
}

// Bounds-checked access; the raise happens before operator() reads, which does no check.
Elem& SCharVec::operator[](int i) {
    Family::boundsCheck(*this, i);
    return (*this)(i);
}

Elem SCharVec::operator[](int i) const {
    Family::boundsCheck(*this, i);
    return (*this)(i);
}

SCharVec SCharVec::slice(int start, unsigned n, int stride) const {
    return SCharVec(*this, start, n, stride);
}

SCharVec& SCharVec::operator=(const SCharVec& v) {
    return Family::assign(*this, v);
}

SCharVec& SCharVec::operator=(const Pick& p) {
    return Family::assignPick(*this, p);
}

SCharVec& SCharVec::operator=(Elem value) {
    // Writes value into every element this vector covers, which a view shares with others.
    Family::fillAll(*this, value);
    return *this;
}

SCharVec& SCharVec::reference(const SCharVec& v) {
    return Family::reference(*this, v);
}

SCharVec SCharVec::deepCopy() const {
    return Family::deepCopy(*this);
}

// The same as deepCopy: both build new storage.
SCharVec SCharVec::copy() const {
    return Family::deepCopy(*this);
}

// Gives this vector storage of its own, so later writes no longer reach vectors that shared its
// block.
void SCharVec::deepenShallowCopy() {
    Family::deepen(*this);
}

void SCharVec::resize(unsigned n) {
    Family::resize(*this, n);
}

void SCharVec::reshape(unsigned n) {
    Family::reshape(*this, n);
}

Pick SCharVec::vecPick(const IntVec& indices) {
    return Pick(*this, indices);
}

SCharVec& SCharVec::operator++() {
    // Increment and decrement reuse the scalar add with 1 and -1.
    return Family::addScalar(*this, Elem(1));
}

SCharVec& SCharVec::operator--() {
    return Family::addScalar(*this, Elem(-1));
}

SCharVec& SCharVec::operator+=(const SCharVec& v) {
    // The compound operators with a vector combine element by element through Family::update with
    // the matching operation.
    return Family::update(*this, v, Family::Plus{});
}

SCharVec& SCharVec::operator-=(const SCharVec& v) {
    return Family::update(*this, v, Family::Minus{});
}

SCharVec& SCharVec::operator*=(const SCharVec& v) {
    return Family::update(*this, v, Family::Times{});
}

SCharVec& SCharVec::operator/=(const SCharVec& v) {
    return Family::update(*this, v, Family::Divide{});
}

SCharVec& SCharVec::operator+=(Elem s) {
    return Family::addScalar(*this, s);
}

SCharVec& SCharVec::operator-=(Elem s) {
    // Subtracting s is done as adding the family's negation of s.
    return Family::addScalar(*this, Family::A::neg(s));
}

SCharVec& SCharVec::operator*=(Elem s) {
    return Family::mulScalar(*this, s);
}

SCharVec& SCharVec::operator/=(Elem s) {
    return Family::divScalar(*this, s);
}

bool SCharVec::operator==(const SCharVec& v) const {
    return Family::equal(*this, v);
}

void SCharVec::boundsCheck(int i) const {
    Family::boundsCheck(*this, i);
}

void SCharVec::lengthCheck(unsigned n) const {
    Family::lengthCheck(*this, n);
}

void SCharVec::sliceCheck(int start, unsigned n, int stride) const {
    Family::sliceCheck(*this, start, n, stride);
}

void SCharVec::strideCheck() const {
    Family::strideCheck(*this);
}

void SCharVec::emptyErr(const char* fname) const {
    Family::emptyErr(fname);
}

void SCharVec::printOn(std::ostream& s) const {
    Family::printOn(*this, s);
}

void SCharVec::scanFrom(std::istream& s) {
    Family::scanFrom(*this, s);
}

// Shared by every SCharVec; the printing in Family::printOn can read it for how many elements go
// on one line.
int SCharVec::numberPerLine = karvo::detail::kDefaultNumberPerLine;
const karvo::detail::StateReset kPrintReset([] {
    SCharVec::numberPerLine = karvo::detail::kDefaultNumberPerLine;
});
// Returns the old value so a caller can restore it: old = setFormatting(10), print, then
// setFormatting(old).
int SCharVec::setFormatting(int n) {
    const int previous = numberPerLine;
    numberPerLine = n;
    return previous;
}

SCharVec abs(const SCharVec& v) {
    return Family::absNew(v);
}

SCharVec cumsum(const SCharVec& v) {
    return Family::cumsum(v);
}

SCharVec delta(const SCharVec& v) {
    return Family::delta(v);
}

SCharVec reverse(const SCharVec& v) {
    return Family::reverse(v);
}

Elem sum(const SCharVec& v) {
    return Family::sum(v);
}

Elem prod(const SCharVec& v) {
    return Family::prod(v);
}

Elem dot(const SCharVec& a, const SCharVec& b) {
    return Family::dot(a, b);
}

int maxIndex(const SCharVec& v) {
    return Family::maxIndex(v);
}

int minIndex(const SCharVec& v) {
    return Family::minIndex(v);
}

Elem maxValue(const SCharVec& v) {
    // The index search first, then the value; valueAt gets the function name so the report for an
    // empty vector can name it.
    return Family::valueAt(v, Family::maxIndex(v), "maxValue");
}

Elem minValue(const SCharVec& v) {
    return Family::valueAt(v, Family::minIndex(v), "minValue");
}

std::ostream& operator<<(std::ostream& s, const SCharVec& v) {
    v.printOn(s);
    return s;
}

std::istream& operator>>(std::istream& s, SCharVec& v) {
    v.scanFrom(s);
    return s;
}

int SCharVec::isEqual(Elem value) const {
    // True only if every element equals value.
    return Family::allOf(*this, [value](Elem x) { return x == value; });
}

unsigned SCharVec::countValue(Elem value) const {
    return Family::countWhere(*this, [value](Elem x) { return x == value; });
}

// The indices of the elements equal to value, in order, as an IntVec.
IntVec SCharVec::valueIndex(Elem value) const {
    return Family::indexWhere(*this, [value](Elem x) { return x == value; });
}

IntVec SCharVec::nonValueIndex(Elem value) const {
    return Family::indexWhere(*this, [value](Elem x) { return x != value; });
}

// Strict comparison: elements equal to value are not included.
IntVec SCharVec::lessIndex(Elem value) const {
    return Family::indexWhere(*this, [value](Elem x) { return x < value; });
}

SCharVec::operator IntVec() const {
    // Every signed char value fits in int, so each element, such as -128, converts unchanged.
    return Family::convert<IntVec>(*this, [](signed char x) { return int(x); });
}
