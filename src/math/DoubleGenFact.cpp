// DoubleGenFact.cpp - LU factorisation through the dgefa family of kernels.
#include "karvo/math/DoubleGenFact.h"

#include <cmath>
#include <vector>

#include "factor_impl.h"
#include "linpack.h"

namespace {
const RWFACTInit gFactInit;
} // namespace

using karvo::detail::raiseFactor;
namespace kn = karvo::kernels;

const char* const DoubleGenFact::className = "DoubleGenFact";

DoubleGenFact::DoubleGenFact() : fRcond(-1.0) {}

DoubleGenFact::DoubleGenFact(const DoubleGenMat& a, int estimateCondition) : fRcond(-1.0) {
    factor(a, estimateCondition);
}

DoubleGenFact::~DoubleGenFact() = default;

// An empty matrix returns with fRcond at -1 and no factors. When a condition estimate is asked
// for, fRcond holds the kernel's estimate. Otherwise it stays -1 unless the plain factorisation
// reports a nonzero code, which sets it to 0.
void DoubleGenFact::factor(const DoubleGenMat& a, int estimateCondition) {
    if (a.rows() != a.cols())
        raiseFactor(RWFACT_NOTSQUARE, a.rows(), a.cols());
    const int n = int(a.rows());
    DoubleGenMat factors = a.copy();
    fFactors.reference(factors);
    // Fresh storage: a copy of this object keeps the pivots of its factors.
    fPivots.reference(IntVec(unsigned(n)));
    fRcond = -1.0;
    if (n == 0)
        return;
    if (estimateCondition != 0) {
        karvo::detail::WorkVector work(std::size_t(n), 0.0);
        fRcond = karvo::detail::withNoMemory("workspace", [&] {
            return kn::dgeco(fFactors.data(), n, n, fPivots.data(), work.data());
        });
    } else if (karvo::detail::withNoMemory("workspace", [&] {
                   return kn::dgefa(fFactors.data(), n, n, fPivots.data());
               }) != 0) {
        fRcond = 0.0;
    }
}

// A value that adds nothing to 1 counts as singular, for example 0 or 1e-17. An unestimated -1
// gives 0, not 1, so it is not counted as singular.
int DoubleGenFact::isSingular() const {
    return 1.0 + fRcond == 1.0 ? 1 : 0;
}

// An empty factorisation counts as a failure even though fRcond says nothing about it.
int DoubleGenFact::fail() const {
    return fFactors.rows() == 0 ? 1 : isSingular();
}

double DoubleGenFact::condition() const {
    if (fRcond < 0.0) {
        raiseFactor(RWFACT_NOCONDITION);
        return -1.0;
    }
    return fRcond;
}

// The kernel returns a mantissa and a power of ten: 2.5 and 3 give 2500.
double DoubleGenFact::determinant() const {
    const int n = int(fFactors.rows());
    if (n < 1)
        return 0.0;
    double det[2] = {0.0, 0.0};
    // Job 10 reads the factors only; the kernel's pointer is not const
    // because other jobs overwrite them with the inverse.
    kn::dgedi(const_cast<double*>(fFactors.data()), n, n, fPivots.data(), det, nullptr, 10);
    return det[0] * std::pow(10.0, det[1]);
}

// Job 1 overwrites the copy with the inverse, so the stored factors are kept for later solves.
DoubleGenMat DoubleGenFact::inverse() const {
    if (fail())
        raiseFactor(RWFACT_CANTSOLVE);
    const int n = int(fFactors.rows());
    DoubleGenMat inv = fFactors.copy();
    karvo::detail::WorkVector work(std::size_t(n), 0.0);
    kn::dgedi(inv.data(), n, n, fPivots.data(), nullptr, work.data(), 1);
    return inv;
}

DoubleVec DoubleGenFact::solve(const DoubleVec& b) const {
    const unsigned n = fFactors.rows();
    if (b.length() != n)
        raiseFactor(RWFACT_BVECLEN, b.length(), n);
    if (fail())
        raiseFactor(RWFACT_CANTSOLVE);
    DoubleVec x = b.copy();
    // Job 0 solves A x = b in place in the copy.
    kn::dgesl(fFactors.data(), int(n), int(n), fPivots.data(), x.data(), 0);
    return x;
}
