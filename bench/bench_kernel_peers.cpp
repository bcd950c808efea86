// bench_kernel_peers.cpp - the fast kernels against OpenBLAS and reference
// LAPACK/BLAS in one process, single thread.
//
// The two libraries define the same symbols, so each is loaded privately
// (dlopen with RTLD_LOCAL | RTLD_DEEPBIND, by the file of the serial OpenBLAS
// build and of the reference implementation) and its routines are looked up
// in it; the file that serves each routine is printed at start, with the
// path our kernels take (KARVO_ISA forces one). Pairs, on square n x n
// matrices, the input copied into the work matrix on every iteration on
// every side:
//   Product   productInOrder     dgemm "N","N"    2 n^3 flops
//   Lu        dgefa              dgetrf           2/3 n^3
//   Cholesky  dchdc job 0        dpotrf "U"       1/3 n^3
//   CholeskyPivoted  dchdc job 1 dpstrf "U", tol -1 (default)  1/3 n^3
//   Qr        dqrdc job 0        dgeqrf           4/3 n^3
//   QrPivoted dqrdc job 1        dgeqp3           4/3 n^3
//   Svd       dsvdc job 11       dgesvd "A","A"   22 n^3 (nominal), n <= 1000
// The LAPACK routines' work arrays are sized by a query once, outside the
// timing.
// Our straightforward kernels (the bitwise references) run beside them at
// orders 50 and 100 as "straightforward". Run with
// --benchmark_enable_random_interleaving=true and repetitions.
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "dispatch.h"
#include "linpack.h"
#include "mat_product.h"

