// bench_geometry.cpp - the geometry classes against Imath on the same inputs:
// point transform, matrix product, matrix inverse and quaternion to matrix;
// bounding boxes from points and ray tests; inverse and decomposition of the
// pivot transform.
//
// Each benchmark walks the same 256 seeded inputs per iteration, so the
// figures are per-operation throughput; pairs are named Ours/... and
// Imath/... for the same operation.
#include <random>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "karvo/KarvoBase.h"

#if defined(KARVO_HAVE_IMATH)
#include <ImathBox.h>
#include <ImathBoxAlgo.h>
#include <ImathLine.h>
#include <ImathMatrix.h>
#include <ImathMatrixAlgo.h>
#include <ImathQuat.h>
#include <ImathVec.h>
#endif

namespace {

// Each benchmark walks all 256 inputs per iteration. Paired indexes use (i * 7) % kCount: since 7
// is odd and 256 a power of two, this is a permutation. For example, i = 37 gives 259 % 256 = 3.
constexpr int kCount = 256;
constexpr int kCloud = 100000; // points of the bounding-box benchmark

// Every input is drawn from one engine in a fixed order, so adding or moving a draw changes all
// later values. The Imath side copies from this struct and therefore always sees the same numbers
// as ours.
struct Inputs {
    std::vector<T4dDblMatrix> affine;  // rotation, scale and translation
    std::vector<T4dDblMatrix> general; // diagonally dominant, full
    std::vector<T3dDblPoint> points;
    std::vector<T4dDblPoint> weighted;
    std::vector<TunitQuaternion> quaternions;
    std::vector<TxformMatrix> pivoted;  // non-zero pivots and compensations
    std::vector<T4dDblMatrix> composed; // F of each pivoted transform
    std::vector<TboundingBox> boxes;    // three-dimensional, with rays below
    std::vector<DoubleVec> rayOrigins, rayDirs;
    std::vector<double> cloud; // kCloud 3-tuples, one after another

