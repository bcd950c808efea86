// DoubleLeastSqQR.cpp - rank-deciding least squares over DoubleQRDecomp.
#include "karvo/math/DoubleLeastSqQR.h"

#include <algorithm>
#include <cmath>

#include "factor_impl.h"

namespace {
const RWFACTInit gFactInit;
} // namespace

using karvo::detail::raiseFactor;

const char* const DoubleLeastSqQR::className = "DoubleLeastSqQR";

DoubleLeastSqQR::DoubleLeastSqQR() : fTol(0.0) {}

DoubleLeastSqQR::DoubleLeastSqQR(const DoubleGenMat& a) : DoubleQRDecomp(a), fTol(0.0) {}

DoubleLeastSqQR::~DoubleLeastSqQR() = default;

// Refactoring puts the tolerance back to 0, so a value given to setTolerance has to be set again
// after every factor call.
void DoubleLeastSqQR::factor(const DoubleGenMat& a) {
    DoubleQRDecomp::factor(a);
    fTol = 0.0;
}

double DoubleLeastSqQR::setTolerance(double tol) {
    const double previous = fTol;
    fTol = tol;
    return previous;
}

// Counts the columns past the row count, plus the diagonal entries of R whose magnitude is at most
// fTol, scanning back from the last one and stopping at the first larger entry. A 5 x 3 R with
// diagonal 4, 0.01, 0 and a tolerance of 0.1 gives 0 + 2 = 2.
unsigned DoubleLeastSqQR::numFreeCols() const {
    const unsigned n = fQR.rows();
    const unsigned p = fQR.cols();
    unsigned free = p > n ? p - n : 0u;
    for (int k = int(std::min(n, p)) - 1; k >= 0 && std::fabs(fQR(k, k)) <= fTol; --k)
        ++free;
    return free;
}

void DoubleLeastSqQR::checkSolvable(const DoubleVec& b) const {
    if (b.length() != fQR.rows())
        raiseFactor(RWFACT_BVECLEN, b.length(), fQR.rows());
    if (fQR.cols() == 0)
        raiseFactor(RWFACT_CANTSOLVE);
}

DoubleVec DoubleLeastSqQR::solve(const DoubleVec& b) const {
    checkSolvable(b);
    const unsigned free = numFreeCols();
    if (free == 0)
        return DoubleQRDecomp::solve(b);
    // Solves only for the leading cols - free coefficients, then lengthens x to the column count
    // before unpermute.
    DoubleVec x = partialSolve(b, int(fQR.cols() - free));
    x.resize(fQR.cols());
    return unpermute(x);
}

DoubleVec DoubleLeastSqQR::residual(const DoubleVec& b) const {
    checkSolvable(b);
    return computeResidualVec(b, int(fQR.cols() - numFreeCols()));
}