namespace {

using namespace karvo::kernels;

typedef void Dgemm(const char*, const char*, const int*, const int*, const int*, const double*,
                   const double*, const int*, const double*, const int*, const double*, double*,
                   const int*, std::size_t, std::size_t);
typedef void Dgetrf(const int*, const int*, double*, const int*, int*, int*);
typedef void Dpotrf(const char*, const int*, double*, const int*, int*, std::size_t);
typedef void Dpstrf(const char*, const int*, double*, const int*, int*, int*, const double*,
                    double*, int*, std::size_t);
typedef void Dgeqrf(const int*, const int*, double*, const int*, double*, double*, const int*,
                    int*);
typedef void Dgeqp3(const int*, const int*, double*, const int*, int*, double*, double*, const int*,
                    int*);
typedef void Dgesvd(const char*, const char*, const int*, const int*, double*, const int*, double*,
                    double*, const int*, double*, const int*, double*, const int*, int*,
                    std::size_t, std::size_t);

struct Peer {
    const char* name;
    // Our straightforward kernels (the bitwise references of the fast ones)
    // rather than a loaded library.
    bool straightforward = false;
    Dgemm* dgemm = nullptr;
    Dgetrf* dgetrf = nullptr;
    Dpotrf* dpotrf = nullptr;
    Dpstrf* dpstrf = nullptr;
    Dgeqrf* dgeqrf = nullptr;
    Dgeqp3* dgeqp3 = nullptr;
    Dgesvd* dgesvd = nullptr;
};

#ifndef KARVO_MULTIARCH_DIR
#define KARVO_MULTIARCH_DIR "/usr/lib/x86_64-linux-gnu"
#endif

void* openPrivately(const std::string& file) {
    void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    if (h == nullptr)
        std::fprintf(stderr, "cannot load %s: %s\n", file.c_str(), dlerror());
    return h;
}

template <typename F>
F* lookUp(void* handle, const char* routine, const char* peer) {
    if (handle == nullptr)
        return nullptr;
    void* f = dlsym(handle, routine);
    Dl_info info;
    if (f != nullptr && dladdr(f, &info) != 0)
        std::printf("%-9s %-8s served by %s\n", peer, routine, info.dli_fname);
    return reinterpret_cast<F*>(f);
}

Peer loadPeer(const char* name, const std::vector<std::string>& files) {
    Peer peer;
    peer.name = name;
    void* h = nullptr;
    for (const std::string& f : files)
        h = openPrivately(std::string(KARVO_MULTIARCH_DIR) + "/" + f);
    peer.dgemm = lookUp<Dgemm>(h, "dgemm_", name);
    peer.dgetrf = lookUp<Dgetrf>(h, "dgetrf_", name);
    peer.dpotrf = lookUp<Dpotrf>(h, "dpotrf_", name);
    peer.dpstrf = lookUp<Dpstrf>(h, "dpstrf_", name);
    peer.dgeqrf = lookUp<Dgeqrf>(h, "dgeqrf_", name);
    peer.dgeqp3 = lookUp<Dgeqp3>(h, "dgeqp3_", name);
    peer.dgesvd = lookUp<Dgesvd>(h, "dgesvd_", name);
    return peer;
}

// The reference BLAS is loaded first, by its file, so that reference LAPACK
// finds it rather than whatever the system's default BLAS is.
const Peer& openblas() {
    static const Peer p = loadPeer("openblas", {"openblas-serial/libopenblas.so.0"});
    return p;
}
const Peer& reference() {
    static const Peer p = loadPeer("reference", {"blas/libblas.so.3", "lapack/liblapack.so.3"});
    return p;
}

std::vector<double> randomSquare(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> a(std::size_t(n) * std::size_t(n));
    for (double& v : a)
        v = uniform(rng);
    return a;
}

// A'A / n + I: positive definite.
std::vector<double> randomSpd(int n) {
    const std::vector<double> b = randomSquare(n, 3u);
    std::vector<double> a(b.size());
    productInOrder(n, n, n, b.data(), n, 1, b.data(), 1, n, a.data());
    for (double& v : a)
        v /= n;
    for (int i = 0; i < n; ++i)
        a[std::size_t(i) * std::size_t(n + 1)] += 1.0;
    return a;
}

// Whether a library peer lacks the routine (our kernels never do).
template <class F>
bool missing(const Peer* peer, F* Peer::*routine) {
    return peer != nullptr && !peer->straightforward && peer->*routine == nullptr;
}

void setFlops(benchmark::State& state, double flops) {
    state.counters["GFLOPS"] =
        benchmark::Counter(flops * 1e-9, benchmark::Counter::kIsIterationInvariantRate);
}
double cube(benchmark::State& state) {
    const double n = double(state.range(0));
    return n * n * n;
}

void Product(benchmark::State& state, const Peer* peer) {
    const int n = int(state.range(0));
    const std::vector<double> a = randomSquare(n, 1u), b = randomSquare(n, 2u);
    std::vector<double> c(a.size());
    const double one = 1.0, zero = 0.0;
    if (missing(peer, &Peer::dgemm))
        return state.SkipWithError("not loaded");
    for (auto _ : state) {
        if (peer == nullptr)
            productInOrder(n, n, n, a.data(), 1, n, b.data(), 1, n, c.data());
        else if (peer->straightforward)
            productReference(n, n, n, a.data(), 1, n, b.data(), 1, n, c.data());
        else
            peer->dgemm("N", "N", &n, &n, &n, &one, a.data(), &n, b.data(), &n, &zero, c.data(), &n,
                        1, 1);
        benchmark::DoNotOptimize(c.data());
    }
    setFlops(state, 2.0 * cube(state));
}

void Lu(benchmark::State& state, const Peer* peer) {
    const int n = int(state.range(0));
    const std::vector<double> a = randomSquare(n, 1u);
    std::vector<double> w(a.size());
    std::vector<int> ipvt(std::size_t(n) + 1);
    int info = 0;
    if (missing(peer, &Peer::dgetrf))
        return state.SkipWithError("not loaded");
    for (auto _ : state) {
        w = a;
        if (peer == nullptr)
            info = dgefa(w.data(), n, n, ipvt.data());
        else if (peer->straightforward)
            info = dgefaReference(w.data(), n, n, ipvt.data());
        else
            peer->dgetrf(&n, &n, w.data(), &n, ipvt.data(), &info);
        benchmark::DoNotOptimize(info);
    }
    setFlops(state, 2.0 / 3.0 * cube(state));
}

void Cholesky(benchmark::State& state, const Peer* peer) {
    const int n = int(state.range(0));
    const std::vector<double> a = randomSpd(n);
    std::vector<double> w(a.size()), work(a.size() / std::size_t(n > 0 ? n : 1));
    int info = 0;
    if (missing(peer, &Peer::dpotrf))
        return state.SkipWithError("not loaded");
    for (auto _ : state) {
        w = a;
        if (peer == nullptr)
            info = dchdc(w.data(), n, n, work.data(), nullptr, 0);
        else if (peer->straightforward)
            info = dchdcReference(w.data(), n, n, work.data(), nullptr, 0);
        else
            peer->dpotrf("U", &n, w.data(), &n, &info, 1);
        benchmark::DoNotOptimize(info);
    }
    setFlops(state, cube(state) / 3.0);
}

void CholeskyPivoted(benchmark::State& state, const Peer* peer) {
    const int n = int(state.range(0));
    const std::vector<double> a = randomSpd(n);
    std::vector<double> w(a.size()), work(2 * a.size() / std::size_t(n > 0 ? n : 1));
    std::vector<int> jpvt(std::size_t(n) + 1);
    int info = 0, rank = 0;
    const double tol = -1.0;
    if (missing(peer, &Peer::dpstrf))
        return state.SkipWithError("not loaded");
    for (auto _ : state) {
        w = a;
        if (peer == nullptr || peer->straightforward) {
            std::fill(jpvt.begin(), jpvt.end(), 0);
            info = peer == nullptr ? dchdc(w.data(), n, n, work.data(), jpvt.data(), 1)
                                   : dchdcReference(w.data(), n, n, work.data(), jpvt.data(), 1);
        } else {
            peer->dpstrf("U", &n, w.data(), &n, jpvt.data(), &rank, &tol, work.data(), &info, 1);
        }
        benchmark::DoNotOptimize(info);
    }
    setFlops(state, cube(state) / 3.0);
}

// Householder QR without pivoting (job 0) or with it (job 1).
void QrJob(benchmark::State& state, const Peer* peer, int job) {
    const int n = int(state.range(0));
    const std::vector<double> a = randomSquare(n, 4u);
    std::vector<double> w(a.size()), qraux(std::size_t(n) + 1), work(std::size_t(n) + 1);
    std::vector<int> jpvt(std::size_t(n) + 1);
    int info = 0;
    if (job == 0 ? missing(peer, &Peer::dgeqrf) : missing(peer, &Peer::dgeqp3))
        return state.SkipWithError("not loaded");
    int lwork = -1;
    double query = 0.0;
    if (peer != nullptr && !peer->straightforward) {
        if (job == 0)
            peer->dgeqrf(&n, &n, w.data(), &n, qraux.data(), &query, &lwork, &info);
        else
            peer->dgeqp3(&n, &n, w.data(), &n, jpvt.data(), qraux.data(), &query, &lwork, &info);
        lwork = int(query);
        work.resize(std::size_t(lwork > 0 ? lwork : 1));
    }
    for (auto _ : state) {
        w = a;
        std::fill(jpvt.begin(), jpvt.end(), 0);
        if (peer == nullptr)
            dqrdc(w.data(), n, n, n, qraux.data(), jpvt.data(), work.data(), job);
        else if (peer->straightforward)
            dqrdcReference(w.data(), n, n, n, qraux.data(), jpvt.data(), work.data(), job);
        else if (job == 0)
            peer->dgeqrf(&n, &n, w.data(), &n, qraux.data(), work.data(), &lwork, &info);
        else
            peer->dgeqp3(&n, &n, w.data(), &n, jpvt.data(), qraux.data(), work.data(), &lwork,
                         &info);
        benchmark::DoNotOptimize(w.data());
    }
    setFlops(state, 4.0 / 3.0 * cube(state));
}
void Qr(benchmark::State& state, const Peer* peer) {
    QrJob(state, peer, 0);
}
void QrPivoted(benchmark::State& state, const Peer* peer) {
    QrJob(state, peer, 1);
}

// The singular value decomposition with all left and right vectors.
void Svd(benchmark::State& state, const Peer* peer) {
    const int n = int(state.range(0));
    const std::vector<double> a = randomSquare(n, 5u);
    std::vector<double> w(a.size()), s(std::size_t(n) + 1), e(std::size_t(n) + 1), u(a.size()),
        v(a.size()), work(std::size_t(n) + 1);
    int info = 0;
    if (missing(peer, &Peer::dgesvd))
        return state.SkipWithError("not loaded");
    int lwork = -1;
    double query = 0.0;
    if (peer != nullptr && !peer->straightforward) {
        peer->dgesvd("A", "A", &n, &n, w.data(), &n, s.data(), u.data(), &n, v.data(), &n, &query,
                     &lwork, &info, 1, 1);
        lwork = int(query);
        work.resize(std::size_t(lwork > 0 ? lwork : 1));
    }
    for (auto _ : state) {
        w = a;
        if (peer == nullptr)
            info = dsvdc(w.data(), n, n, n, s.data(), e.data(), u.data(), n, v.data(), n,
                         work.data(), 11);
        else if (peer->straightforward)
            info = dsvdcReference(w.data(), n, n, n, s.data(), e.data(), u.data(), n, v.data(), n,
                                  work.data(), 11);
        else
            peer->dgesvd("A", "A", &n, &n, w.data(), &n, s.data(), u.data(), &n, v.data(), &n,
                         work.data(), &lwork, &info, 1, 1);
        benchmark::DoNotOptimize(info);
    }
    setFlops(state, 22.0 * cube(state));
}

void registerAll() {
    const std::string ours = std::string("ours_") + kernelPathName(kernelPath());
    std::printf("our kernels take the %s path\n", kernelPathName(kernelPath()));
    static const Peer straightforward{"straightforward", true};
    const Peer* peers[] = {nullptr, &openblas(), &reference(), &straightforward};
    const char* only = std::getenv("KARVO_BENCH_ONLY"); // e.g. "Lu" to time one pair
    for (const Peer* peer : peers) {
        const std::string who = peer == nullptr ? ours : peer->name;
        struct Op {
            const char* name;
            void (*run)(benchmark::State&, const Peer*);
        };
        for (const Op& op : {Op{"Product", &Product}, Op{"Lu", &Lu}, Op{"Cholesky", &Cholesky},
                             Op{"CholeskyPivoted", &CholeskyPivoted}, Op{"Qr", &Qr},
                             Op{"QrPivoted", &QrPivoted}, Op{"Svd", &Svd}}) {
            if (only != nullptr && std::string(only) != op.name)
                continue;
            auto* b = benchmark::RegisterBenchmark((std::string(op.name) + "/" + who).c_str(),
                                                   op.run, peer)
                          ->Arg(50)
                          ->Arg(100)
                          ->Unit(benchmark::kMillisecond);
            // Our straightforward kernels at the small orders only, where
            // the fast ones must not be slower; the SVD of order 2000 takes
            // tens of seconds an iteration.
            if (peer != &straightforward)
                b->Arg(200)->Arg(500)->Arg(1000);
            if (peer != &straightforward && std::string(op.name) != "Svd")
                b->Arg(2000);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
