// DoubleVec.cpp - the double member of the vector family: the shared
// definitions plus what only doubles have (elementwise mathematical
// functions, mean, variance, the Euclidean length and the tolerance queries).
#include "karvo/math/DoubleVec.h"

#include <climits>
#include <cmath>

#include "blas1.h"
#include "vec_family.h"

namespace {
using Family = karvo::detail::VecFamily<DoubleVec>;
using Elem = Family::T;
using Pick = Family::Pick;
// Being in an unnamed namespace, this object is private to the file, and its constructor runs
// during the file's static initialisation.
const RWMATHInit rwmathInit;
} // namespace

// The members this class shares with its family, each forwarding to the one
// implementation in VecFamily (vec_family.h).
DoubleVec::DoubleVec() {
    Family::allocate(*this, 0);
}

DoubleVec::DoubleVec(unsigned n) {
    Family::allocate(*this, n);
}

DoubleVec::DoubleVec(unsigned n, Elem value) {
    Family::fillNew(*this, n, value);
}

DoubleVec::DoubleVec(unsigned n, Elem start, Elem increment) {
    Family::rampNew(*this, n, start, increment);
}

DoubleVec::DoubleVec(const Elem* values, unsigned n) {
    Family::valuesNew(*this, values, n);
}

// The copy constructor passes v's own block, begin pointer, length and stride to view, the same
// call the raw-block constructor makes, instead of asking Family for new elements.
DoubleVec::DoubleVec(const DoubleVec& v) {
    Family::view(*this, v.fBlock, v.fBegin, v.fLength, v.fStride);
}

DoubleVec::DoubleVec(const Pick& p) {
    Family::pickNew(*this, p);
}

DoubleVec::DoubleVec(const DoubleVec& v, int start, unsigned n, int stride) {
    Family::sliceView(*this, v, start, n, stride);
}

DoubleVec::DoubleVec(RWBlock* block, Elem* data, unsigned n, int stride) {
    Family::view(*this, block, data, n, stride);
}

// Bracket access checks i first and then indexes through operator(); the const overload repeats
// both steps but returns the element by value.
Elem& DoubleVec::operator[](int i) {
    Family::boundsCheck(*this, i);
    return (*this)(i);
}

Elem DoubleVec::operator[](int i) const {
    Family::boundsCheck(*this, i);
    return (*this)(i);
}

DoubleVec DoubleVec::slice(int start, unsigned n, int stride) const {
    return DoubleVec(*this, start, n, stride);
}

DoubleVec& DoubleVec::operator=(const DoubleVec& v) {
    return Family::assign(*this, v);
}

DoubleVec& DoubleVec::operator=(const Pick& p) {
    return Family::assignPick(*this, p);
}

DoubleVec& DoubleVec::operator=(Elem value) {
    Family::fillAll(*this, value);
    return *this;
}

DoubleVec& DoubleVec::reference(const DoubleVec& v) {
    return Family::reference(*this, v);
}

DoubleVec DoubleVec::deepCopy() const {
    return Family::deepCopy(*this);
}

// copy() and deepCopy() are one operation, since both return Family::deepCopy(*this).
DoubleVec DoubleVec::copy() const {
    return Family::deepCopy(*this);
}

void DoubleVec::deepenShallowCopy() {
    Family::deepen(*this);
}

void DoubleVec::resize(unsigned n) {
    Family::resize(*this, n);
}

void DoubleVec::reshape(unsigned n) {
    Family::reshape(*this, n);
}

// DoubleVecPick's constructor takes a non-const DoubleVec&, which is why this member cannot be
// const.
Pick DoubleVec::vecPick(const IntVec& indices) {
    return Pick(*this, indices);
}

DoubleVec& DoubleVec::operator++() {
    return Family::addScalar(*this, Elem(1));
}

DoubleVec& DoubleVec::operator--() {
    return Family::addScalar(*this, Elem(-1));
}

DoubleVec& DoubleVec::operator+=(const DoubleVec& v) {
    return Family::update(*this, v, Family::Plus{});
}

DoubleVec& DoubleVec::operator-=(const DoubleVec& v) {
    return Family::update(*this, v, Family::Minus{});
}

