// DoubleChDecomp.cpp - Cholesky factorisation and its modifications through
// the dchdc family of kernels.
#include "karvo/math/DoubleChDecomp.h"

#include <algorithm>
#include <vector>

#include "factor_impl.h"
#include "linpack.h"

namespace {

const RWFACTInit gFactInit;

using karvo::detail::raiseFactor;

// The routines want a leading dimension of at least 1 even for empty arrays.
int leadingDimension(unsigned rows) {
    return std::max(1, int(rows));
}

// A data matrix the rotations are applied to, as the routines need it:
// contiguous column-major. A strided view is worked on in a contiguous copy
// that is written back by finish().
class DataMatrix {
  public:
    // A null Z leaves the work matrix empty, so data() is null and columns() is 0 for the kernel.
    // Unit-stride storage is worked on directly, while any other stride is worked on in a copy.
    explicit DataMatrix(DoubleGenMat* z) : fTarget(z) {
        if (z == nullptr)
            return;
        if (z->dataVec().stride() == 1) {
            fWork.reference(*z);
        } else {
            DoubleGenMat copy = z->copy();
            fWork.reference(copy);
            fCopied = true;
        }
    }
    double* data() { return fTarget != nullptr ? fWork.data() : nullptr; }
    int columns() const { return fTarget != nullptr ? int(fWork.cols()) : 0; }
    int ld() const { return leadingDimension(fWork.rows()); }
    // Writes the copy back only when one was made; otherwise the kernel has already written into
    // Z's own storage.
    void finish() {
        if (fCopied)
            *fTarget = fWork;
    }

  private:
    DoubleGenMat* fTarget;
    DoubleGenMat fWork;
    bool fCopied = false;
};

// Copies the first count values of work into v, honouring v's stride.
void copyOut(const karvo::detail::WorkVector& work, unsigned count, DoubleVec* v) {
    if (v == nullptr)
        return;
    for (unsigned i = 0; i < count; ++i)
        (*v)(int(i)) = work[i];
}

} // namespace

namespace kn = karvo::kernels;

const char* const DoubleChDecomp::className = "DoubleChDecomp";

DoubleChDecomp::DoubleChDecomp() : fInfo(-1), fPivoting(1), fPivoted(-1) {}

DoubleChDecomp::DoubleChDecomp(const DoubleGenMat& a) : fInfo(-1), fPivoting(1), fPivoted(-1) {
    factor(a);
}

DoubleChDecomp::~DoubleChDecomp() = default;

// Factors a copy of a, so the caller's matrix is never touched; a matrix with fewer rows than
// columns is rejected first. With pivoting on, fPivots is prepared for p columns and passed to the
// kernel, which may reorder columns; without it a null pivot array is passed. fInfo takes the
// kernel's result, and isPD, fail, condition and partialSolve all read it as the count of leading
// pivots the factorisation accepted.
void DoubleChDecomp::factor(const DoubleGenMat& a) {
    if (a.rows() < a.cols())
        raiseFactor(RWFACT_FEWROWS, int(a.rows()), int(a.cols()));
    const unsigned p = a.cols();
    DoubleGenMat factor = a.copy();
    fFactor.reference(factor);
    const bool pivoting = fPivoting != 0;
    if (pivoting)
        karvo::detail::prepareConstraints(fPivots, p);
    karvo::detail::WorkVector work(p);
    fInfo = karvo::detail::withNoMemory("workspace", [&] {
        return kn::dchdc(fFactor.data(), leadingDimension(a.rows()), int(p), work.data(),
                         pivoting ? fPivots.data() : nullptr, pivoting ? 1 : 0);
    });
    // Without pivoting the vector still holds the caller's constraints.
    if (pivoting)
        karvo::detail::pivotsFromOne(fPivots);
    // fPivoted records whether this factorisation used pivoting, whereas fPivoting only chooses
    // what the next call to factor does.
    fPivoted = pivoting ? 1 : 0;
}

// Affects only later calls to factor; the current factor and its pivots stay as they are.
int DoubleChDecomp::doPivoting(int on) {
    const int previous = fPivoting;
    fPivoting = on;
    return previous;
}

