// gemm.cpp - the choice of the blocked accumulation's path, and its work
// space.
#include "gemm.h"

#include <memory>

namespace karvo {
namespace kernels {

void gemmOn(KernelPath path, const GemmJob& job) {
    if (job.m == 0 || job.n == 0)
        return;
    std::size_t (*workDoubles)(const GemmJob&) = &sse2::gemmWorkDoubles;
    void (*run)(const GemmJob&, double*) = &sse2::gemm;
#if KARVO_KERNELS_WIDE
    if (path == kPathAvx2) {
        workDoubles = &avx2::gemmWorkDoubles;
        run = &avx2::gemm;
    } else if (path == kPathAvx512) {
        workDoubles = &avx512::gemmWorkDoubles;
        run = &avx512::gemm;
    }
#else
    (void)path;
#endif
    // Packing space for one block of each operand, sized to the job.
    std::unique_ptr<double[]> work(new double[workDoubles(job)]);
    run(job, work.get());
}

void gemm(const GemmJob& job) {
    gemmOn(kernelPath(), job);
}

} // namespace kernels
} // namespace karvo