DoubleVec& DoubleVec::operator*=(const DoubleVec& v) {
    return Family::update(*this, v, Family::Times{});
}

DoubleVec& DoubleVec::operator/=(const DoubleVec& v) {
    return Family::update(*this, v, Family::Divide{});
}

DoubleVec& DoubleVec::operator+=(Elem s) {
    return Family::addScalar(*this, s);
}

DoubleVec& DoubleVec::operator-=(Elem s) {
    // Subtracting a scalar reuses addScalar with Family::A::neg(s); operator-(v, s) below does the
    // same through scalarRight.
    return Family::addScalar(*this, Family::A::neg(s));
}

DoubleVec& DoubleVec::operator*=(Elem s) {
    return Family::mulScalar(*this, s);
}

DoubleVec& DoubleVec::operator/=(Elem s) {
    return Family::divScalar(*this, s);
}

bool DoubleVec::operator==(const DoubleVec& v) const {
    return Family::equal(*this, v);
}

void DoubleVec::boundsCheck(int i) const {
    Family::boundsCheck(*this, i);
}

void DoubleVec::lengthCheck(unsigned n) const {
    Family::lengthCheck(*this, n);
}

void DoubleVec::sliceCheck(int start, unsigned n, int stride) const {
    Family::sliceCheck(*this, start, n, stride);
}

void DoubleVec::strideCheck() const {
    Family::strideCheck(*this);
}

void DoubleVec::emptyErr(const char* fname) const {
    Family::emptyErr(fname);
}

void DoubleVec::printOn(std::ostream& s) const {
    Family::printOn(*this, s);
}

void DoubleVec::scanFrom(std::istream& s) {
    Family::scanFrom(*this, s);
}

// numberPerLine is one static shared by every DoubleVec; kPrintReset holds a callback that sets it
// back to kDefaultNumberPerLine.
int DoubleVec::numberPerLine = karvo::detail::kDefaultNumberPerLine;
const karvo::detail::StateReset kPrintReset([] {
    DoubleVec::numberPerLine = karvo::detail::kDefaultNumberPerLine;
});
// Returns the value it replaces so a caller can restore it: if numberPerLine is 8,
// setFormatting(3) stores 3 and returns 8.
int DoubleVec::setFormatting(int n) {
    const int previous = numberPerLine;
    numberPerLine = n;
    return previous;
}

DoubleVec abs(const DoubleVec& v) {
    return Family::absNew(v);
}

DoubleVec cumsum(const DoubleVec& v) {
    return Family::cumsum(v);
}

DoubleVec delta(const DoubleVec& v) {
    return Family::delta(v);
}

DoubleVec reverse(const DoubleVec& v) {
    return Family::reverse(v);
}

Elem sum(const DoubleVec& v) {
    return Family::sum(v);
}

Elem prod(const DoubleVec& v) {
    return Family::prod(v);
}

Elem dot(const DoubleVec& a, const DoubleVec& b) {
    return Family::dot(a, b);
}

int maxIndex(const DoubleVec& v) {
    return Family::maxIndex(v);
}

int minIndex(const DoubleVec& v) {
    return Family::minIndex(v);
}

Elem maxValue(const DoubleVec& v) {
    return Family::valueAt(v, Family::maxIndex(v), "maxValue");
}

Elem minValue(const DoubleVec& v) {
    return Family::valueAt(v, Family::minIndex(v), "minValue");
}

// Both stream operators delegate to printOn or scanFrom and return the stream itself, so out << a
// << b chains.
std::ostream& operator<<(std::ostream& s, const DoubleVec& v) {
    v.printOn(s);
    return s;
}

std::istream& operator>>(std::istream& s, DoubleVec& v) {
    v.scanFrom(s);
    return s;
}

DoubleVec operator-(const DoubleVec& v) {
    return Family::negate(v);
}

DoubleVec operator+(const DoubleVec& v) {
    return v;
}

DoubleVec operator+(const DoubleVec& u, const DoubleVec& v) {
    return Family::zipNew(u, v, Family::Plus{});
}

DoubleVec operator-(const DoubleVec& u, const DoubleVec& v) {
    return Family::zipNew(u, v, Family::Minus{});
}

DoubleVec operator*(const DoubleVec& u, const DoubleVec& v) {
    return Family::zipNew(u, v, Family::Times{});
}