// Only -1, 0 and 1 are accepted. The pivot vector grows when k is past its end: setting k = 5 on
// an empty vector makes it 6 long. A negative k is left to boundsCheck. The value previously at k
// is returned.
int DoubleChDecomp::setPivoting(int k, int position) {
    if (position < -1 || position > 1)
        raiseFactor(RWFACT_PIVPOS, position);
    fPivots.deepenShallowCopy();
    if (k >= 0 && unsigned(k) >= fPivots.length())
        fPivots.resize(unsigned(k) + 1u);
    fPivots.boundsCheck(k);
    const int previous = fPivots(k);
    fPivots(k) = position;
    return previous;
}

int DoubleChDecomp::isPD() const {
    return fInfo == int(order()) ? 1 : 0;
}

// fInfo below zero means nothing has been factored yet, which does not count as failure. Otherwise
// the diagonal is checked from the last accepted pivot to the end: p = 4 and fInfo = 2 checks
// entries 1, 2 and 3. The negated test also counts a NaN as a failure.
int DoubleChDecomp::fail() const {
    const int p = int(order());
    if (fInfo < 0 || p == 0)
        return 0;
    // Not one positive pivot: nothing of R is a factor.
    if (fInfo == 0)
        return 1;
    for (int i = fInfo - 1; i < p; ++i) {
        if (!(fFactor(i, i) >= 0.0))
            return 1;
    }
    return 0;
}

// Needs a pivoted factorisation. The result is the squared ratio of the last diagonal entry to the
// first: diagonal entries 4 and 0.5 give (0.125)² = 0.015625. When fewer than p pivots were
// accepted, the result is 0.
double DoubleChDecomp::condition() const {
    if (!pivoted()) {
        raiseFactor(RWFACT_NOCONDITION);
        return -1.0;
    }
    const int p = int(order());
    if (p == 0 || fInfo < p)
        return 0.0;
    const double ratio = fFactor(p - 1, p - 1) / fFactor(0, 0);
    return ratio * ratio;
}

// Without pivoting there is no reordering to apply, so x comes back unchanged.
DoubleVec DoubleChDecomp::permute(const DoubleVec& x) const {
    return pivoted() ? karvo::detail::permuteByPivots(x, fPivots) : x;
}

DoubleVec DoubleChDecomp::unpermute(const DoubleVec& x) const {
    return pivoted() ? karvo::detail::unpermuteByPivots(x, fPivots) : x;
}

// Solves with the leading k by k block of R on a copy of b. b must be exactly k long, and at least
// k pivots must have been accepted. With k = 0 the empty copy is returned without calling the
// kernel.
DoubleVec DoubleChDecomp::partialSolve(const DoubleVec& b, int k) const {
    if (b.length() != unsigned(k))
        raiseFactor(RWFACT_BVECLEN, b.length(), unsigned(k));
    if (fInfo < k)
        raiseFactor(RWFACT_CANTSOLVE);
    DoubleVec x = b.copy();
    if (k > 0)
        kn::dposl(fFactor.data(), leadingDimension(fFactor.rows()), k, x.data());
    return x;
}

DoubleVec DoubleChDecomp::solve(const DoubleVec& b) const {
    return unpermute(partialSolve(permute(b), int(order())));
}

void DoubleChDecomp::update(const DoubleVec& x, DoubleGenMat* Z, const DoubleVec* y, DoubleVec* rho,
                            DoubleVec* c, DoubleVec* s) {
    rankOne(false, x, Z, y, rho, c, s);
}

int DoubleChDecomp::downdate(const DoubleVec& x, DoubleGenMat* Z, const DoubleVec* y,
                             DoubleVec* rho, DoubleVec* c, DoubleVec* s) {
    return rankOne(true, x, Z, y, rho, c, s);
}

