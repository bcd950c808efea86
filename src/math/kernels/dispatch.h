// dispatch.h - the instruction-set paths of the fast kernels and the choice
// among them.
//
// Every fast kernel is compiled once per path: SSE2 (the baseline every
// target has), AVX2 and AVX-512F, always without fused multiply-add and
// without contraction, so that each path gives the same bits as the others
// and as the straightforward kernels. The path is chosen once, on first use,
// from the processor's features; the environment variable KARVO_ISA (sse2,
// avx2 or avx512) forces one, falling back to the widest available below it,
// with a note on stderr, when the processor or the build lacks it.
#ifndef KARVO_SRC_MATH_KERNELS_DISPATCH_H
#define KARVO_SRC_MATH_KERNELS_DISPATCH_H

// The wider paths are built for x86 targets with GCC, except Windows, where
// the compiler does not keep the stack aligned for 32-byte values. (Clang
// cannot turn fused multiply-add off while AVX-512F is on, so its builds, the
// fuzzing build among them, keep to SSE2.)
#if defined(__GNUC__) && !defined(__clang__) && (defined(__x86_64__) || defined(__i386__)) &&      \
    !defined(_WIN32)
#define KARVO_KERNELS_WIDE 1
#else
#define KARVO_KERNELS_WIDE 0
#endif

// The version of the fast kernel `name` (declared in the namespaces sse2,
// avx2 and avx512 of karvo::kernels) for an available path.
#if KARVO_KERNELS_WIDE
#define KARVO_KERNEL_ON_PATH(path, name)                                                           \
    ((path) == ::karvo::kernels::kPathAvx512 ? &::karvo::kernels::avx512::name                     \
     : (path) == ::karvo::kernels::kPathAvx2 ? &::karvo::kernels::avx2::name                       \
                                             : &::karvo::kernels::sse2::name)
#else
#define KARVO_KERNEL_ON_PATH(path, name) ((void)(path), &::karvo::kernels::sse2::name)
#endif

namespace karvo {
namespace kernels {

enum KernelPath { kPathSse2 = 0, kPathAvx2 = 1, kPathAvx512 = 2, kPathCount = 3 };

// The path the fast kernels take, decided on the first call.
KernelPath kernelPath();

// Whether the build has the path and the processor can run it.
bool kernelPathAvailable(KernelPath path);

// "sse2", "avx2" or "avx512".
const char* kernelPathName(KernelPath path);

// The path used for a request: the requested one when available, else the
// widest available below it.
KernelPath availablePathAtMost(KernelPath requested);

} // namespace kernels
} // namespace karvo

#endif // KARVO_SRC_MATH_KERNELS_DISPATCH_H
