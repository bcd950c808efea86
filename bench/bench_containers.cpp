// bench_containers.cpp - the fitting containers against their peers in the
// same run.
//
// Pairs:
//   SequenceFromValues   TnumberSequence(values) of 1e5 shuffled doubles with
//                        ties; peer: copy into a std::vector and
//                        std::stable_sort it
//   SortInPlace          copy the shuffled values into an existing DoubleVec
//                        and sortDoubleVecInPlace; peer: copy into an
//                        existing std::vector and std::stable_sort
//   AddColumns/N         a pre-sized TsparseMatrix filled with N columns of 8
//                        entries by addCol(rowIndices, values, 0), the
//                        arguments reused; peer: Eigen SparseMatrix<double>
//                        with reserve(8 per column) and insert column by
//                        column. Both sides include constructing the matrix.
//   AddColumnsGrowing/N  the same from an empty matrix with resize = 1 (exact
//                        growth at every column: quadratic by design)
//   Convert              convert() of a 2000 x 2000 matrix at 1 %; peer:
//                        Eigen toDense() of the same matrix
// The Eigen peers are built where Eigen's headers are found.
#include <algorithm>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#ifdef KARVO_HAVE_EIGEN
#include <Eigen/Dense>
#include <Eigen/SparseCore>
#endif

#include "karvo/auto/containers/TnumberSequence.h"
#include "karvo/auto/containers/TsparseMatrix.h"