// Shared by update and downdate. Only downdate returns the kernel's result; update always ends
// with 0. The y, rho, c and s arrays go to the kernel as raw pointers, hence the stride-1 check. y
// and rho must be as long as Z has columns: a 5 by 3 Z needs both of length 3, and without Z they
// must be null or empty.
int DoubleChDecomp::rankOne(bool down, const DoubleVec& x, DoubleGenMat* Z, const DoubleVec* y,
                            DoubleVec* rho, DoubleVec* c, DoubleVec* s) {
    const unsigned p = order();
    if (Z != nullptr && Z->rows() != p)
        raiseFactor(RWFACT_ZROWS, Z->rows(), p);
    for (const DoubleVec* v : {c, s}) {
        if (v != nullptr && v->length() != p)
            raiseFactor(RWFACT_CSLEN, v->length(), p);
    }
    const DoubleVec* const given[] = {y, rho, c, s};
    for (const DoubleVec* v : given) {
        if (v != nullptr && v->stride() != 1)
            raiseFactor(RWFACT_STRIDE);
    }
    // A shorter x would be read past its end.
    if (x.length() != p)
        raiseFactor(RWFACT_BVECLEN, x.length(), p);
    const DoubleVec xs = x.stride() == 1 ? x : x.copy();
    const unsigned nz = Z != nullptr ? Z->cols() : 0u;
    for (const DoubleVec* v : {given[0], given[1]}) {
        const unsigned length = v != nullptr ? v->length() : 0u;
        if (length != nz)
            raiseFactor(RWFACT_RHOLEN, length, nz);
    }

    // Work space for the rotations when the caller keeps none.
    karvo::detail::WorkVector cw, sw;
    // Rotations go straight into the caller's c and s when they are given; otherwise they go into
    // scratch space of length p that is then discarded.
    double* cs = c != nullptr ? c->data() : (cw.resize(p), cw.data());
    double* sn = s != nullptr ? s->data() : (sw.resize(p), sw.data());
    DataMatrix z(Z);
    const int ldr = leadingDimension(fFactor.rows());
    const double* yv = nz > 0 ? y->data() : nullptr;
    double* rv = nz > 0 ? rho->data() : nullptr;
    int result = 0;
    if (down)
        result = kn::dchdd(fFactor.data(), ldr, int(p), xs.data(), z.data(), z.ld(), int(nz), yv,
                           rv, cs, sn);
    else
        kn::dchud(fFactor.data(), ldr, int(p), xs.data(), z.data(), z.ld(), int(nz), yv, rv, cs,
                  sn);
    // Must follow the kernel call, or a strided Z would never see the rotations applied to its
    // copy.
    z.finish();
    return result;
}

// k and l are zero-based with k < l < p, and the kernel gets them as k + 1 and l + 1. Job 1 is
// passed through and job 0 becomes the kernel's job 2. For k = 1 and l = 4, c and s must hold 3
// values while the scratch holds 5.
void DoubleChDecomp::shift(int k, int l, int job, DoubleGenMat* Z, DoubleVec* c, DoubleVec* s) {
    if (job != 0 && job != 1)
        raiseFactor(RWFACT_SHIFTDIR);
    const int p = int(order());
    if (k < 0 || k >= l || l >= p)
        raiseFactor(RWFACT_SHIFTCOLS, k, l);
    if (Z != nullptr && Z->rows() != unsigned(p))
        raiseFactor(RWFACT_ZROWS, Z->rows(), unsigned(p));
    const unsigned count = unsigned(l - k);
    for (const DoubleVec* v : {c, s}) {
        if (v != nullptr && v->length() != count)
            raiseFactor(RWFACT_CSLEN, v->length(), count);
    }
    // The routine keeps a column of R in s while it works, so s needs room
    // for l + 1 values, more than the l - k rotations the caller receives.
    karvo::detail::WorkVector cw(std::size_t(l) + 1u), sw(std::size_t(l) + 1u);
    DataMatrix z(Z);
    kn::dchex(fFactor.data(), leadingDimension(fFactor.rows()), p, k + 1, l + 1, z.data(), z.ld(),
              z.columns(), cw.data(), sw.data(), job == 1 ? 1 : 2);
    z.finish();
    copyOut(cw, count, c);
    copyOut(sw, count, s);
}
