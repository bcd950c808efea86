// bench_vectors.cpp - the vector kernels against raw loops over
// restrict-qualified arrays compiled with the same flags in the same run.
//
// Pairs (Vec* against Raw*) at 1e3, 1e5 and 1e7 elements:
//   Add        z = v + w          raw: z[i] = x[i] + y[i] into a fresh array
//   Scale      z = v * s          raw: z[i] = x[i] * s into a fresh array
//   AddAssign  v += w             raw: x[i] += y[i]
//   Axpy       y += x * a         raw: t[i] = x[i] * a into a fresh array, y[i] += t[i]
//   Copy       a = b              raw: a[i] = b[i]
//   Fill       a = s              raw: a[i] = s
//   Sum, Dot   index-order reductions against the same loops
//   IntAdd     z = v + w (IntVec) raw: z[i] = x[i] + y[i] (unsigned, wrapping) into a fresh array
// The value-returning forms allocate their result; their raw peers allocate
// a result of the same size so that both sides pay for fresh storage. The
// *Into raw variants write into existing storage, for reference.
// Create4 compares constructing and destroying a 4-element DoubleVec with a
// plain new[]/delete[] of the same 32 bytes.
// With --benchmark_repetitions each benchmark reports, besides the mean,
// median and deviation, the minimum of its repetitions (the least disturbed
// one); the ratios in docs/bench-vectors.md are taken from both.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "karvo/math/DoubleVec.h"
#include "karvo/math/IntVec.h"