    Inputs() {
        std::mt19937 engine(20261212u);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        for (int i = 0; i < kCount; ++i) {
            TunitQuaternion q;
            // The third component, u + 2, lies in [1, 3), so the vector passed here is never zero.
            q.setToPivotAxis(3 * u(engine), T4dDblVector(u(engine), u(engine), u(engine) + 2));
            quaternions.push_back(q);
            // Starts from the quaternion's matrix. Each upper 3×3 entry is then scaled by its own
            // factor in [1, 3), and row 3 gets translations in [-10, 10).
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
            // The fourth component lies in [0.5, 1.5), so it is never zero.
            weighted.push_back(T4dDblPoint(u(engine), u(engine), u(engine), 1 + 0.5 * u(engine)));

            // Built from the affine matrix, with random pivots, then the rotation and a scale in
            // [0.5, 2.5) per axis appended. Its composed matrix is kept so the Imath side can
            // invert the same transform.
            TxformMatrix x(a);
            x.setScalePivotPoint(T4dDblPoint(u(engine), u(engine), u(engine), 1));
            x.setRotatePivotPoint(T4dDblPoint(u(engine), u(engine), u(engine), 1));
            x += q;
            x += Tscale(1.5 + u(engine), 1.5 + u(engine), 1.5 + u(engine));
            pivoted.push_back(x);
            composed.push_back(x.composedMatrix());

            // A box inside [-1, 1]³ and a ray from [-3, 3]³ aimed near its
            // centre: about half hit.
            const double lo[3] = {u(engine) - 0.5, u(engine) - 0.5, u(engine) - 0.5};
            // Each lower corner lies in [-1.5, 0.5) and each side length in [0.1, 0.5).
            const double hi[3] = {lo[0] + 0.3 + 0.2 * u(engine), lo[1] + 0.3 + 0.2 * u(engine),
                                  lo[2] + 0.3 + 0.2 * u(engine)};
            boxes.emplace_back(DoubleVec(lo, 3), DoubleVec(hi, 3));
            double o[3], d[3];
            for (int k = 0; k < 3; ++k) {
                o[k] = 3 * u(engine);
                // Points from the origin toward the box centre, with up to ±0.3 of jitter per
                // axis.
                d[k] = (lo[k] + hi[k]) * 0.5 - o[k] + 0.3 * u(engine);
            }
            rayOrigins.emplace_back(o, 3);
            rayDirs.emplace_back(d, 3);
        }
        // Values lie in [-100, 100), read as consecutive x, y, z triples.
        for (int i = 0; i < 3 * kCloud; ++i)
            cloud.push_back(100 * u(engine));
    }
};

const Inputs& inputs() {
    // Built on first call. Each benchmark calls inputs() before its timed loop, so the
    // construction cost is never measured.
    static const Inputs in;
    return in;
}

// Runs op(i) over all inputs per iteration, keeping every result alive.
template <class Op>
void run(benchmark::State& state, Op op) {
    for (auto _ : state)
        for (int i = 0; i < kCount; ++i) {
            // Each result is passed to DoNotOptimize so the compiler cannot drop the operation.
            // Items processed are iterations × 256.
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
    // The conversion operator from quaternion to matrix is what is measured.
    run(state, [&](int i) { return static_cast<T4dDblMatrix>(in.quaternions[i]); });
}

void oursPivotInverse(benchmark::State& state) {
    const Inputs& in = inputs();
    run(state, [&](int i) { return in.pivoted[i].inverse(); });
}
void oursDecompose(benchmark::State& state) {
    const Inputs& in = inputs();
    // Constructing a TxformMatrix from a plain matrix is the decomposition being timed.
    run(state, [&](int i) { return TxformMatrix(in.affine[i]); });
}
void oursBoxIntersect(benchmark::State& state) {
    const Inputs& in = inputs();
    run(state, [&](int i) { return in.boxes[i].intersect(in.rayOrigins[i], in.rayDirs[i], -1); });
}
// One set() of the whole cloud per iteration.
void oursBoxSet(benchmark::State& state) {
    const Inputs& in = inputs();
    std::vector<double> copy = in.cloud;
    const TtupleVector points(3, kCloud, copy.data());
    // One box reused across iterations: each set() replaces its extent from the whole cloud.
    TboundingBox box(3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(box.set(points, 0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCloud);
}

BENCHMARK(oursPointTransform)->Name("Ours/PointTransform");
BENCHMARK(oursWeightedPointTransform)->Name("Ours/WeightedPointTransform");
BENCHMARK(oursMatrixProduct)->Name("Ours/MatrixProduct");
BENCHMARK(oursMatrixInverse)->Name("Ours/MatrixInverse");
BENCHMARK(oursAffineInverse)->Name("Ours/AffineInverse");
BENCHMARK(oursQuaternionToMatrix)->Name("Ours/QuaternionToMatrix");
BENCHMARK(oursPivotInverse)->Name("Ours/PivotInverse");
BENCHMARK(oursDecompose)->Name("Ours/Decompose");
BENCHMARK(oursBoxIntersect)->Name("Ours/BoxIntersect");
BENCHMARK(oursBoxSet)->Name("Ours/BoxSet");

#if defined(KARVO_HAVE_IMATH)

// Converted copies of the same Inputs, so each Imath/ benchmark runs on the values its Ours/
// counterpart uses.
struct ImathInputs {
    std::vector<Imath::M44d> affine, general;
    std::vector<Imath::V3d> points;
    std::vector<Imath::V4d> weighted;
    std::vector<Imath::Quatd> quaternions;
    std::vector<Imath::M44d> composed;
    std::vector<Imath::Box3d> boxes;
    std::vector<Imath::Line3d> rays;
    std::vector<Imath::V3d> cloud;

    ImathInputs() {
        const Inputs& in = inputs();
        // Regroups the flat cloud into V3d triples: the values at 3k, 3k + 1 and 3k + 2 become
        // point k.
        for (int i = 0; i < 3 * kCloud; i += 3)
            cloud.emplace_back(in.cloud[i], in.cloud[i + 1], in.cloud[i + 2]);
        for (int i = 0; i < kCount; ++i) {
            composed.push_back(convert(in.composed[i]));
            const TboundingBox& b = in.boxes[i];
            boxes.emplace_back(vector(b.minCorner()), vector(b.maxCorner()));
            const Imath::V3d o = vector(in.rayOrigins[i]);
            // Line3d is built from two points, o and o + d, so its direction matches the ray given
            // to intersect on our side.
            rays.emplace_back(o, o + vector(in.rayDirs[i]));
            affine.push_back(convert(in.affine[i]));
            general.push_back(convert(in.general[i]));
            points.emplace_back(in.points[i].x, in.points[i].y, in.points[i].z);
            const T4dDblPoint& p = in.weighted[i];
            weighted.emplace_back(p.x, p.y, p.z, p.w);
            const TunitQuaternion& q = in.quaternions[i];
            // Imath's quaternion constructor takes the scalar part first, hence w before x, y, z.
            quaternions.emplace_back(q.w, q.x, q.y, q.z);
        }
    }
    static Imath::V3d vector(const DoubleVec& v) { return Imath::V3d(v(0), v(1), v(2)); }
    // Copies element by element with the same [row][column] indexing on both types.
    static Imath::M44d convert(const T4dDblMatrix& m) {
        Imath::M44d r;
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b)
                r[a][b] = m[a][b];
        return r;
    }
};

const ImathInputs& imathInputs() {
    // Its constructor calls inputs(), so the first Imath benchmark also builds Inputs if no Ours
    // benchmark has yet.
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

// The general inverse: F is affine, so it takes the cofactor shortcut.
void imathPivotInverse(benchmark::State& state) {
    const ImathInputs& in = imathInputs();
    run(state, [&](int i) { return in.composed[i].inverse(); });
}
// Scale and rotation of the same matrices as Ours/Decompose.
void imathDecompose(benchmark::State& state) {
    const ImathInputs& in = imathInputs();
    run(state, [&](int i) {
        Imath::M44d m = in.affine[i];
        Imath::V3d scl, shr;
        Imath::extractAndRemoveScalingAndShear(m, scl, shr);
        return std::make_pair(Imath::extractQuat(m), scl);
    });
}
void imathBoxIntersect(benchmark::State& state) {
    const ImathInputs& in = imathInputs();
    run(state, [&](int i) { return Imath::intersects(in.boxes[i], in.rays[i]); });
}
void imathBoxExtendBy(benchmark::State& state) {
    const ImathInputs& in = imathInputs();
    for (auto _ : state) {
        // A default Box3d starts empty. A fresh one per iteration means every extendBy pass covers
        // all kCloud points.
        Imath::Box3d box;
        for (const Imath::V3d& p : in.cloud)
            box.extendBy(p);
        benchmark::DoNotOptimize(box);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCloud);
}

BENCHMARK(imathPointTransform)->Name("Imath/PointTransform");
BENCHMARK(imathWeightedPointTransform)->Name("Imath/WeightedPointTransform");
BENCHMARK(imathMatrixProduct)->Name("Imath/MatrixProduct");
BENCHMARK(imathMatrixInverse)->Name("Imath/MatrixInverse");
BENCHMARK(imathAffineInverse)->Name("Imath/AffineInverse");
BENCHMARK(imathAffineGjInverse)->Name("Imath/AffineGjInverse");
BENCHMARK(imathQuaternionToMatrix)->Name("Imath/QuaternionToMatrix");
BENCHMARK(imathPivotInverse)->Name("Imath/PivotInverse");
BENCHMARK(imathDecompose)->Name("Imath/Decompose");
BENCHMARK(imathBoxIntersect)->Name("Imath/BoxIntersect");
// Named BoxSet to pair with Ours/BoxSet, though the work is repeated extendBy calls rather than a
// set().
BENCHMARK(imathBoxExtendBy)->Name("Imath/BoxSet");

#endif // KARVO_HAVE_IMATH

} // namespace

BENCHMARK_MAIN();