DoubleVec operator/(const DoubleVec& u, const DoubleVec& v) {
    return Family::zipNew(u, v, Family::Divide{});
}

DoubleVec operator+(const DoubleVec& v, Elem s) {
    return Family::scalarRight(v, s, Family::Plus{});
}

DoubleVec operator-(const DoubleVec& v, Elem s) {
    return Family::scalarRight(v, Family::A::neg(s), Family::Plus{});
}

DoubleVec operator*(const DoubleVec& v, Elem s) {
    return Family::scalarRight(v, s, Family::Times{});
}

DoubleVec operator/(const DoubleVec& v, Elem s) {
    return Family::divRight(v, s);
}

// Addition and multiplication commute, so the scalar-on-the-left forms reuse scalarRight;
// subtraction and division depend on order and use scalarLeft with s first.
DoubleVec operator+(Elem s, const DoubleVec& v) {
    return Family::scalarRight(v, s, Family::Plus{});
}

DoubleVec operator*(Elem s, const DoubleVec& v) {
    return Family::scalarRight(v, s, Family::Times{});
}

DoubleVec operator-(Elem s, const DoubleVec& v) {
    return Family::scalarLeft(s, v, Family::Minus{});
}

DoubleVec operator/(Elem s, const DoubleVec& v) {
    return Family::scalarLeft(s, v, Family::Divide{});
}

namespace {

// |x - value| <= tol: within tolerance (NaN is neither within nor outside).
bool within(double x, double value, double tol) {
    return std::fabs(x - value) <= tol;
}

// Not the negation of within: a NaN makes both comparisons false, so zeroIndex and nonZeroIndex
// both leave a NaN element out.
bool outside(double x, double value, double tol) {
    return std::fabs(x - value) > tol;
}

} // namespace

// Each element goes through f by Family::mapNew; the macro below passes capture-free lambdas,
// which convert to this function pointer type.
DoubleVec DoubleVec::apply(double (*f)(double)) const {
    return Family::mapNew(*this, f);
}

// Each <cmath> function is called at double from a lambda rather than taken
// by address, so that the compiler can use the correctly rounded instruction
// for sqrt instead of the runtime's function.
#define KARVO_DOUBLEVEC_MATH(name)                                                                 \
    DoubleVec name(const DoubleVec& v) {                                                           \
        return v.apply([](double x) { return std::name(x); });                                     \
    }
// Each line expands to a free function of that name that calls apply with a lambda around
// std::name, so sqrt of 4 and 9 gives 2 and 3.
KARVO_DOUBLEVEC_MATH(acos)
KARVO_DOUBLEVEC_MATH(asin)
KARVO_DOUBLEVEC_MATH(atan)
KARVO_DOUBLEVEC_MATH(ceil)
KARVO_DOUBLEVEC_MATH(cos)
KARVO_DOUBLEVEC_MATH(cosh)
KARVO_DOUBLEVEC_MATH(exp)
KARVO_DOUBLEVEC_MATH(floor)
KARVO_DOUBLEVEC_MATH(log)
KARVO_DOUBLEVEC_MATH(log10)
KARVO_DOUBLEVEC_MATH(sin)
KARVO_DOUBLEVEC_MATH(sinh)
KARVO_DOUBLEVEC_MATH(sqrt)
KARVO_DOUBLEVEC_MATH(tan)
KARVO_DOUBLEVEC_MATH(tanh)
#undef KARVO_DOUBLEVEC_MATH

DoubleVec atan2(const DoubleVec& y, const DoubleVec& x) {
    // Argument order follows std::atan2, y first and x second, so the element pair (1, 1) gives
    // pi/4.
    return Family::zipNew(y, x, [](double a, double b) { return std::atan2(a, b); });
}

DoubleVec pow(const DoubleVec& x, const DoubleVec& y) {
    // Raises each element of x to the matching element of y: x holding 2 and 3 with y holding 3
    // and 2 gives 8 and 9.
    return Family::zipNew(x, y, [](double a, double b) { return std::pow(a, b); });
}

double mean(const DoubleVec& v) {
    // Sum over the length converted to double, so 1, 2, 3 and 6 give 12 / 4 = 3.
    return sum(v) / v.length();
}