namespace {

// ---- Raw peers -------------------------------------------------------------
__attribute__((noinline)) void rawAdd(std::size_t n, double* __restrict z,
                                      const double* __restrict x, const double* __restrict y) {
    for (std::size_t i = 0; i < n; ++i)
        z[i] = x[i] + y[i];
}
__attribute__((noinline)) void rawScale(std::size_t n, double* __restrict z,
                                        const double* __restrict x, double s) {
    for (std::size_t i = 0; i < n; ++i)
        z[i] = x[i] * s;
}
__attribute__((noinline)) void rawAddAssign(std::size_t n, double* __restrict x,
                                            const double* __restrict y) {
    for (std::size_t i = 0; i < n; ++i)
        x[i] += y[i];
}
__attribute__((noinline)) void rawCopy(std::size_t n, double* __restrict a,
                                       const double* __restrict b) {
    for (std::size_t i = 0; i < n; ++i)
        a[i] = b[i];
}
__attribute__((noinline)) void rawFill(std::size_t n, double* __restrict a, double s) {
    for (std::size_t i = 0; i < n; ++i)
        a[i] = s;
}
__attribute__((noinline)) double rawSum(std::size_t n, const double* __restrict x) {
    double s = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        s += x[i];
    return s;
}
__attribute__((noinline)) double rawDot(std::size_t n, const double* __restrict x,
                                        const double* __restrict y) {
    double s = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        s += x[i] * y[i];
    return s;
}

// Integers wrap, as IntVec's arithmetic does.
__attribute__((noinline)) void rawIntAdd(std::size_t n, int* __restrict z, const int* __restrict x,
                                         const int* __restrict y) {
    for (std::size_t i = 0; i < n; ++i)
        z[i] = static_cast<int>(unsigned(x[i]) + unsigned(y[i]));
}

struct Arrays {
    explicit Arrays(std::size_t n) : x(n, 1.25), y(n, 0.5), z(n, 0.0) {}
    std::vector<double> x, y, z;
};

double* fresh(std::size_t n) {
    return static_cast<double*>(std::malloc(n * sizeof(double)));
}

void setBytes(benchmark::State& state, int arrays, std::size_t elementSize = sizeof(double)) {
    state.SetBytesProcessed(state.iterations() * state.range(0) * arrays *
                            static_cast<int64_t>(elementSize));
}

// ---- Value-returning forms ---------------------------------------------------
// z = v + w into a fresh vector of V with elements of type T.
template <class V, class T>
void vecAddFresh(benchmark::State& state, T a, T b) {
    const unsigned n = unsigned(state.range(0));
    const V v(n, a), w(n, b);
    for (auto _ : state) {
        V z = v + w;
        benchmark::DoNotOptimize(z.data());
    }
    setBytes(state, 3, sizeof(T));
}
void VecAdd(benchmark::State& state) {
    vecAddFresh<DoubleVec>(state, 1.25, 0.5);
}
void RawAdd(benchmark::State& state) {
    const std::size_t n = std::size_t(state.range(0));
    Arrays a(n);
    for (auto _ : state) {
        double* z = fresh(n);
        rawAdd(n, z, a.x.data(), a.y.data());
        benchmark::DoNotOptimize(z);
        std::free(z);
    }
    setBytes(state, 3);
}
void RawAddInto(benchmark::State& state) {
    const std::size_t n = std::size_t(state.range(0));
    Arrays a(n);
    for (auto _ : state) {
        rawAdd(n, a.z.data(), a.x.data(), a.y.data());
        benchmark::ClobberMemory();
    }
    setBytes(state, 3);
}
void VecScale(benchmark::State& state) {
    const unsigned n = unsigned(state.range(0));
    const DoubleVec v(n, 1.25);
    for (auto _ : state) {
        DoubleVec z = v * 3.0;
        benchmark::DoNotOptimize(z.data());
    }
    setBytes(state, 2);
}
void RawScale(benchmark::State& state) {
    const std::size_t n = std::size_t(state.range(0));
    Arrays a(n);
    for (auto _ : state) {
        double* z = fresh(n);
        rawScale(n, z, a.x.data(), 3.0);
        benchmark::DoNotOptimize(z);
        std::free(z);
    }
    setBytes(state, 2);
}
void VecAxpy(benchmark::State& state) {
    const unsigned n = unsigned(state.range(0));
    const DoubleVec x(n, 1.25);
    DoubleVec y(n, 0.5);
    for (auto _ : state) {
        y += x * 1e-9;
        benchmark::DoNotOptimize(y.data());
    }
    setBytes(state, 3);
}
void RawAxpy(benchmark::State& state) {
    const std::size_t n = std::size_t(state.range(0));
    Arrays a(n);
    for (auto _ : state) {
        double* t = fresh(n);
        rawScale(n, t, a.x.data(), 1e-9);
        rawAddAssign(n, a.y.data(), t);
        benchmark::DoNotOptimize(t);
        std::free(t);
    }
    setBytes(state, 3);
}

void VecIntAdd(benchmark::State& state) {
    vecAddFresh<IntVec>(state, 5, 7);
}
void RawIntAdd(benchmark::State& state) {
    const std::size_t n = std::size_t(state.range(0));
    const std::vector<int> x(n, 5), y(n, 7);
    for (auto _ : state) {
        int* z = static_cast<int*>(std::malloc(n * sizeof(int)));
        rawIntAdd(n, z, x.data(), y.data());
        benchmark::DoNotOptimize(z);
        std::free(z);
    }
    setBytes(state, 3, sizeof(int));
}

// ---- In-place forms ----------------------------------------------------------
void VecAddAssign(benchmark::State& state) {
    const unsigned n = unsigned(state.range(0));
    DoubleVec v(n, 1.25);
    const DoubleVec w(n, 1e-9);
    for (auto _ : state) {
        v += w;
        benchmark::DoNotOptimize(v.data());
    }
    setBytes(state, 3);
}
void RawAddAssign(benchmark::State& state) {
    const std::size_t n = std::size_t(state.range(0));
    Arrays a(n);
    for (auto _ : state) {
        rawAddAssign(n, a.x.data(), a.y.data());
        benchmark::ClobberMemory();
    }
    setBytes(state, 3);
}
void VecCopy(benchmark::State& state) {
    const unsigned n = unsigned(state.range(0));
    DoubleVec a(n, 0.0);
    const DoubleVec b(n, 1.25);
    for (auto _ : state) {
        a = b;
        benchmark::DoNotOptimize(a.data());
    }
    setBytes(state, 2);
}
void RawCopy(benchmark::State& state) {
    const std::size_t n = std::size_t(state.range(0));
    Arrays a(n);
    for (auto _ : state) {
        rawCopy(n, a.z.data(), a.x.data());
        benchmark::ClobberMemory();
    }
    setBytes(state, 2);
}
void VecFill(benchmark::State& state) {
    const unsigned n = unsigned(state.range(0));
    DoubleVec a(n, 0.0);
    for (auto _ : state) {
        a = 1.5;
        benchmark::DoNotOptimize(a.data());
    }
    setBytes(state, 1);
}
void RawFill(benchmark::State& state) {
    const std::size_t n = std::size_t(state.range(0));
    Arrays a(n);
    for (auto _ : state) {
        rawFill(n, a.z.data(), 1.5);
        benchmark::ClobberMemory();
    }
    setBytes(state, 1);
}

// ---- Reductions (index order, for reference) ---------------------------------
void VecSum(benchmark::State& state) {
    const DoubleVec v(unsigned(state.range(0)), 1.25);
    for (auto _ : state)
        benchmark::DoNotOptimize(sum(v));
    setBytes(state, 1);
}
void RawSum(benchmark::State& state) {
    Arrays a(std::size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(rawSum(a.x.size(), a.x.data()));
    setBytes(state, 1);
}
void VecDot(benchmark::State& state) {
    const DoubleVec v(unsigned(state.range(0)), 1.25), w(unsigned(state.range(0)), 0.5);
    for (auto _ : state)
        benchmark::DoNotOptimize(dot(v, w));
    setBytes(state, 2);
}
void RawDot(benchmark::State& state) {
    Arrays a(std::size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(rawDot(a.x.size(), a.x.data(), a.y.data()));
    setBytes(state, 2);
}

// ---- Small vectors -----------------------------------------------------------
void VecCreate4(benchmark::State& state) {
    for (auto _ : state) {
        DoubleVec v(4);
        benchmark::DoNotOptimize(v.data());
    }
}
void RawCreate4(benchmark::State& state) {
    for (auto _ : state) {
        double* p = new double[4];
        benchmark::DoNotOptimize(p);
        delete[] p;
    }
}

double minimum(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

#define KARVO_SIZES(fn)                                                                            \
    BENCHMARK(fn)->Arg(1000)->Arg(100000)->Arg(10000000)->ComputeStatistics("min", minimum)
KARVO_SIZES(RawAdd);
KARVO_SIZES(VecAdd);
KARVO_SIZES(RawAddInto);
KARVO_SIZES(RawScale);
KARVO_SIZES(VecScale);
KARVO_SIZES(RawAxpy);
KARVO_SIZES(VecAxpy);
KARVO_SIZES(RawAddAssign);
KARVO_SIZES(VecAddAssign);
KARVO_SIZES(RawCopy);
KARVO_SIZES(VecCopy);
KARVO_SIZES(RawFill);
KARVO_SIZES(VecFill);
KARVO_SIZES(RawSum);
KARVO_SIZES(VecSum);
KARVO_SIZES(RawDot);
KARVO_SIZES(VecDot);
KARVO_SIZES(RawIntAdd);
KARVO_SIZES(VecIntAdd);
BENCHMARK(RawCreate4)->ComputeStatistics("min", minimum);
BENCHMARK(VecCreate4)->ComputeStatistics("min", minimum);

} // namespace

BENCHMARK_MAIN();
