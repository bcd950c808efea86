// bench_factorisations.cpp - the factorisation classes against reference
// LAPACK on the same matrices: DoubleGenFact without condition estimate
// (dgetrf), DoubleChDecomp without pivoting (dpotrf), DoubleQRDecomp with
// column pivoting (dgeqp3) and DoubleSVDecomp with all vectors (dgesvd "A",
// "A"). Each iteration of ours constructs the object from the input matrix,
// which copies it; each iteration of the reference copies the input into its
// work matrix. GFLOP/s use the nominal counts 2/3 n^3 (LU), 1/3 n^3
// (Cholesky), 4/3 n^3 (QR) and 22 n^3 (SVD with vectors).
#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "karvo/math/DoubleChDecomp.h"
#include "karvo/math/DoubleGenFact.h"
#include "karvo/math/DoubleGenMat.h"
#include "karvo/math/DoubleQRDecomp.h"
#include "karvo/math/DoubleSVDecomp.h"

#include "lapack_peers.h"

namespace {

// The test matrix of one size, in a DoubleGenMat for ours and a plain array
// (the same values) for the reference.
struct Problem {
    DoubleGenMat matrix;
    std::vector<double> values;
};

// Uniform values in [-1, 1); with spd, B'B + n I of such a B instead.
Problem makeProblem(int n, unsigned seed, bool spd) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    const std::size_t size = std::size_t(n) * std::size_t(n);
    std::vector<double> b(size);
    for (double& v : b)
        v = uniform(rng);
    std::vector<double> values = b;
    if (spd) {
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                double s = i == j ? n : 0.0;
                for (int k = 0; k < n; ++k)
                    s += b[k + std::size_t(i) * n] * b[k + std::size_t(j) * n];
                values[i + std::size_t(j) * n] = s;
            }
    }
    // Matrix assignment needs equal shapes: the matrix is built in place.
    return Problem{DoubleGenMat(values.data(), unsigned(n), unsigned(n)), values};
}

enum Kind { kLu, kCholesky, kQr, kSvd };

const Problem& problem(Kind kind, int n) {
    // One problem per kind and size, the same for ours and the reference.
    static std::map<std::pair<int, int>, Problem> cache;
    const auto key = std::make_pair(int(kind), n);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.emplace(key, makeProblem(n, 1u + unsigned(kind), kind == kCholesky)).first;
    return it->second;
}

double nominalFlops(Kind kind, int n) {
    const double cube = double(n) * n * n;
    switch (kind) {
    case kLu:
        return 2.0 / 3.0 * cube;
    case kCholesky:
        return 1.0 / 3.0 * cube;
    case kQr:
        return 4.0 / 3.0 * cube;
    case kSvd:
        return 22.0 * cube;
    }
    return 0.0;
}

// Reported as GFLOP per second of CPU time.
void setFlops(benchmark::State& state, Kind kind, int n) {
    state.counters["GFLOP"] = benchmark::Counter(nominalFlops(kind, n) * 1e-9,
                                                 benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LuClass(benchmark::State& state) {
    const int n = int(state.range(0));
    const DoubleGenMat& a = problem(kLu, n).matrix;
    for (auto _ : state) {
        DoubleGenFact lu(a, 0);
        benchmark::DoNotOptimize(lu.fail());
    }
    setFlops(state, kLu, n);
}

void BM_CholClass(benchmark::State& state) {
    const int n = int(state.range(0));
    const DoubleGenMat& a = problem(kCholesky, n).matrix;
    for (auto _ : state) {
        DoubleChDecomp ch;
        ch.doPivoting(0);
        ch.factor(a);
        benchmark::DoNotOptimize(ch.isPD());
    }
    setFlops(state, kCholesky, n);
}

void BM_QrPivClass(benchmark::State& state) {
    const int n = int(state.range(0));
    const DoubleGenMat& a = problem(kQr, n).matrix;
    // A fresh object each time: a second factor would read the previous
    // permutation as constraints and pivot no more.
    for (auto _ : state) {
        DoubleQRDecomp qr(a);
        benchmark::DoNotOptimize(qr.rank());
    }
    setFlops(state, kQr, n);
}

void BM_SvdClass(benchmark::State& state) {
    const int n = int(state.range(0));
    const DoubleGenMat& a = problem(kSvd, n).matrix;
    for (auto _ : state) {
        DoubleSVDecomp svd(a);
        benchmark::DoNotOptimize(svd.good());
    }
    setFlops(state, kSvd, n);
}

#if KARVO_HAVE_LAPACK

void BM_LuLapack(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    karvo_bench::lapackLu(state, problem(kLu, n).values, n);
    setFlops(state, kLu, n);
}

void BM_CholLapack(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    karvo_bench::lapackCholesky(state, problem(kCholesky, n).values, n);
    setFlops(state, kCholesky, n);
}

void BM_QrPivLapack(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    karvo_bench::lapackQrPivoted(state, problem(kQr, n).values, n);
    setFlops(state, kQr, n);
}

void BM_SvdLapack(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    karvo_bench::lapackSvd(state, problem(kSvd, n).values, n);
    setFlops(state, kSvd, n);
}

#endif

#define KARVO_FACTORISATION_BENCH(fn)                                                              \
    BENCHMARK(fn)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond)

KARVO_FACTORISATION_BENCH(BM_LuClass);
KARVO_FACTORISATION_BENCH(BM_CholClass);
KARVO_FACTORISATION_BENCH(BM_QrPivClass);
KARVO_FACTORISATION_BENCH(BM_SvdClass);
#if KARVO_HAVE_LAPACK
KARVO_FACTORISATION_BENCH(BM_LuLapack);
KARVO_FACTORISATION_BENCH(BM_CholLapack);
KARVO_FACTORISATION_BENCH(BM_QrPivLapack);
KARVO_FACTORISATION_BENCH(BM_SvdLapack);
#endif

} // namespace

BENCHMARK_MAIN();
