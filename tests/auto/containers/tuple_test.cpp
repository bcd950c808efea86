// tuple_test.cpp - TtupleVector and TtupleMatrix: layout, which accessors
// view and which copy, bad ranges and refusals, and reads of sources that
// view the destination.
#include <climits>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "karvo/auto/containers/TtupleMatrix.h"
#include "karvo/auto/containers/TtupleVector.h"
#include "fitting_support.h"
#include "karvo_test.h"

namespace {

using karvo_test::elementsOf;
using karvo_test::ints;

// The elements of m, column by column.
std::vector<double> matValues(const DoubleGenMat& m) {
    // Walks the columns in the outer loop and the rows in the inner loop, so the result is in
    // column-major order.
    std::vector<double> r;
    for (unsigned j = 0; j < m.cols(); ++j)
        for (unsigned i = 0; i < m.rows(); ++i)
            r.push_back(m(int(i), int(j)));
    return r;
}

// 0, 1, 2, ... n - 1.
DoubleVec ramp(unsigned n) {
    return DoubleVec(n, 0.0, 1.0);
}

using D = std::vector<double>;

class TupleTest : public karvo_test::KarvoTest {};

TEST_F(TupleTest, VectorLayoutAndConstructors) {
    double flat[] = {1, 2, 3, 4, 5, 6};
    // Tuples are stored one after another. Point 1 is flat[3..5], and component 1 takes every
    // third value starting at flat[1], giving {2, 5}.
    const TtupleVector v(3, 2, flat);
    EXPECT_EQ(v.points(), 2);
    EXPECT_EQ(v.size(), 3);
    EXPECT_EQ(elementsOf(v.point(1)), (D{4, 5, 6}));
    EXPECT_EQ(elementsOf(v.component(1)), (D{2, 5}));
    flat[0] = 9; // the constructor copied
    EXPECT_EQ(v.point(0)(0), 1.0);

    double t0[] = {1, 2}, t1[] = {3, 4};
    double* tuples[] = {t0, t1};
    // The tuples that the pointers refer to are joined in array order.
    EXPECT_EQ(elementsOf(TtupleVector(2, 2, tuples).data()), (D{1, 2, 3, 4}));

    // Sizes below 1 are 1; negative counts are no tuples.
    const TtupleVector one(0, 3, 7.0);
    EXPECT_EQ(one.size(), 1);
    EXPECT_EQ(elementsOf(one.data()), (D{7, 7, 7}));
    EXPECT_EQ(TtupleVector(-4, 2, 0.0).size(), 1);
    EXPECT_EQ(TtupleVector(2, -3, 1.0).data().length(), 0u);
    EXPECT_EQ(TtupleVector().size(), 1);
    EXPECT_EQ(TtupleVector().points(), 0);

    // Shared storage; a partial last tuple does not count.
    DoubleVec d = ramp(7);
    // Seven values hold only 7 / 3 = 2 whole tuples. point(1)(0) sits at 1 * 3 + 0 = 3 in d, so
    // the write reaches d(3).
    TtupleVector shared(3, d);
    EXPECT_EQ(shared.points(), 2);
    shared.point(1)(0) = -1;
    EXPECT_EQ(d(3), -1.0);

    TtupleVector grow(2, 1, 5.0);
    // The new point is filled with 0, not with the old fill value 5. A negative count leaves 0
    // points.
    grow.resize(2);
    EXPECT_EQ(elementsOf(grow.data()), (D{5, 5, 0, 0}));
    grow.resize(-1);
    EXPECT_EQ(grow.points(), 0);
}

TEST_F(TupleTest, MatrixLayout) {
    DoubleVec d = ramp(12);
    // Component c of tuple (i, j) sits at (i + j * rows) * size + c. For example, point(1, 2)
    // starts at (1 + 2 * 2) * 2 = 10.
    TtupleMatrix m(2, 2, 3, d); // 2 x 3 grid of 2-tuples
    EXPECT_EQ(elementsOf(m.point(1, 2)), (D{10, 11}));
    EXPECT_EQ(elementsOf(m.column(2)), (D{8, 9, 10, 11}));
    EXPECT_EQ(elementsOf(m.row(1)), (D{2, 3, 6, 7, 10, 11}));
    EXPECT_EQ(matValues(m.component(1)), (D{1, 3, 5, 7, 9, 11}));
    EXPECT_EQ(m.rowVector(1).points(), 3);
    EXPECT_EQ(m.columnVector(0).size(), 2);

    // The arguments are size, rows, cols and fill; size 0 is raised to 1. A negative row count
    // gives an empty grid with no data.
    const TtupleMatrix filled(0, 2, 1, 3.0);
    EXPECT_EQ(filled.size(), 1);
    EXPECT_EQ(elementsOf(filled.data()), (D{3, 3}));
    const TtupleMatrix none(2, -1, 3, 0.0);
    EXPECT_EQ(none.rows(), 0);
    EXPECT_EQ(none.data().length(), 0u);
}

// Each accessor is applied to the container, element 0 of its result is
// overwritten, and the container is checked for the write.
struct AccessCase {
    const char* name;
    std::function<DoubleVec(TtupleVector&, TtupleMatrix&)> get;
    bool view;
};

// The test expects that const accessors copy, except component and data, which still view.
// lPoints, the copy constructor and a non-const column view; rPoints, components, copy, row and
// rowVector copy.
TEST_F(TupleTest, ConstCopiesAndModifiableViews) {
    const AccessCase cases[] = {
        {"point", [](TtupleVector& v, TtupleMatrix&) { return v.point(1); }, true},
        {"point const", [](TtupleVector& v, TtupleMatrix&) { return std::as_const(v).point(1); },
         false},
        {"call", [](TtupleVector& v, TtupleMatrix&) { return v(1); }, true},
        {"call const", [](TtupleVector& v, TtupleMatrix&) { return std::as_const(v)(1); }, false},
        {"index", [](TtupleVector& v, TtupleMatrix&) { return v[1]; }, true},
        {"index const", [](TtupleVector& v, TtupleMatrix&) { return std::as_const(v)[1]; }, false},
        {"component const",
         [](TtupleVector& v, TtupleMatrix&) { return std::as_const(v).component(0); }, true},
        {"data", [](TtupleVector& v, TtupleMatrix&) { return std::as_const(v).data(); }, true},
        {"lPoints", [](TtupleVector& v, TtupleMatrix&) { return v.lPoints(1, 1).data(); }, true},
        {"rPoints", [](TtupleVector& v, TtupleMatrix&) { return v.rPoints(1, 1).data(); }, false},
        {"rPoints list", [](TtupleVector& v, TtupleMatrix&) { return v.rPoints(ints({1})).data(); },
         false},
        {"components", [](TtupleVector& v, TtupleMatrix&) { return v.components(0, 1).data(); },
         false},
        {"copy", [](TtupleVector& v, TtupleMatrix&) { return v.copy().data(); }, false},
        {"copy constructed", [](TtupleVector& v, TtupleMatrix&) { return TtupleVector(v).data(); },
         true},
        {"grid point", [](TtupleVector&, TtupleMatrix& m) { return m.point(1, 1); }, true},
        {"grid point const",
         [](TtupleVector&, TtupleMatrix& m) { return std::as_const(m).point(1, 1); }, false},
        {"grid call", [](TtupleVector&, TtupleMatrix& m) { return m(1, 1); }, true},
        {"grid call const", [](TtupleVector&, TtupleMatrix& m) { return std::as_const(m)(1, 1); },
         false},
        {"column", [](TtupleVector&, TtupleMatrix& m) { return m.column(1); }, true},
        {"column const", [](TtupleVector&, TtupleMatrix& m) { return std::as_const(m).column(1); },
         false},
        {"row", [](TtupleVector&, TtupleMatrix& m) { return m.row(1); }, false},
        {"rowVector", [](TtupleVector&, TtupleMatrix& m) { return m.rowVector(1).data(); }, false},
        {"columnVector", [](TtupleVector&, TtupleMatrix& m) { return m.columnVector(1).data(); },
         true},
        {"columnVector const",
         [](TtupleVector&, TtupleMatrix& m) { return std::as_const(m).columnVector(1).data(); },
         false},
        {"grid component const",
         [](TtupleVector&, TtupleMatrix& m) { return std::as_const(m).component(1).dataVec(); },
         true},
        {"grid rows", [](TtupleVector&, TtupleMatrix& m) { return m.rows(ints({1})).data(); },
         false},
        {"grid cols", [](TtupleVector&, TtupleMatrix& m) { return m.cols(ints({1})).data(); },
         false},
        {"grid copy", [](TtupleVector&, TtupleMatrix& m) { return m.copy().data(); }, false},
    };
    for (const AccessCase& c : cases) {
        // Fresh storage in each case keeps one case's write from leaking into the next.
        DoubleVec vd = ramp(6), md = ramp(12);
        TtupleVector v(2, vd);
        TtupleMatrix m(2, 2, 3, md);
        DoubleVec got = c.get(v, m);
        ASSERT_GT(got.length(), 0u) << c.name;
        const double before = got(0);
        got(0) = -100;
        // Compares all the storage against the untouched ramps, so a write anywhere is caught.
        const bool changed =
            elementsOf(vd) != elementsOf(ramp(6)) || elementsOf(md) != elementsOf(ramp(12));
        EXPECT_EQ(changed, c.view) << c.name << " (element 0 was " << before << ")";
    }
}

TEST_F(TupleTest, GridComponentSharesStorage) {
    DoubleVec d = ramp(12);
    const TtupleMatrix m(2, 2, 3, d);
    DoubleGenMat c = m.component(1);
    c(1, 2) = 50; // tuple (1, 2), component 1: data position 11
    EXPECT_EQ(d(11), 50.0);
    // Component numbers outside 0 to size - 1 give an empty matrix.
    EXPECT_EQ(m.component(2).rows(), 0u);
    EXPECT_EQ(m.component(-1).cols(), 0u);
}

TEST_F(TupleTest, VectorBadRangesGiveEmptyOrDefault) {
    DoubleVec d = ramp(6);
    TtupleVector v(2, d); // 3 tuples of size 2
    // Each range is empty, negative, past the three tuples, or has the count INT_MAX, whose end
    // overflows int. All of them give an empty result that keeps size 2.
    const std::pair<int, int> ranges[] = {{0, 0}, {-1, 1}, {2, 2}, {3, 1}, {1, -1}, {1, INT_MAX}};
    for (auto [start, n] : ranges) {
        SCOPED_TRACE(testing::Message() << "start " << start << " n " << n);
        for (const TtupleVector& r : {v.lPoints(start, n), v.rPoints(start, n)}) {
            EXPECT_EQ(r.size(), 2);
            EXPECT_EQ(r.points(), 0);
        }
    }
    // Listed tuples are copied in list order. A bad index gives size 1 with no points, while an
    // empty list keeps size 2.
    EXPECT_EQ(elementsOf(v.rPoints(ints({2, 0})).data()), (D{4, 5, 0, 1}));
    const TtupleVector bad = v.rPoints(ints({0, 3}));
    EXPECT_EQ(bad.size(), 1);
    EXPECT_EQ(bad.points(), 0);
    EXPECT_EQ(v.rPoints(ints({})).size(), 2);

    // components takes the same components from every tuple, in the given order: {1, 0} swaps each
    // pair.
    EXPECT_EQ(elementsOf(v.components(1, 1).data()), (D{1, 3, 5}));
    EXPECT_EQ(elementsOf(v.components(ints({1, 0})).data()), (D{1, 0, 3, 2, 5, 4}));
    // Zero counts, ranges past size 2, negative starts, and lists with a bad index or no entries
    // all give size 1 with no points.
    const std::pair<int, int> comps[] = {{0, 0}, {1, 2}, {-1, 1}, {2, 1}, {1, -1}, {0, INT_MAX}};
    for (auto [first, n] : comps) {
        const TtupleVector r = v.components(first, n);
        EXPECT_EQ(r.size(), 1) << first << " " << n;
        EXPECT_EQ(r.points(), 0) << first << " " << n;
    }
    for (const IntVec& l : {ints({0, 2}), ints({-1}), ints({})}) {
        EXPECT_EQ(v.components(l).size(), 1);
        EXPECT_EQ(v.components(l).points(), 0);
    }
    EXPECT_EQ(v.component(2).length(), 0u);
    EXPECT_EQ(v.component(-1).length(), 0u);
}

TEST_F(TupleTest, SetPointsRefusalsChangeNothing) {
    const TtupleVector two(2, 2, 9.0);
    const struct {
        const char* name;
        std::function<int(TtupleVector&)> call;
    } refusals[] = {
        {"larger source tuples",
         [](TtupleVector& v) { return v.setPoints(0, 1, TtupleVector(3, 1, 9.0)); }},
        {"smaller source tuples",
         [](TtupleVector& v) { return v.setPoints(0, 1, TtupleVector(1, 4, 9.0)); }},
        {"source too short", [&](TtupleVector& v) { return v.setPoints(0, 3, two); }},
        {"range past the end", [&](TtupleVector& v) { return v.setPoints(2, 2, two); }},
        {"negative start", [&](TtupleVector& v) { return v.setPoints(-1, 1, two); }},
        {"list, larger source tuples",
         [](TtupleVector& v) { return v.setPoints(ints({0}), TtupleVector(3, 1, 9.0)); }},
        {"list, smaller source tuples",
         [](TtupleVector& v) { return v.setPoints(ints({0}), TtupleVector(1, 4, 9.0)); }},
        {"list, source too short",
         [&](TtupleVector& v) {
             return v.setPoints(ints({0, 1, 2}), two);
         }},
        {"list, first index bad",
         [&](TtupleVector& v) {
             return v.setPoints(ints({3, 0}), two);
         }},
    };
    for (const auto& r : refusals) {
        DoubleVec d = ramp(6);
        TtupleVector v(2, d);
        EXPECT_EQ(r.call(v), 0) << r.name;
        EXPECT_EQ(elementsOf(d), elementsOf(ramp(6))) << r.name;
    }
    DoubleVec d = ramp(6);
    TtupleVector v(2, d);
    // A count of 0 is accepted even when the start lies past the end. The second call writes
    // tuples 1 and 2.
    EXPECT_EQ(v.setPoints(5, 0, two), 1);
    EXPECT_EQ(v.setPoints(1, 2, two), 1);
    EXPECT_EQ(elementsOf(d), (D{0, 1, 9, 9, 9, 9}));
    // A bad index later in the list keeps the tuples written before it.
    EXPECT_EQ(v.setPoints(ints({0, 7}), TtupleVector(2, 2, -1.0)), 0);
    EXPECT_EQ(elementsOf(d), (D{-1, -1, 9, 9, 9, 9}));
    EXPECT_EQ(v.setPoints(ints({2, 0}), TtupleVector(2, 2, 4.0)), 1);
    EXPECT_EQ(elementsOf(d), (D{4, 4, 9, 9, 4, 4}));
}

TEST_F(TupleTest, SetPointsFromAViewOfItselfReadsTheOldValues) {
    DoubleVec d = ramp(6);
    TtupleVector v(2, d);
    // The source overlaps the destination. The result {0, 1, 0, 1, 2, 3} shows the old values were
    // read, not the freshly written {0, 1}.
    EXPECT_EQ(v.setPoints(1, 2, v.lPoints(0, 2)), 1); // shift up by one tuple
    EXPECT_EQ(elementsOf(d), (D{0, 1, 0, 1, 2, 3}));

    DoubleVec e = ramp(6);
    TtupleVector w(2, e);
    EXPECT_EQ(w.setPoints(ints({1, 2}), w.lPoints(0, 2)), 1);
    EXPECT_EQ(elementsOf(e), (D{0, 1, 0, 1, 2, 3}));
}

TEST_F(TupleTest, AssignmentCopiesOnlyBetweenEqualShapes) {
    DoubleVec d = ramp(6);
    TtupleVector v(2, d);
    // Assignment copies only when both the point count and the size match; otherwise it leaves the
    // values alone.
    v = TtupleVector(2, 2, 5.0); // 2 points into 3: nothing
    v = TtupleVector(3, 2, 5.0); // same length, other size: nothing
    EXPECT_EQ(elementsOf(d), elementsOf(ramp(6)));
    TtupleVector src(2, 3, 5.0);
    v = src;
    EXPECT_EQ(elementsOf(d), (D{5, 5, 5, 5, 5, 5}));
    src.point(0)(0) = 1; // values were copied, not shared
    EXPECT_EQ(d(0), 5.0);

    TtupleVector r;
    // reference shares storage, so the write to component 1 of point 2 reaches d(5) = 2 * 2 + 1.
    // After deepenShallowCopy, later writes stay local.
    r.reference(v);
    EXPECT_EQ(r.size(), 2);
    r.point(2)(1) = 8;
    EXPECT_EQ(d(5), 8.0);
    r.deepenShallowCopy();
    r.point(2)(1) = 0;
    EXPECT_EQ(d(5), 8.0);

    DoubleVec md = ramp(12);
    TtupleMatrix m(2, 2, 3, md);
    // Both grids also hold 12 values, but size, rows and cols must all match, so these assignments
    // are ignored.
    m = TtupleMatrix(2, 3, 2, 1.0); // same length, other shape: nothing
    m = TtupleMatrix(1, 4, 3, 1.0);
    EXPECT_EQ(elementsOf(md), elementsOf(ramp(12)));
    m = TtupleMatrix(2, 2, 3, 1.0);
    EXPECT_EQ(elementsOf(md), std::vector<double>(12, 1.0));
    TtupleMatrix other;
    other.reference(m);
    EXPECT_EQ(other.cols(), 3);
    other.point(0, 0)(0) = 2;
    EXPECT_EQ(md(0), 2.0);
    TtupleMatrix detached(m);
    detached.deepenShallowCopy();
    detached.point(0, 0)(0) = 3;
    EXPECT_EQ(md(0), 2.0);
}

TEST_F(TupleTest, MatrixUncheckedInputsAreRefused) {
    DoubleVec shortData = ramp(11);
    // 11 values fall short of 2 * 2 * 3 = 12, so the grid becomes 0 x 0 but keeps size 2. Extra
    // values, as with 13, are accepted.
    const TtupleMatrix tooShort(2, 2, 3, shortData);
    EXPECT_EQ(tooShort.size(), 2);
    EXPECT_EQ(tooShort.rows(), 0);
    EXPECT_EQ(tooShort.cols(), 0);
    DoubleVec longData = ramp(13);
    EXPECT_EQ(TtupleMatrix(2, 2, 3, longData).cols(), 3);

    DoubleVec d = ramp(12);
    TtupleMatrix m(2, 2, 3, d);
    const DoubleGenMat ones(2, 3, 1.0);
    // Refused: component 2, component -1, and a 3 x 2 matrix for a 2 x 3 grid.
    m.setComponent(2, ones);
    m.setComponent(-1, ones);
    m.setComponent(0, DoubleGenMat(3, 2, 1.0));
    EXPECT_EQ(elementsOf(d), elementsOf(ramp(12)));
    DoubleGenMat c(2, 3, 0.0);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 2; ++i)
            c(i, j) = 100 + i + 10 * j;
    // c(i, j) = 100 + i + 10 * j goes to the odd positions. For example, tuple (1, 2) writes 121
    // at position 11.
    m.setComponent(1, c);
    EXPECT_EQ(elementsOf(d), (D{0, 100, 2, 101, 4, 110, 6, 111, 8, 120, 10, 121}));

