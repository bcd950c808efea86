// sparse_eigen_test.cpp - TsparseMatrix against Eigen on seeded random
// matrices: the compressed arrays after set, set transposed, add below and
// the column removals equal those of Eigen's sparseView(1.0, 1e-9) of the
// matching dense matrix, and the readers equal its toDense().
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifdef KARVO_HAVE_EIGEN
#include <Eigen/Dense>
#include <Eigen/SparseCore>
#endif

#include "karvo/auto/containers/TsparseMatrix.h"

namespace {

#ifdef KARVO_HAVE_EIGEN

using Dense = Eigen::MatrixXd;
using Sparse = Eigen::SparseMatrix<double>;

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every draw in a trial comes from this one mt19937, so each trial follows from the seed and from
// the order of calls. Reordering the calls changes which matrices are tested, but the run stays
// reproducible.
class RandomMatrices {
  public:
    explicit RandomMatrices(unsigned seed) : fRng(seed) {}

    // Gives 0 to max inclusive through a modulo. For example, size(9) takes fRng() % 10, which
    // gives 0 to 9, so empty shapes are drawn too.
    int size(int max) { return int(fRng() % unsigned(max + 1)); }

    // Densities 0 to 50 %, values at and around the 1e-9 threshold beside
    // ordinary ones, and sometimes an empty row and an empty column.
    Dense dense(int rows, int cols) {
        static const double densities[] = {0.0, 0.05, 0.2, 0.5};
        const double density = densities[fRng() % 4];
        // Each entry is exactly at, one step above or one step below the 1e-9 cutoff, or an order
        // of magnitude around it, so both sides of the zero rule are reached.
        const double nearZero[] = {1e-9, std::nextafter(1e-9, 1.0), std::nextafter(1e-9, 0.0),
                                   1e-10, 2e-9};
        std::uniform_real_distribution<double> u(-2.0, 2.0), p(0.0, 1.0);
        Dense d = Dense::Zero(rows, cols);
        // About one stored value in four is a near-threshold value with a random sign. The rest
        // are uniform in (-2, 2).
        for (int j = 0; j < cols; ++j)
            for (int i = 0; i < rows; ++i)
                if (p(fRng) < density)
                    d(i, j) =
                        fRng() % 4 == 0 ? (fRng() % 2 ? 1 : -1) * nearZero[fRng() % 5] : u(fRng);
        // With a one-in-three chance each, a random row and a random column are cleared, so empty
        // columns and empty rows turn up even at high density.
        if (rows > 0 && fRng() % 3 == 0)
            d.row(int(fRng() % unsigned(rows))).setZero();
        if (cols > 0 && fRng() % 3 == 0)
            d.col(int(fRng() % unsigned(cols))).setZero();
        return d;
    }

    // A list of distinct columns of 0 ... cols - 1 in random order.
    std::vector<int> columns(int cols) {
        std::vector<int> all(static_cast<std::size_t>(cols));
        std::iota(all.begin(), all.end(), 0);
        std::shuffle(all.begin(), all.end(), fRng);
        // Keeps a prefix of random length, 0 to cols, of the shuffled list. The result is distinct
        // but unsorted; for example, cols 4 may give {2, 0}.
        all.resize(std::size_t(size(cols)));
        return all;
    }

