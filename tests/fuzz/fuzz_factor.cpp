// fuzz_factor.cpp - the factorisation classes on small matrices whose
// elements include NaN, infinities and huge and tiny values. Every call must
// return (the bounded run's timeout catches a hang) without a sanitizer
// report. The solvers are called only when the factorisation reports itself
// usable; a documented terminating error is caught all the same.
#include <cstdint>

#include "fuzz_support.h"
#include "karvo/KarvoBase.h"

using karvo_fuzz::Input;
using karvo_fuzz::Terminated;

namespace {

volatile double gSink; // keeps results alive

void use(const DoubleVec& v) {
    for (unsigned i = 0; i < v.length(); ++i)
        gSink = v(int(i));
}

void use(const DoubleGenMat& a) {
    use(a.dataVec());
}

void factorAll(Input& in, const DoubleGenMat& a, const DoubleVec& b, const DoubleVec& c) {
    const unsigned n = a.rows(), p = a.cols();
    const std::uint8_t flags = in.byte();
    if (n == p) {
        DoubleGenFact lu(a, flags & 1);
        gSink = lu.determinant();
        if (lu.good()) {
            use(lu.solve(b));
            use(lu.inverse());
        }
        if (flags & 1)
            gSink = lu.condition();
    }
    if (n >= p) {
        DoubleChDecomp ch;
        ch.doPivoting(flags & 2);
        ch.factor(a);
        gSink = ch.fail();
        if (ch.good() && n == p && ch.lastPosFactor() + 1 == int(p))
            use(ch.solve(c));
        if (flags & 2)
            gSink = ch.condition();
    }
    {
        DoubleQRDecomp qr;
        // Known fault: pivoting of a wide matrix.
        qr.doPivoting((flags & 4) && (n >= p || !karvo_fuzz::avoidKnown()));
        qr.factor(a);
        gSink = qr.rank();
        const int k = int(n < p ? n : p);
        use(qr.computeQy(b.length() == n ? b : DoubleVec(n, 1.0), k));
        use(qr.computeQTy(DoubleVec(n, 1.0), k));
        if (n >= p && qr.rank() == p)
            use(qr.solve(DoubleVec(n, 1.0)));
    }
    {
        DoubleSVDecomp svd;
        svd.computeLeftVecs(flags & 8);
        svd.computeRightVecs(flags & 16);
        svd.factor(a);
        gSink = svd.good();
        use(svd.singularValues());
        use(svd.leftVecs());
        use(svd.rightVecs());
    }
    {
        DoubleLeastSqQR ls;
        ls.doPivoting(n >= p);
        ls.factor(a);
        ls.setTolerance(in.value());
        if (p > 0 && ls.isUnderDetermined() == 0 && ls.rank() == (n < p ? n : p)) {
            use(ls.solve(DoubleVec(n, 1.0)));
            use(ls.residual(DoubleVec(n, 1.0)));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const unsigned n = in.byte() % 7, p = in.byte() % 7;
    DoubleGenMat a(n, p);
    for (unsigned j = 0; j < p; ++j)
        for (unsigned i = 0; i < n; ++i)
            a(int(i), int(j)) = in.value();
    DoubleVec b(n), c(p);
    for (unsigned i = 0; i < n; ++i)
        b(int(i)) = in.value();
    for (unsigned i = 0; i < p; ++i)
        c(int(i)) = in.value();
    try {
        factorAll(in, a, b, c);
    } catch (const Terminated&) {
        // A documented terminating error.
    }
    return 0;
}
