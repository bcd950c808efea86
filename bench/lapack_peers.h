// lapack_peers.h - reference LAPACK as the peer of the factorisation
// benchmarks: each runner copies the n x n column-major input into its work
// matrix on every iteration, as the factorisations do, and factors it.
#ifndef KARVO_BENCH_LAPACK_PEERS_H
#define KARVO_BENCH_LAPACK_PEERS_H

#if KARVO_HAVE_LAPACK

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "lapack_prototypes.h"

namespace karvo_bench {

// LU with partial pivoting (dgetrf).
inline void lapackLu(benchmark::State& state, const std::vector<double>& a, int n) {
    std::vector<double> w(a.size());
    std::vector<int> ipiv(n);
    int info = 0;
    for (auto _ : state) {
        w = a;
        dgetrf_(&n, &n, w.data(), &n, ipiv.data(), &info);
        benchmark::DoNotOptimize(info);
    }
}

// Cholesky of the upper triangle without pivoting (dpotrf).
inline void lapackCholesky(benchmark::State& state, const std::vector<double>& a, int n) {
    std::vector<double> w(a.size());
    int info = 0;
    for (auto _ : state) {
        w = a;
        dpotrf_("U", &n, w.data(), &n, &info, 1);
        benchmark::DoNotOptimize(info);
    }
}

// QR with column pivoting, every column free (dgeqp3).
inline void lapackQrPivoted(benchmark::State& state, const std::vector<double>& a, int n) {
    std::vector<double> w(a.size()), tau(n);
    std::vector<int> jpvt(n);
    int info = 0;
    int lwork = -1;
    double query = 0.0;
    dgeqp3_(&n, &n, w.data(), &n, jpvt.data(), tau.data(), &query, &lwork, &info);
    lwork = static_cast<int>(query);
    std::vector<double> work(lwork);
    for (auto _ : state) {
        w = a;
        std::fill(jpvt.begin(), jpvt.end(), 0);
        dgeqp3_(&n, &n, w.data(), &n, jpvt.data(), tau.data(), work.data(), &lwork, &info);
        benchmark::DoNotOptimize(info);
    }
}

// Singular value decomposition with all left and right vectors (dgesvd "A", "A").
inline void lapackSvd(benchmark::State& state, const std::vector<double>& a, int n) {
    std::vector<double> w(a.size()), s(n), u(a.size()), vt(a.size());
    int info = 0;
    int lwork = -1;
    double query = 0.0;
    dgesvd_("A", "A", &n, &n, w.data(), &n, s.data(), u.data(), &n, vt.data(), &n, &query, &lwork,
            &info, 1, 1);
    lwork = static_cast<int>(query);
    std::vector<double> work(lwork);
    for (auto _ : state) {
        w = a;
        dgesvd_("A", "A", &n, &n, w.data(), &n, s.data(), u.data(), &n, vt.data(), &n, work.data(),
                &lwork, &info, 1, 1);
        benchmark::DoNotOptimize(info);
    }
}

} // namespace karvo_bench

#endif // KARVO_HAVE_LAPACK

#endif // KARVO_BENCH_LAPACK_PEERS_H
