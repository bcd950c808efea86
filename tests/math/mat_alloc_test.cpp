// Allocation-failure sweep of the numeric classes. Their storage comes from
// the runtime allocator, not from the memory service, so a test-only
// interposer of malloc in this executable makes the k-th allocation fail.
// Running out of memory is terminating for the numeric layer: each run is a
// death test that must end with the NOMEM message (and nothing else, such as
// an uncaught std::bad_alloc from a factorisation's scratch storage) or run
// through. The interposer exists on
// glibc targets without AddressSanitizer, which brings its own allocator.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "karvo/KarvoBase.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KARVO_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KARVO_TEST_ASAN 1
#endif
#if defined(__GLIBC__) && !defined(KARVO_TEST_ASAN)
#define KARVO_TEST_MALLOC_INTERPOSER 1
#endif

#ifdef KARVO_TEST_MALLOC_INTERPOSER
namespace {

// -1: every allocation succeeds; k >= 0: k more succeed, the next one fails
// and the later ones succeed again.
long gFailIn = -1;
// Allocations counted while gCounting is set.
bool gCounting = false;
long gCalls = 0;

} // namespace

extern "C" void* __libc_malloc(std::size_t size);
// Every malloc of the process, the library's and operator new's included,
// passes here.
extern "C" void* malloc(std::size_t size) {
    if (gCounting)
        ++gCalls;
    if (gFailIn >= 0 && gFailIn-- == 0)
        return nullptr;
    return __libc_malloc(size);
}

namespace {

volatile double gSink;

void use(const DoubleVec& v) {
    for (unsigned i = 0; i < v.length(); ++i)
        gSink = v(int(i));
}

// Vectors, matrices, products and every factorisation with its solvers; the
// order-130 problems take the blocked kernels, whose scratch storage comes
// from operator new.
void scenario() {
    DoubleGenMat a(6, 6);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            a(i, j) = 1.0 / (i + j + 1) + (i == j ? 2.0 : 0.0);
    DoubleVec b(6, 1.0, 0.5);
    DoubleGenMat tall = transpose(a.copy());
    tall.resize(8, 6);
    DoubleGenFact lu(a);
    use(lu.solve(b));
    use(lu.inverse().dataVec());
    DoubleChDecomp ch(a); // a is symmetric and diagonally dominant
    use(ch.solve(b));
    DoubleQRDecomp qr(a);
    use(qr.solve(b));
    DoubleSVDecomp svd(tall);
    use(svd.singularValues());
    DoubleLeastSqQR ls(tall);
    use(ls.solve(DoubleVec(8, 1.0)));
    DoubleSymMat s = toSymMat(a);
    s += 1.0;
    use(s.dataVec());
    DoubleGenMat big(130, 130);
    for (int i = 0; i < 130; ++i)
        for (int j = 0; j < 130; ++j)
            big(i, j) = 1.0 / (i + j + 1) + (i == j ? 130.0 : 0.0);
    DoubleGenMat square = product(big, big);
    use(product(big, DoubleVec(130, 1.0)));
    use(DoubleGenFact(square, 0).solve(DoubleVec(130, 1.0)));
    DoubleChDecomp bigCh;
    bigCh.doPivoting(0);
    bigCh.factor(transposeProduct(big, big));
    use(bigCh.solve(DoubleVec(130, 1.0)));
    IntVec iv(10, 0, 1);
    IntVec twice = iv + iv;
    gSink = twice(3);
    use(cumsum(b) * 2.0 - b / 3.0);
}

TEST(MatAllocDeathTest, EveryFailedAllocationEndsWithNoMem) {
    GTEST_FLAG_SET(death_test_style, "fast");
    gCalls = 0;
    gCounting = true;
    scenario();
    gCounting = false;
    ASSERT_GT(gCalls, 20) << "the scenario allocates less than expected";
    for (long k = 0; k <= gCalls; ++k) {
        SCOPED_TRACE("failing allocation " + std::to_string(k));
        EXPECT_EXIT(
            {
                gFailIn = k;
                scenario();
                gFailIn = -1;
                std::fprintf(stderr, "ran through\n");
                std::fflush(stderr);
                std::_Exit(0);
            },
            [](int) { return true; },
            "\\[NOMEM: [A-Za-z]+\\]: Out of memory\\.\n\\*\\* Processing terminated\\.|ran "
            "through");
        if (HasFailure())
            break;
    }
}

} // namespace
#else
TEST(MatAllocDeathTest, EveryFailedAllocationEndsWithNoMem) {
    GTEST_SKIP() << "no malloc interposer on this target";
}
#endif