namespace {

constexpr int kSequenceLength = 100000;
constexpr int kEntriesPerColumn = 8;
constexpr int kColumnRows = 64;
constexpr int kDenseSize = 2000;

// 1e5 doubles with ties: 1e4 distinct values, each ten times, shuffled.
const std::vector<double>& shuffledValues() {
    static const std::vector<double> values = [] {
        std::vector<double> v(kSequenceLength);
        for (int i = 0; i < kSequenceLength; ++i)
            v[std::size_t(i)] = double(i % (kSequenceLength / 10)) * 0.25;
        std::shuffle(v.begin(), v.end(), std::mt19937(7));
        return v;
    }();
    return values;
}

void SequenceFromValues(benchmark::State& state) {
    const std::vector<double>& src = shuffledValues();
    const DoubleVec values(src.data(), unsigned(src.size()));
    for (auto _ : state) {
        TnumberSequence s(values);
        benchmark::DoNotOptimize(s.data().data());
    }
}
BENCHMARK(SequenceFromValues)->Unit(benchmark::kMicrosecond);

void SequenceFromValuesPeer(benchmark::State& state) {
    const std::vector<double>& src = shuffledValues();
    for (auto _ : state) {
        std::vector<double> v(src.begin(), src.end());
        std::stable_sort(v.begin(), v.end());
        benchmark::DoNotOptimize(v.data());
    }
}
BENCHMARK(SequenceFromValuesPeer)->Unit(benchmark::kMicrosecond);

void SortInPlace(benchmark::State& state) {
    const std::vector<double>& src = shuffledValues();
    const DoubleVec values(src.data(), unsigned(src.size()));
    DoubleVec v(unsigned(src.size()));
    for (auto _ : state) {
        v = values;
        TnumberSequence::sortDoubleVecInPlace(v);
        benchmark::DoNotOptimize(v.data());
    }
}
BENCHMARK(SortInPlace)->Unit(benchmark::kMicrosecond);

void SortInPlacePeer(benchmark::State& state) {
    const std::vector<double>& src = shuffledValues();
    std::vector<double> v(src.size());
    for (auto _ : state) {
        std::copy(src.begin(), src.end(), v.begin());
        std::stable_sort(v.begin(), v.end());
        benchmark::DoNotOptimize(v.data());
    }
}
BENCHMARK(SortInPlacePeer)->Unit(benchmark::kMicrosecond);

// Row indices 0, 8, ..., 56 and their values, shared by every column.
struct Column {
    IntVec rows{unsigned(kEntriesPerColumn)};
    DoubleVec values{unsigned(kEntriesPerColumn)};
    Column() {
        for (int k = 0; k < kEntriesPerColumn; ++k) {
            rows(k) = k * (kColumnRows / kEntriesPerColumn);
            values(k) = 1.0 + k;
        }
    }
};

void AddColumns(benchmark::State& state) {
    const int cols = int(state.range(0));
    const Column column;
    for (auto _ : state) {
        TsparseMatrix m(kColumnRows, cols, cols * kEntriesPerColumn);
        for (int c = 0; c < cols; ++c)
            m.addCol(column.rows, column.values, 0);
        benchmark::DoNotOptimize(m.numberOfElements());
    }
}
BENCHMARK(AddColumns)->Arg(20000)->Unit(benchmark::kMicrosecond);

void AddColumnsGrowing(benchmark::State& state) {
    const int cols = int(state.range(0));
    const Column column;
    for (auto _ : state) {
        TsparseMatrix m;
        for (int c = 0; c < cols; ++c)
            m.addCol(column.rows, column.values, 1);
        benchmark::DoNotOptimize(m.numberOfElements());
    }
}
BENCHMARK(AddColumnsGrowing)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// 1 % of a 2000 x 2000 matrix: random positions, values in [-1, 1).
std::vector<std::pair<int, int>> densePositions() {
    std::mt19937 rng(11);
    std::vector<std::pair<int, int>> p;
    for (int j = 0; j < kDenseSize; ++j)
        for (int i = 0; i < kDenseSize; ++i)
            if (rng() % 100 == 0)
                p.emplace_back(i, j);
    return p;
}

void Convert(benchmark::State& state) {
    DoubleGenMat dense(static_cast<unsigned>(kDenseSize), static_cast<unsigned>(kDenseSize), 0.0);
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (const auto& [i, j] : densePositions())
        dense(i, j) = u(rng) + 2.0;
    const TsparseMatrix m(dense);
    for (auto _ : state) {
        DoubleGenMat d = m.convert();
        benchmark::DoNotOptimize(d.data());
    }
    state.counters["entries"] = m.numberOfElements();
}
BENCHMARK(Convert)->Unit(benchmark::kMillisecond);

#ifdef KARVO_HAVE_EIGEN

void AddColumnsPeer(benchmark::State& state) {
    const int cols = int(state.range(0));
    const Column column;
    for (auto _ : state) {
        Eigen::SparseMatrix<double> m(kColumnRows, cols);
        m.reserve(Eigen::VectorXi::Constant(cols, kEntriesPerColumn));
        for (int c = 0; c < cols; ++c)
            for (int k = 0; k < kEntriesPerColumn; ++k)
                m.insert(column.rows(k), c) = column.values(k);
        benchmark::DoNotOptimize(m.nonZeros());
    }
}
BENCHMARK(AddColumnsPeer)->Arg(20000)->Unit(benchmark::kMicrosecond);

void AddColumnsGrowingPeer(benchmark::State& state) {
    const int cols = int(state.range(0));
    const Column column;
    for (auto _ : state) {
        // Without a reservation: Eigen's own growth policy.
        Eigen::SparseMatrix<double> m(kColumnRows, cols);
        for (int c = 0; c < cols; ++c)
            for (int k = 0; k < kEntriesPerColumn; ++k)
                m.insert(column.rows(k), c) = column.values(k);
        benchmark::DoNotOptimize(m.nonZeros());
    }
}
BENCHMARK(AddColumnsGrowingPeer)->Arg(2000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void ConvertPeer(benchmark::State& state) {
    Eigen::MatrixXd dense = Eigen::MatrixXd::Zero(kDenseSize, kDenseSize);
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    for (const auto& [i, j] : densePositions())
        dense(i, j) = u(rng) + 2.0;
    Eigen::SparseMatrix<double> m = dense.sparseView(1.0, 1e-9);
    m.makeCompressed();
    for (auto _ : state) {
        Eigen::MatrixXd d = m.toDense();
        benchmark::DoNotOptimize(d.data());
    }
    state.counters["entries"] = double(m.nonZeros());
}
BENCHMARK(ConvertPeer)->Unit(benchmark::kMillisecond);

#endif

} // namespace

BENCHMARK_MAIN();
