// bench_matrices.cpp - the matrix products against the reference BLAS dgemm
// in the same run.
//
// Pairs at n = 100 and 500 (square n x n operands, 2 n^3 flops each):
//   Product            product(a, b)            peer: dgemm("N", "N")
//   TransposeProduct   transposeProduct(a, b)   peer: dgemm("T", "N")
// The library allocates its result on every call; dgemm writes into an
// existing array (with beta = 0), so the peer does not pay for allocation.
// The counter GFLOPS is the rate of each benchmark.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "karvo/math/DoubleGenMat.h"

#if defined(KARVO_HAVE_BLAS)
extern "C" void dgemm_(const char* transa, const char* transb, const int* m, const int* n,
                       const int* k, const double* alpha, const double* a, const int* lda,
                       const double* b, const int* ldb, const double* beta, double* c,
                       const int* ldc);
#endif

namespace {

DoubleGenMat randomSquare(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    DoubleGenMat a(static_cast<unsigned>(n), static_cast<unsigned>(n));
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i)
            a(i, j) = dist(rng);
    }
    return a;
}

void setFlops(benchmark::State& state) {
    const double n = double(state.range(0));
    state.counters["GFLOPS"] = benchmark::Counter(
        2.0 * n * n * n * double(state.iterations()) * 1e-9, benchmark::Counter::kIsRate);
}

void libraryProduct(benchmark::State& state,
                    DoubleGenMat (*multiply)(const DoubleGenMat&, const DoubleGenMat&)) {
    const int n = int(state.range(0));
    const DoubleGenMat a = randomSquare(n, 1u), b = randomSquare(n, 2u);
    for (auto _ : state) {
        DoubleGenMat c = multiply(a, b);
        benchmark::DoNotOptimize(c.data());
    }
    setFlops(state);
}
void MatProduct(benchmark::State& state) {
    libraryProduct(state, &product);
}
void MatTransposeProduct(benchmark::State& state) {
    libraryProduct(state, &transposeProduct);
}

#if defined(KARVO_HAVE_BLAS)
void blasProduct(benchmark::State& state, const char* transa) {
    const int n = int(state.range(0));
    const DoubleGenMat a = randomSquare(n, 1u), b = randomSquare(n, 2u);
    std::vector<double> c(std::size_t(n) * std::size_t(n));
    const double one = 1.0, zero = 0.0;
    for (auto _ : state) {
        dgemm_(transa, "N", &n, &n, &n, &one, a.data(), &n, b.data(), &n, &zero, c.data(), &n);
        benchmark::DoNotOptimize(c.data());
    }
    setFlops(state);
}
void BlasDgemmNN(benchmark::State& state) {
    blasProduct(state, "N");
}
void BlasDgemmTN(benchmark::State& state) {
    blasProduct(state, "T");
}
BENCHMARK(BlasDgemmNN)->Arg(100)->Arg(500);
BENCHMARK(BlasDgemmTN)->Arg(100)->Arg(500);
#endif

BENCHMARK(MatProduct)->Arg(100)->Arg(500);
BENCHMARK(MatTransposeProduct)->Arg(100)->Arg(500);

} // namespace

BENCHMARK_MAIN();
