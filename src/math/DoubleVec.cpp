// DoubleVec.cpp - the double member of the vector family: the shared
// definitions plus what only doubles have (elementwise mathematical
// functions, mean, variance, the Euclidean length and the tolerance queries).
#include "karvo/math/DoubleVec.h"

#include <climits>
#include <cmath>

#include "math/kernels/blas1.h"
#include "math/vec_family.h"

KARVO_DEFINE_VEC_FAMILY(DoubleVec)
KARVO_DEFINE_VEC_OPERATORS(DoubleVec)

namespace {

// |x - value| <= tol: within tolerance (NaN is neither within nor outside).
bool within(double x, double value, double tol) {
    return std::fabs(x - value) <= tol;
}
bool outside(double x, double value, double tol) {
    return std::fabs(x - value) > tol;
}

} // namespace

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
    return Family::zipNew(y, x, [](double a, double b) { return std::atan2(a, b); });
}

DoubleVec pow(const DoubleVec& x, const DoubleVec& y) {
    return Family::zipNew(x, y, [](double a, double b) { return std::pow(a, b); });
}

double mean(const DoubleVec& v) {
    return sum(v) / v.length();
}

double variance(const DoubleVec& v) {
    if (v.length() < 2) {
        RWRaise(RWErrorDescriptor{RWMATH_NPOINTS, RW_DEFAULT, RWTAG_MATRIX}, "DoubleVec",
                v.length(), "Variance needs minimum of", 2);
        return std::numeric_limits<double>::quiet_NaN();
    }
    const double m = mean(v);
    double squares = 0.0;
    for (unsigned i = 0; i < v.length(); ++i) {
        const double d = v(int(i)) - m;
        squares += d * d;
    }
    return squares / v.length();
}

double DoubleVec::vecLen() const {
    return karvo::kernels::dnrm2(int(fLength), fBegin, fStride);
}

int DoubleVec::normalise() {
    const double len = vecLen();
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

IntVec DoubleVec::valueIndex(double value, double tol) const {
    return Family::indexWhere(*this, [value, tol](double x) { return within(x, value, tol); });
}

IntVec DoubleVec::nonValueIndex(double value, double tol) const {
    return Family::indexWhere(*this, [value, tol](double x) { return outside(x, value, tol); });
}

IntVec DoubleVec::lessIndex(double value) const {
    return Family::indexWhere(*this, [value](double x) { return x < value; });
}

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
    karvo::kernels::update(fLength, fBegin, fStride,
                           [tol](double x) { return within(x, 0.0, tol) ? 0.0 : x; });
}

IntVec toInt(const DoubleVec& v) {
    // Casting a double outside the int range (or NaN) is undefined; such
    // elements saturate, and NaN becomes 0.
    return Family::convert<IntVec>(v, [](double x) {
        if (!(x == x))
            return 0;
        if (x <= double(INT_MIN))
            return INT_MIN;
        if (x >= double(INT_MAX))
            return INT_MAX;
        return static_cast<int>(x);
    });
}
