// bench_factor_kernels.cpp - the factorisation kernels against reference
// LAPACK on the same matrices: LU (dgefa / dgetrf), Cholesky without pivoting
// (dchdc job 0 / dpotrf), QR with column pivoting (dqrdc job 1 / dgeqp3) and
// the SVD with all vectors (dsvdc job 11 / dgesvd "A", "A"). Every iteration
// copies the input into the work matrix on both sides, as the factorisation
// classes do. GFLOP/s use the nominal counts 2/3 n^3 (LU), 1/3 n^3
// (Cholesky), 4/3 n^3 (QR) and 22 n^3 (SVD with vectors).
#include <cstddef>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "linpack.h"

#include "lapack_peers.h"

namespace {

using namespace karvo::kernels;

std::vector<double> randomSquare(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> a(static_cast<std::size_t>(n) * n);
    for (double& v : a)
        v = uniform(rng);
    return a;
}

// B'B + n I for a random B: well-conditioned and positive definite.
std::vector<double> randomSpd(int n, unsigned seed) {
    const std::vector<double> b = randomSquare(n, seed);
    std::vector<double> a(static_cast<std::size_t>(n) * n, 0.0);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            double s = 0.0;
            for (int k = 0; k < n; ++k)
                s +=
                    b[k + static_cast<std::size_t>(i) * n] * b[k + static_cast<std::size_t>(j) * n];
            a[i + static_cast<std::size_t>(j) * n] = s + (i == j ? n : 0.0);
        }
    return a;
}

// Reported as GFLOP per second of CPU time.
void setFlops(benchmark::State& state, double perCall) {
    state.counters["GFLOP"] =
        benchmark::Counter(perCall * 1e-9, benchmark::Counter::kIsIterationInvariantRate);
}

double cube(int n) {
    return static_cast<double>(n) * n * n;
}

void BM_LuOurs(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> a = randomSquare(n, 1u);
    std::vector<double> w(a.size());
    std::vector<int> ipvt(n);
    for (auto _ : state) {
        w = a;
        benchmark::DoNotOptimize(dgefa(w.data(), n, n, ipvt.data()));
    }
    setFlops(state, 2.0 / 3.0 * cube(n));
}

void BM_CholOurs(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> a = randomSpd(n, 2u);
    std::vector<double> w(a.size()), work(n);
    for (auto _ : state) {
        w = a;
        benchmark::DoNotOptimize(dchdc(w.data(), n, n, work.data(), nullptr, 0));
    }
    setFlops(state, 1.0 / 3.0 * cube(n));
}

void BM_QrPivOurs(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> a = randomSquare(n, 3u);
    std::vector<double> w(a.size()), qraux(n), work(n);
    std::vector<int> jpvt(n);
    for (auto _ : state) {
        w = a;
        std::fill(jpvt.begin(), jpvt.end(), 0);
        dqrdc(w.data(), n, n, n, qraux.data(), jpvt.data(), work.data(), 1);
        benchmark::DoNotOptimize(w.data());
    }
    setFlops(state, 4.0 / 3.0 * cube(n));
}

void BM_SvdOurs(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::vector<double> a = randomSquare(n, 4u);
    std::vector<double> w(a.size()), s(n + 1), e(n), u(a.size()), v(a.size()), work(n);
    for (auto _ : state) {
        w = a;
        benchmark::DoNotOptimize(dsvdc(w.data(), n, n, n, s.data(), e.data(), u.data(), n, v.data(),
                                       n, work.data(), 11));
    }
    setFlops(state, 22.0 * cube(n));
}

#if KARVO_HAVE_LAPACK

void BM_LuLapack(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    karvo_bench::lapackLu(state, randomSquare(n, 1u), n);
    setFlops(state, 2.0 / 3.0 * cube(n));
}

void BM_CholLapack(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    karvo_bench::lapackCholesky(state, randomSpd(n, 2u), n);
    setFlops(state, 1.0 / 3.0 * cube(n));
}

void BM_QrPivLapack(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    karvo_bench::lapackQrPivoted(state, randomSquare(n, 3u), n);
    setFlops(state, 4.0 / 3.0 * cube(n));
}

void BM_SvdLapack(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    karvo_bench::lapackSvd(state, randomSquare(n, 4u), n);
    setFlops(state, 22.0 * cube(n));
}

#endif

#define KARVO_FACTOR_BENCH(fn)                                                                     \
    BENCHMARK(fn)->Arg(100)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond)

KARVO_FACTOR_BENCH(BM_LuOurs);
KARVO_FACTOR_BENCH(BM_CholOurs);
KARVO_FACTOR_BENCH(BM_QrPivOurs);
KARVO_FACTOR_BENCH(BM_SvdOurs);
#if KARVO_HAVE_LAPACK
KARVO_FACTOR_BENCH(BM_LuLapack);
KARVO_FACTOR_BENCH(BM_CholLapack);
KARVO_FACTOR_BENCH(BM_QrPivLapack);
KARVO_FACTOR_BENCH(BM_SvdLapack);
#endif

} // namespace

BENCHMARK_MAIN();
