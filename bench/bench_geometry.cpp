// bench_geometry.cpp - the geometry core against Imath on the same inputs:
// point transform, matrix product, matrix inverse and quaternion to matrix.
//
// Each benchmark walks the same 256 seeded inputs per iteration, so the
// figures are per-operation throughput; pairs are named Ours/... and
// Imath/... for the same operation.
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "karvo/KarvoBase.h"

#if defined(KARVO_HAVE_IMATH)
#include <ImathMatrix.h>
#include <ImathQuat.h>
#include <ImathVec.h>
#endif

namespace {

constexpr int kCount = 256;

struct Inputs {
    std::vector<T4dDblMatrix> affine;  // rotation, scale and translation
    std::vector<T4dDblMatrix> general; // diagonally dominant, full
    std::vector<T3dDblPoint> points;
    std::vector<T4dDblPoint> weighted;
    std::vector<TunitQuaternion> quaternions;

    Inputs() {
        std::mt19937 engine(20261212u);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        for (int i = 0; i < kCount; ++i) {
            TunitQuaternion q;
            q.setToPivotAxis(3 * u(engine), T4dDblVector(u(engine), u(engine), u(engine) + 2));
            quaternions.push_back(q);
            T4dDblMatrix a = q;
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c)
                    a[r][c] *= 2 + u(engine);
                a[3][r] = 10 * u(engine);
            }
            affine.push_back(a);
            T4dDblMatrix g;
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    g[r][c] = u(engine) + (r == c ? 3.0 : 0.0);
            general.push_back(g);
            points.push_back(T3dDblPoint(u(engine), u(engine), u(engine)));
            weighted.push_back(T4dDblPoint(u(engine), u(engine), u(engine), 1 + 0.5 * u(engine)));
        }
    }
};

const Inputs& inputs() {
    static const Inputs in;
    return in;
}

// Runs op(i) over all inputs per iteration, keeping every result alive.
template <class Op>
void run(benchmark::State& state, Op op) {
    for (auto _ : state)
        for (int i = 0; i < kCount; ++i) {
            auto r = op(i);
            benchmark::DoNotOptimize(r);
        }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void oursPointTransform(benchmark::State& state) {
    const Inputs& in = inputs();
    run(state, [&](int i) { return in.points[i] * in.affine[(i * 7) % kCount]; });
}
void oursWeightedPointTransform(benchmark::State& state) {
    const Inputs& in = inputs();
    run(state, [&](int i) { return in.weighted[i] * in.general[(i * 7) % kCount]; });
}
void oursMatrixProduct(benchmark::State& state) {
    const Inputs& in = inputs();
    run(state, [&](int i) { return in.general[i] * in.affine[(i * 7) % kCount]; });
}
void oursMatrixInverse(benchmark::State& state) {
    const Inputs& in = inputs();
    run(state, [&](int i) { return in.general[i].inverse(); });
}
void oursAffineInverse(benchmark::State& state) {
    const Inputs& in = inputs();
    run(state, [&](int i) { return in.affine[i].inverse(); });
}
void oursQuaternionToMatrix(benchmark::State& state) {
    const Inputs& in = inputs();
    run(state, [&](int i) { return static_cast<T4dDblMatrix>(in.quaternions[i]); });
}

BENCHMARK(oursPointTransform)->Name("Ours/PointTransform");
BENCHMARK(oursWeightedPointTransform)->Name("Ours/WeightedPointTransform");
BENCHMARK(oursMatrixProduct)->Name("Ours/MatrixProduct");
BENCHMARK(oursMatrixInverse)->Name("Ours/MatrixInverse");
BENCHMARK(oursAffineInverse)->Name("Ours/AffineInverse");
BENCHMARK(oursQuaternionToMatrix)->Name("Ours/QuaternionToMatrix");

#if defined(KARVO_HAVE_IMATH)

struct ImathInputs {
    std::vector<Imath::M44d> affine, general;
    std::vector<Imath::V3d> points;
    std::vector<Imath::V4d> weighted;
    std::vector<Imath::Quatd> quaternions;

    ImathInputs() {
        const Inputs& in = inputs();
        for (int i = 0; i < kCount; ++i) {
            affine.push_back(convert(in.affine[i]));
            general.push_back(convert(in.general[i]));
            points.emplace_back(in.points[i].x, in.points[i].y, in.points[i].z);
            const T4dDblPoint& p = in.weighted[i];
            weighted.emplace_back(p.x, p.y, p.z, p.w);
            const TunitQuaternion& q = in.quaternions[i];
            quaternions.emplace_back(q.w, q.x, q.y, q.z);
        }
    }
    static Imath::M44d convert(const T4dDblMatrix& m) {
        Imath::M44d r;
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b)
                r[a][b] = m[a][b];
        return r;
    }
};

const ImathInputs& imathInputs() {
    static const ImathInputs in;
    return in;
}

// V3d * M44d: the affine product followed by the division by the weight.
void imathPointTransform(benchmark::State& state) {
    const ImathInputs& in = imathInputs();
    run(state, [&](int i) { return in.points[i] * in.affine[(i * 7) % kCount]; });
}
void imathWeightedPointTransform(benchmark::State& state) {
    const ImathInputs& in = imathInputs();
    run(state, [&](int i) { return in.weighted[i] * in.general[(i * 7) % kCount]; });
}
void imathMatrixProduct(benchmark::State& state) {
    const ImathInputs& in = imathInputs();
    run(state, [&](int i) { return in.general[i] * in.affine[(i * 7) % kCount]; });
}
// The same Gauss-Jordan elimination with partial pivoting.
void imathMatrixInverse(benchmark::State& state) {
    const ImathInputs& in = imathInputs();
    run(state, [&](int i) { return in.general[i].gjInverse(); });
}
// inverse() of an affine matrix takes a cofactor shortcut for the 3x3 block.
void imathAffineInverse(benchmark::State& state) {
    const ImathInputs& in = imathInputs();
    run(state, [&](int i) { return in.affine[i].inverse(); });
}
// gjInverse() of the affine inputs: the same algorithm as ours on them.
void imathAffineGjInverse(benchmark::State& state) {
    const ImathInputs& in = imathInputs();
    run(state, [&](int i) { return in.affine[i].gjInverse(); });
}
void imathQuaternionToMatrix(benchmark::State& state) {
    const ImathInputs& in = imathInputs();
    run(state, [&](int i) { return in.quaternions[i].toMatrix44(); });
}

BENCHMARK(imathPointTransform)->Name("Imath/PointTransform");
BENCHMARK(imathWeightedPointTransform)->Name("Imath/WeightedPointTransform");
BENCHMARK(imathMatrixProduct)->Name("Imath/MatrixProduct");
BENCHMARK(imathMatrixInverse)->Name("Imath/MatrixInverse");
BENCHMARK(imathAffineInverse)->Name("Imath/AffineInverse");
BENCHMARK(imathAffineGjInverse)->Name("Imath/AffineGjInverse");
BENCHMARK(imathQuaternionToMatrix)->Name("Imath/QuaternionToMatrix");

#endif // KARVO_HAVE_IMATH

} // namespace

BENCHMARK_MAIN();
