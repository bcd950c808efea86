// DoubleSVDecomp.cpp - singular value decomposition through the dsvdc kernel.
#include "karvo/math/DoubleSVDecomp.h"

#include <algorithm>
#include <vector>

#include "factor_impl.h"
#include "linpack.h"

namespace {

const RWFACTInit gFactInit;

// A fresh r x c matrix, the identity on its leading diagonal, zero elsewhere.
DoubleGenMat identity(unsigned r, unsigned c) {
    DoubleGenMat m(r, c, 0.0);
    for (unsigned i = 0; i < std::min(r, c); ++i)
        m(int(i), int(i)) = 1.0;
    return m;
}

} // namespace

namespace kn = karvo::kernels;

const char* const DoubleSVDecomp::className = "DoubleSVDecomp";

DoubleSVDecomp::DoubleSVDecomp() : fInfo(0), fJob(11) {}

DoubleSVDecomp::DoubleSVDecomp(const DoubleGenMat& a) : fInfo(0), fJob(11) {
    factor(a);
}

DoubleSVDecomp::~DoubleSVDecomp() = default;

void DoubleSVDecomp::factor(const DoubleGenMat& a) {
    const unsigned n = a.rows();
    const unsigned p = a.cols();
    const unsigned q = std::min(n, p);
    const int left = fJob / 10;
    const int right = fJob % 10;
    // Fresh storage for every output, so a copy of this object keeps its
    // own; vectors not asked for are empty rather than left from an earlier
    // matrix. Where the routine does not run (no rows or no columns) the
    // vectors wanted are identities.
    DoubleGenMat u = left == 0 ? DoubleGenMat() : identity(n, left == 1 ? n : q);
    DoubleGenMat v = right == 0 ? DoubleGenMat() : identity(p, p);
    fU.reference(u);
    fV.reference(v);
    // The routine needs room for min(n + 1, p) values while it works.
    fSigma.reference(DoubleVec(std::min(n + 1u, p), 0.0));
    fE.reference(DoubleVec(p, 0.0));
    fInfo = 0;
    if (q > 0) {
        DoubleGenMat x = a.copy();
        karvo::detail::WorkVector work(n, 0.0);
        fInfo = kn::dsvdc(x.data(), int(n), int(n), int(p), fSigma.data(), fE.data(), fU.data(),
                          std::max(1, int(fU.rows())), fV.data(), std::max(1, int(fV.rows())),
                          work.data(), fJob);
    }
    fSigma.resize(q);
}

int DoubleSVDecomp::computeLeftVecs(int on) {
    const int previous = fJob / 10 != 0 ? 1 : 0;
    fJob = (on != 0 ? 10 : 0) + fJob % 10;
    return previous;
}

int DoubleSVDecomp::computeAllLeftVecs(int on) {
    const int tens = fJob / 10;
    if (tens == 0)
        return 0;
    fJob = (on != 0 ? 10 : 20) + fJob % 10;
    return tens == 1 ? 1 : 0;
}

int DoubleSVDecomp::computeRightVecs(int on) {
    const int previous = fJob % 10 != 0 ? 1 : 0;
    fJob = fJob / 10 * 10 + (on != 0 ? 1 : 0);
    return previous;
}

unsigned DoubleSVDecomp::numSVsFound() const {
    return fSigma.length() - unsigned(fInfo);
}

int DoubleSVDecomp::good() const {
    return fSigma.length() > 0 && fInfo == 0 ? 1 : 0;
}