  private:
    std::mt19937 fRng;
};

// Copies element by element into a zero-filled DoubleGenMat of the same shape. An empty shape
// copies nothing.
DoubleGenMat toKarvo(const Dense& d) {
    DoubleGenMat m(unsigned(d.rows()), unsigned(d.cols()), 0.0);
    for (int j = 0; j < d.cols(); ++j)
        for (int i = 0; i < d.rows(); ++i)
            m(i, j) = d(i, j);
    return m;
}

IntVec toIntVec(const std::vector<int>& v) {
    IntVec r(unsigned(v.size()));
    for (std::size_t k = 0; k < v.size(); ++k)
        r(int(k)) = v[k];
    return r;
}

// sparseView with reference 1.0 and epsilon 1e-9 drops the entries Eigen judges negligible against
// 1.0. makeCompressed packs the columns with no gaps, so outerIndexPtr holds cols + 1 starts,
// which is the layout that beginnings and counts are compared to.
Sparse compressed(const Dense& d) {
    Sparse s = d.sparseView(1.0, 1e-9);
    s.makeCompressed();
    return s;
}

// The list is taken by value and sorted, so the expected columns always come out in ascending
// order. keepCols and removeCols are expected to preserve that order, whatever order the list is
// in.
Dense columnsOf(const Dense& d, std::vector<int> keep) {
    std::sort(keep.begin(), keep.end());
    Dense r(d.rows(), Eigen::Index(keep.size()));
    for (std::size_t k = 0; k < keep.size(); ++k)
        r.col(Eigen::Index(k)) = d.col(keep[k]);
    return r;
}

// The compressed arrays and every reader against Eigen.
::testing::AssertionResult matches(const TsparseMatrix& m, const Dense& expectedDense) {
    const Sparse s = compressed(expectedDense);
    // The shape and the entry count are checked first, so the pointer walks below stay inside
    // Eigen's arrays.
    if (m.rows() != s.rows() || m.cols() != s.cols() || m.numberOfElements() != s.nonZeros())
        return ::testing::AssertionFailure()
               << "shape " << m.rows() << "x" << m.cols() << " with " << m.numberOfElements()
               << " entries, expected " << s.rows() << "x" << s.cols() << " with " << s.nonZeros();
    const IntVec begin = m.beginnings(), counts = m.counts(), indices = m.indices();
    const DoubleVec data = m.data();
    const int* outer = s.outerIndexPtr();
    // Requires packed placement: each column begins where Eigen's column begins and holds exactly
    // as many entries as Eigen's.
    for (int c = 0; c < m.cols(); ++c)
        if (begin(c) != outer[c] || counts(c) != outer[c + 1] - outer[c])
            return ::testing::AssertionFailure() << "column " << c << " placement";
    // Row indices and values are compared position by position, so within each column the rows
    // must follow Eigen's ascending order.
    for (int p = 0; p < m.numberOfElements(); ++p)
        if (indices(p) != s.innerIndexPtr()[p] || !sameBits(data(p), s.valuePtr()[p]))
            return ::testing::AssertionFailure() << "entry " << p;

    // The four readers (convert, col, element and row) are each checked against the same toDense
    // result, bit for bit.
    const Dense full = s.toDense();
    const DoubleGenMat converted = m.convert();
    for (int j = 0; j < m.cols(); ++j) {
        const DoubleVec col = m.col(j);
        for (int i = 0; i < m.rows(); ++i)
            if (!sameBits(converted(i, j), full(i, j)) || !sameBits(col(i), full(i, j)) ||
                !sameBits(m.element(i, j), full(i, j)))
                return ::testing::AssertionFailure() << "element (" << i << ", " << j << ")";
    }
    for (int i = 0; i < m.rows(); ++i) {
        const DoubleVec row = m.row(i);
        for (int j = 0; j < m.cols(); ++j)
            if (!sameBits(row(j), full(i, j)))
                return ::testing::AssertionFailure() << "row " << i;
    }
    return ::testing::AssertionSuccess();
}

constexpr unsigned kSeed = 977;
constexpr int kTrials = 300;

TEST(SparseEigenTest, SetPlainAndTransposed) {
    RandomMatrices gen(kSeed);
    // In each trial, an empty matrix grows through set with second argument 1, and the constructor
    // from the dense matrix is checked as well.
    for (int t = 0; t < kTrials; ++t) {
        const int rows = gen.size(9), cols = gen.size(9);
        const Dense d = gen.dense(rows, cols);
        const DoubleGenMat m = toKarvo(d);
        SCOPED_TRACE(::testing::Message() << "seed " << kSeed << " trial " << t);

        TsparseMatrix grown;
        ASSERT_EQ(grown.set(m, 1, 0), 1);
        ASSERT_TRUE(matches(grown, d));
        ASSERT_TRUE(matches(TsparseMatrix(m), d));

        // The capacity rows * cols fits even a full matrix, so set with second argument 0 needs no
        // growth. The third argument 1 is expected to store the transpose. When rows or cols is 0,
        // the capacity is 0.
        TsparseMatrix fixed(cols, rows, rows * cols);
        ASSERT_EQ(fixed.set(m, 0, 1), 1);
        ASSERT_TRUE(matches(fixed, d.transpose()));
    }
}

TEST(SparseEigenTest, AddBelow) {
    RandomMatrices gen(kSeed + 1);
    for (int t = 0; t < kTrials; ++t) {
        // Any of cols, top and bottom may be 0, so additions of empty blocks are covered.
        const int cols = gen.size(8), top = gen.size(6), bottom = gen.size(6);
        const Dense a = gen.dense(top, cols), b = gen.dense(bottom, cols);
        Dense stacked(top + bottom, cols);
        stacked.topRows(top) = a;
        stacked.bottomRows(bottom) = b;
        SCOPED_TRACE(::testing::Message() << "seed " << kSeed + 1 << " trial " << t);

        TsparseMatrix grown(toKarvo(a));
        ASSERT_EQ(grown.add(TsparseMatrix(toKarvo(b)), 1), 1);
        ASSERT_TRUE(matches(grown, bottom > 0 ? stacked : a));

        // Pre-sized: the same without growth, through the dense form.
        TsparseMatrix fixed(top + bottom, cols, (top + bottom) * cols);
        ASSERT_EQ(fixed.set(toKarvo(a), 0, 0), 1);
        ASSERT_EQ(fixed.add(toKarvo(b), 0), 1);
        ASSERT_TRUE(matches(fixed, bottom > 0 ? stacked : a));
    }
}

TEST(SparseEigenTest, KeepAndRemoveColumns) {
    RandomMatrices gen(kSeed + 2);
    for (int t = 0; t < kTrials; ++t) {
        // cols is at least 1 so that removeCol below always has a column to remove; rows may be 0.
        const int rows = gen.size(7), cols = 1 + gen.size(9);
        const Dense d = gen.dense(rows, cols);
        const DoubleGenMat m = toKarvo(d);
        SCOPED_TRACE(::testing::Message() << "seed " << kSeed + 2 << " trial " << t);

        const std::vector<int> keep = gen.columns(cols);
        TsparseMatrix k(m);
        IntVec keepList = toIntVec(keep);
        ASSERT_EQ(k.keepCols(keepList), 1);
        // An empty keep list is expected to leave a 0 x 0 matrix, rows included.
        ASSERT_TRUE(matches(k, keep.empty() ? Dense(0, 0) : columnsOf(d, keep)));

        // The drop list is drawn independently of the keep list. rest is its complement in
        // ascending order.
        const std::vector<int> drop = gen.columns(cols);
        std::vector<int> rest;
        for (int c = 0; c < cols; ++c)
            if (std::find(drop.begin(), drop.end(), c) == drop.end())
                rest.push_back(c);
        TsparseMatrix r(m);
        IntVec dropList = toIntVec(drop);
        ASSERT_EQ(r.removeCols(dropList), 1);
        ASSERT_TRUE(matches(r, columnsOf(d, rest)));

        // Picks a column from 0 to cols - 1.
        const int one = gen.size(cols - 1);
        std::vector<int> others;
        for (int c = 0; c < cols; ++c)
            if (c != one)
                others.push_back(c);
        TsparseMatrix s(m);
        ASSERT_EQ(s.removeCol(one), 1);
        ASSERT_TRUE(matches(s, columnsOf(d, others)));
    }
}

#else

// Without Eigen, this single test is reported as skipped, so the suite still runs.
TEST(SparseEigenTest, NeedsEigen) {
    GTEST_SKIP() << "Eigen was not found: the differential tests are not built";
}

#endif

} // namespace
