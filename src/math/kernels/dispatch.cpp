// dispatch.cpp - the choice of the kernels' instruction-set path.
#include "dispatch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace karvo {
namespace kernels {

namespace {

const char* const kNames[kPathCount] = {"sse2", "avx2", "avx512"};

// Starts from the widest path the build and processor allow; KARVO_ISA can only lower it. For
// example, KARVO_ISA=avx512 on a processor with only AVX2 asks availablePathAtMost(2), gets 1,
// prints the note and returns avx2.
KernelPath choosePath() {
    KernelPath widest = availablePathAtMost(kPathAvx512);
    const char* forced = std::getenv("KARVO_ISA");
    // An unset or empty variable forces nothing.
    if (forced == nullptr || *forced == '\0')
        return widest;
    for (int p = 0; p < kPathCount; ++p) {
        if (std::strcmp(forced, kNames[p]) != 0)
            continue;
        const KernelPath path = availablePathAtMost(KernelPath(p));
        // A different result means the request fell back to a narrower path.
        if (path != KernelPath(p))
            std::fprintf(stderr, "KARVO_ISA=%s is not available here; the kernels use %s\n", forced,
                         kNames[path]);
        return path;
    }
    // An unrecognised name keeps the widest path rather than failing.
    std::fprintf(stderr, "KARVO_ISA=%s is not one of sse2, avx2, avx512; the kernels use %s\n",
                 forced, kNames[widest]);
    return widest;
}

} // namespace

bool kernelPathAvailable(KernelPath path) {
    switch (path) {
    case kPathSse2:
        return true;
#if KARVO_KERNELS_WIDE
    case kPathAvx2:
        // The feature data is initialised before it is queried.
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2");
    case kPathAvx512:
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f");
#endif
    default:
        return false;
    }
}

KernelPath availablePathAtMost(KernelPath requested) {
    int p = requested;
    // SSE2 is always available, so the walk downward never goes below it.
    while (p > kPathSse2 && !kernelPathAvailable(KernelPath(p)))
        --p;
    return KernelPath(p);
}

const char* kernelPathName(KernelPath path) {
    // Out-of-range values give "?" instead of indexing past kNames.
    return path >= kPathSse2 && path < kPathCount ? kNames[path] : "?";
}

KernelPath kernelPath() {
    // Decided once; a concurrent first call decides the same.
    static const KernelPath path = choosePath();
    return path;
}

} // namespace kernels
} // namespace karvo