    // Any row or column outside the grid gives size 1 and a 0 x 0 grid.
    for (const IntVec& l : {ints({2}), ints({-1}), ints({0, 5})}) {
        const TtupleMatrix r = m.rows(l);
        EXPECT_EQ(r.size(), 1);
        EXPECT_EQ(r.rows(), 0);
        EXPECT_EQ(r.cols(), 0);
    }
    const TtupleMatrix badCol = m.cols(ints({0, 3}));
    EXPECT_EQ(badCol.size(), 1);
    EXPECT_EQ(badCol.rows(), 0);
    EXPECT_EQ(badCol.cols(), 0);

    EXPECT_EQ(m.row(2).length(), 0u);
    EXPECT_EQ(m.row(-1).length(), 0u);
    EXPECT_EQ(m.column(3).length(), 0u);
    EXPECT_EQ(std::as_const(m).column(-1).length(), 0u);
    EXPECT_EQ(m.rowVector(5).points(), 0);
}

TEST_F(TupleTest, MatrixSelectionsAndLengths) {
    DoubleVec d = ramp(12);
    const TtupleMatrix m(2, 2, 3, d);
    // Repeats are allowed. Column 0 of the result holds tuples (1, 0), (1, 0) and (0, 0), that is
    // 2, 3, 2, 3, 0, 1.
    const TtupleMatrix r = m.rows(ints({1, 1, 0}));
    EXPECT_EQ(r.rows(), 3);
    EXPECT_EQ(r.cols(), 3);
    EXPECT_EQ(elementsOf(r.column(0)), (D{2, 3, 2, 3, 0, 1}));
    const TtupleMatrix c = m.cols(ints({2, 0}));
    EXPECT_EQ(c.rows(), 2);
    EXPECT_EQ(elementsOf(c.data()), (D{8, 9, 10, 11, 0, 1, 2, 3}));

    // vecLen gives each tuple's Euclidean length: (3, 4) gives 5, (0, 0) gives 0, and (6, 8) gives
    // 10. On a 1 x 3 grid it returns a 1 x 3 matrix.
    double flat[] = {3, 4, 0, 0, 6, 8};
    const TtupleVector v(2, 3, flat);
    EXPECT_EQ(elementsOf(v.vecLen()), (D{5, 0, 10}));
    DoubleVec g(flat, 6);
    const TtupleMatrix grid(2, 1, 3, g);
    const DoubleGenMat len = grid.vecLen();
    EXPECT_EQ(len.rows(), 1u);
    EXPECT_EQ(matValues(len), (D{5, 0, 10}));
}

TEST_F(TupleTest, StreamsAreInert) {
    std::ostringstream out;
    DoubleVec d = ramp(4);
    TtupleVector v(2, d);
    TtupleMatrix m(2, 1, 2, d);
    // Printing writes nothing. readRaw returns 0 and leaves the values in d unchanged.
    out << v << m;
    v.printRaw(out);
    m.printRaw(out);
    EXPECT_EQ(out.str(), "");
    std::istringstream in("1 2 3");
    EXPECT_EQ(v.readRaw(in), 0);
    EXPECT_EQ(m.readRaw(in), 0);
    EXPECT_EQ(elementsOf(d), (D{0, 1, 2, 3}));
}

} // namespace
