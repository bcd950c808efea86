// DoubleQRDecomp.cpp - Householder QR through the dqrdc and dqrsl kernels.
#include "karvo/math/DoubleQRDecomp.h"

#include <algorithm>
#include <vector>

#include "factor_impl.h"
#include "colmajor.h"
#include "linpack.h"

namespace {
const RWFACTInit gFactInit;
} // namespace

using karvo::detail::raiseFactor;
namespace kn = karvo::kernels;

const char* const DoubleQRDecomp::className = "DoubleQRDecomp";

// Pivoting is on by default. fPivoted stays -1 until a factor call records what was used.
DoubleQRDecomp::DoubleQRDecomp() : fPivoting(1), fPivoted(-1) {}

DoubleQRDecomp::DoubleQRDecomp(const DoubleGenMat& a) : fPivoting(1), fPivoted(-1) {
    factor(a);
}

DoubleQRDecomp::~DoubleQRDecomp() = default;

// a is copied first, so the kernel writes into the copy that fQR references and not into the
// caller's matrix.
void DoubleQRDecomp::factor(const DoubleGenMat& a) {
    const int n = int(a.rows());
    const int p = int(a.cols());
    DoubleGenMat qr = a.copy();
    fQR.reference(qr);
    const bool pivoting = fPivoting != 0;
    if (pivoting)
        karvo::detail::prepareConstraints(fPivots, unsigned(p));
    fQraux.reference(DoubleVec(unsigned(p), 0.0));
    // The kernel runs only when there is at least one row and one column. Otherwise fQR keeps a's
    // shape and fQraux keeps the zeros set above.
    if (n > 0 && p > 0) {
        karvo::detail::WorkVector work(std::size_t(p), 0.0);
        karvo::detail::withNoMemory("workspace", [&] {
            kn::dqrdc(fQR.data(), n, n, p, fQraux.data(), pivoting ? fPivots.data() : nullptr,
                      work.data(), pivoting ? 1 : 0);
        });
    } else if (pivoting && p > 0) {
        // No rows to reduce: the permutation is what the constraints make of
        // the columns.
        int first = 0;
        // The callback does nothing, so first and last only receive the routine's values and
        // nothing reads them afterwards.
        int last = 0;
        kn::applyColumnConstraints(
            p, fPivots.data(), [](int, int) {}, first, last);
    }
    // Without pivoting the vector still holds the caller's constraints.
    if (pivoting)
        karvo::detail::pivotsFromOne(fPivots);
    // fPivoted records the setting this factorisation used. fPivoting is read only in factor, so a
    // later doPivoting call changes only the next factorisation.
    fPivoted = pivoting ? 1 : 0;
}

int DoubleQRDecomp::doPivoting(int on) {
    const int previous = fPivoting;
    fPivoting = on;
    return previous;
}

// Counts exact zeros on R's diagonal. A 4 x 3 factor with diagonal 2, 0, 5 has rank 3 - 1 = 2.
unsigned DoubleQRDecomp::rank() const {
    const unsigned q = std::min(fQR.rows(), fQR.cols());
    unsigned r = q;
    for (unsigned k = 0; k < q; ++k) {
        if (fQR(int(k), int(k)) == 0.0)
            --r;
    }
    return r;
}

// The result is 0 when the rank reaches either dimension. For the 4 x 3 example, rank 3 gives 0
// and rank 2 gives 1.
int DoubleQRDecomp::isSingular() const {
    const unsigned r = rank();
    return r == fQR.rows() || r == fQR.cols() ? 0 : 1;
}

DoubleVec DoubleQRDecomp::permute(const DoubleVec& x) const {
    return pivoted() ? karvo::detail::permuteByPivots(x, fPivots) : x;
}

DoubleVec DoubleQRDecomp::unpermute(const DoubleVec& x) const {
    return pivoted() ? karvo::detail::unpermuteByPivots(x, fPivots) : x;
}

DoubleVec DoubleQRDecomp::reduce(const DoubleVec& y, int k, int job) const {
    const unsigned n = fQR.rows();
    if (y.length() != n)
        raiseFactor(RWFACT_BVECLEN, y.length(), n);
    const int q = int(std::min(n, fQR.cols()));
    // A k below 0 or above min(rows, cols) is replaced by that minimum.
    if (k < 0 || k > q)
        k = q;
    // A y with a stride other than 1 is copied, so yc.data() points at unit-stride values for the
    // kernel.
    const DoubleVec yc = y.stride() == 1 ? y : y.copy();
    DoubleVec qty(n);
    // Job 100 yields the k coefficients; every other job n values.
    DoubleVec out(job == 100 ? unsigned(k) : n);
    double* o = out.data();
    // The routine changes R's diagonal while it works and restores it before
    // returning, so the factorisation is unchanged as seen from outside.
    double* x = const_cast<double*>(fQR.data());
    // job decides which output slot receives out. The Q'y slot always gets a buffer: out for job
    // 1000 and the scratch qty otherwise.
    const int info =
        kn::dqrsl(x, std::max(1, int(n)), int(n), k, fQraux.data(), yc.data(),
                  job == 10000 ? o : nullptr, job == 1000 ? o : qty.data(),
                  job == 100 ? o : nullptr, job == 10 ? o : nullptr, job == 1 ? o : nullptr, job);
    if (info != 0)
        raiseFactor(RWFACT_CANTSOLVE);
    return out;
}

DoubleVec DoubleQRDecomp::computeQy(const DoubleVec& y, int k) const {
    return reduce(y, k, 10000);
}

DoubleVec DoubleQRDecomp::computeQTy(const DoubleVec& y, int k) const {
    return reduce(y, k, 1000);
}

DoubleVec DoubleQRDecomp::computeResidualVec(const DoubleVec& y, int k) const {
    return reduce(y, k, 10);
}

DoubleVec DoubleQRDecomp::computeXb(const DoubleVec& y, int k) const {
    return reduce(y, k, 1);
}

DoubleVec DoubleQRDecomp::partialSolve(const DoubleVec& y, int k) const {
    return reduce(y, k, 100);
}

// Takes the min(rows, cols) leading coefficients, lengthens them to the column count, then passes
// them through unpermute.
DoubleVec DoubleQRDecomp::solve(const DoubleVec& y) const {
    DoubleVec b = partialSolve(y, int(std::min(fQR.rows(), fQR.cols())));
    b.resize(fQR.cols());
    return unpermute(b);
}