double variance(const DoubleVec& v) {
    // RWRaise reports the length against the minimum of 2; the NaN is the result if RWRaise
    // returns.
    if (v.length() < 2) {
        RWRaise(RWErrorDescriptor{RWMATH_NPOINTS, RW_DEFAULT, RWTAG_MATRIX}, "DoubleVec",
                v.length(), "Variance needs minimum of", 2);
        return std::numeric_limits<double>::quiet_NaN();
    }
    const double m = mean(v);
    double squares = 0.0;
    // Squared deviations are divided by n, not n - 1: for 1 and 3 the mean is 2, the squares add
    // to 2, and the result is 2 / 2 = 1.
    for (unsigned i = 0; i < v.length(); ++i) {
        const double d = v(int(i)) - m;
        squares += d * d;
    }
    return squares / v.length();
}

double DoubleVec::vecLen() const {
    // dnrm2 gets the raw length, start pointer and stride, so a strided slice is measured over its
    // own elements; 3 and 4 give 5.
    return karvo::kernels::dnrm2(int(fLength), fBegin, fStride);
}

int DoubleVec::normalise() {
    const double len = vecLen();
    // A length of zero returns 0 and leaves the elements alone; otherwise the vector is divided in
    // place, 3 and 4 becoming 0.6 and 0.8, and 1 is returned. A NaN length fails this test and is
    // divided through.
    if (len <= 0.0)
        return 0;
    *this /= len;
    return 1;
}

IntVec DoubleVec::nonZeroIndex(double tol) const {
    return Family::indexWhere(*this, [tol](double x) { return outside(x, 0.0, tol); });
}

IntVec DoubleVec::zeroIndex(double tol) const {
    return Family::indexWhere(*this, [tol](double x) { return within(x, 0.0, tol); });
}

// The tolerance searches pass within or outside as the predicate: with tol 0.1, valueIndex(2.0,
// 0.1) selects an element of 2.05 and nonValueIndex(2.0, 0.1) does not.
IntVec DoubleVec::valueIndex(double value, double tol) const {
    return Family::indexWhere(*this, [value, tol](double x) { return within(x, value, tol); });
}

IntVec DoubleVec::nonValueIndex(double value, double tol) const {
    return Family::indexWhere(*this, [value, tol](double x) { return outside(x, value, tol); });
}

// A plain strict comparison with no tolerance, so an element equal to value is not selected.
IntVec DoubleVec::lessIndex(double value) const {
    return Family::indexWhere(*this, [value](double x) { return x < value; });
}

// countZero and isZero are countValue and isEqual with value 0.0, so zero and value queries share
// one predicate.
unsigned DoubleVec::countZero(double tol) const {
    return countValue(0.0, tol);
}

unsigned DoubleVec::countValue(double value, double tol) const {
    return Family::countWhere(*this, [value, tol](double x) { return within(x, value, tol); });
}

int DoubleVec::isZero(double tol) const {
    return isEqual(0.0, tol);
}

int DoubleVec::isEqual(double value, double tol) const {
    return Family::allOf(*this, [value, tol](double x) { return within(x, value, tol); });
}

void DoubleVec::clampZero(double tol) {
    // Works directly on the raw storage, snapping each element within tol of zero to exactly 0.0:
    // with tol 1e-9, -1e-12 becomes +0.0 and -0.3 stays.
    karvo::kernels::update(fLength, fBegin, fStride,
                           [tol](double x) { return within(x, 0.0, tol) ? 0.0 : x; });
}

IntVec toInt(const DoubleVec& v) {
    // Casting a double outside the int range (or NaN) is undefined; such
    // elements saturate, and NaN becomes 0.
    return Family::convert<IntVec>(v, [](double x) {
        // x == x is false only for NaN, so NaN is caught here before the range tests.
        if (!(x == x))
            return 0;
        // Both limits are exact in double, so -3e9 gives INT_MIN and 3e9 gives INT_MAX.
        if (x <= double(INT_MIN))
            return INT_MIN;
        if (x >= double(INT_MAX))
            return INT_MAX;
        // Inside the range the cast truncates toward zero: 2.7 gives 2 and -2.7 gives -2.
        return static_cast<int>(x);
    });
}
