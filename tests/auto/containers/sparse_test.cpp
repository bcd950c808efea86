// sparse_test.cpp - TsparseMatrix: the worked example, refusals that change
// nothing, capacity, and the unsound cases that are handled soundly here
// (sharing copies, assignment of another capacity, unchecked row indices,
// repeated columns, self-appending, NaN, columns beyond the capacity).
#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "karvo/auto/containers/TsparseMatrix.h"
#include "karvo_test.h"
#include "fitting_support.h"

namespace {

using karvo_test::denseRows;
using karvo_test::doubles;
using karvo_test::elementsOf;
using karvo_test::ints;
using karvo_test::stateOf;
using D = std::vector<double>;
using I = std::vector<int>;

// Rows (1, 0, 2) and (0, 5e-10, 3): 5e-10 is zero by the 1e-9 rule.
DoubleGenMat example() {
    return denseRows(2, 3, {1, 0, 2, 0, 5e-10, 3});
}

class SparseTest : public karvo_test::KarvoTest {};

// Counts {1, 0, 2} are the stored entries per column: 5e-10 is never stored, so column 1 is empty.
// Beginnings {0, 1, 1} are their running sums.
TEST_F(SparseTest, WorkedExample) {
    TsparseMatrix s(example());
    EXPECT_EQ(s.rows(), 2);
    EXPECT_EQ(s.cols(), 3);
    EXPECT_EQ(s.numberOfElements(), 3);
    // A matrix built from a dense 2 x 3 matrix gets an element capacity of 6. indices has that
    // length, but only the first three positions are in use.
    EXPECT_EQ(s.maxNumberOfElements(), 6);
    EXPECT_EQ(elementsOf(s.counts()), (I{1, 0, 2}));
    EXPECT_EQ(elementsOf(s.beginnings()), (I{0, 1, 1}));
    EXPECT_EQ(elementsOf(s.indices()).size(), 6u);
    EXPECT_EQ(elementsOf(s.indices().slice(0, 3)), (I{0, 0, 1}));
    // Entries that are not stored, and positions outside the shape such as (2, 0) or (0, -1), read
    // as 0 and do not fail.
    EXPECT_EQ(s.element(1, 1), 0.0);
    EXPECT_EQ(s(1, 2), 3.0);
    EXPECT_EQ(s.element(2, 0), 0.0);
    EXPECT_EQ(s.element(0, -1), 0.0);

    EXPECT_EQ(elementsOf(s.row(0)), (D{1, 0, 2}));
    EXPECT_EQ(elementsOf(s.row(1)), (D{0, 0, 3}));
    EXPECT_EQ(elementsOf(s.row(2)), (D{0, 0, 0}));
    EXPECT_EQ(s.row(3).length(), 0u);
    EXPECT_EQ(s.row(-1).length(), 0u);
    EXPECT_EQ(elementsOf(s.col(2)), (D{2, 3}));
    EXPECT_EQ(s.col(3).length(), 0u);

    // setElement rewrites only stored entries. (1, 1) holds nothing, so the call returns 0 and
    // nothing changes.
    EXPECT_EQ(s.setElement(1, 1, 4.0), 0);
    EXPECT_EQ(s.setElement(1, 2, 4.0), 1);
    EXPECT_EQ(s.element(1, 2), 4.0);

    // With growth on, appending the row (7, 0, 8) adds two entries (3 + 2 = 5), each at the end of
    // its column, and rows goes to 3.
    EXPECT_EQ(s.add(denseRows(1, 3, {7, 0, 8}), 1), 1);
    EXPECT_EQ(s.rows(), 3);
    EXPECT_EQ(s.numberOfElements(), 5);
    EXPECT_EQ(elementsOf(s.col(0)), (D{1, 0, 7}));
    EXPECT_EQ(elementsOf(s.col(2)), (D{2, 4, 8}));
    DoubleVec values;
    IntVec rows;
    // storedCol returns the number of stored entries and fills values and rows with them. Column 2
    // now holds rows 0, 1 and 2.
    EXPECT_EQ(s.storedCol(2, values, rows), 3);
    EXPECT_EQ(elementsOf(rows), (I{0, 1, 2}));

    // removeCols sorts the list in place, {2, 0} to {0, 2}, and keeps only column 1. That column
    // held nothing but the dropped 5e-10, so no entries remain.
    TsparseMatrix r(example());
    IntVec list = ints({2, 0});
    EXPECT_EQ(r.removeCols(list), 1);
    EXPECT_EQ(elementsOf(list), (I{0, 2}));
    EXPECT_EQ(r.cols(), 1);
    EXPECT_EQ(r.numberOfElements(), 0);
    EXPECT_EQ(r.convert(), DoubleGenMat(2, 1, 0.0));
}

TEST_F(SparseTest, ConvertAndStoredColumnViews) {
    TsparseMatrix s(example());
    DoubleGenMat expected = example();
    expected(1, 1) = 0.0;
    // The converted matrix has 0 where 5e-10 was, because that value was never stored.
    EXPECT_EQ(s.convert(), expected);
    DoubleVec values;
    IntVec rows;
    EXPECT_EQ(s.storedCol(0, values, rows), 1);
    values(0) = -1; // writes through to the matrix
    EXPECT_EQ(s.element(0, 0), -1.0);
    // An empty column, as well as a column outside the shape on either side, gives 0. The outside
    // cases also leave values and rows empty.
    EXPECT_EQ(s.storedCol(1, values, rows), 0);
    EXPECT_EQ(s.storedCol(3, values, rows), 0);
    EXPECT_EQ(values.length(), 0u);
    EXPECT_EQ(s.storedCol(-1, values, rows), 0);
    EXPECT_EQ(rows.length(), 0u);
    // Both operator<< and printOn are expected to write nothing.
    std::ostringstream out;
    out << s;
    s.printOn(out);
    EXPECT_EQ(out.str(), "");
}

// Each case runs on a fresh example through probe, which references m. Checking both probe and m
// shows that nothing changed, either through the reference or in the shared original. Returning 1
// marks the accepted no-op cases, such as adding zero rows or removing an empty list.
TEST_F(SparseTest, RefusalsChangeNothing) {
    const struct {
        const char* name;
        std::function<int(TsparseMatrix&)> call;
        int result;
    } cases[] = {
        {"set larger than the capacity",
         [](TsparseMatrix& m) { return m.set(DoubleGenMat(3, 3, 1.0), 0, 0); }, 0},
        {"set transposed beyond the rows", [](TsparseMatrix& m) { return m.set(example(), 0, 1); },
         0},
        {"add with other cols",
         [](TsparseMatrix& m) { return m.add(TsparseMatrix(DoubleGenMat(1, 2, 1.0)), 1); }, 0},
        {"add without room",
         [](TsparseMatrix& m) { return m.add(TsparseMatrix(DoubleGenMat(1, 3, 1.0)), 0); }, 0},
        {"add dense with other cols",
         [](TsparseMatrix& m) { return m.add(DoubleGenMat(1, 4, 1.0), 1); }, 0},
        {"add without rows", [](TsparseMatrix& m) { return m.add(TsparseMatrix(), 0); }, 1},
        {"add dense without rows", [](TsparseMatrix& m) { return m.add(DoubleGenMat(0, 5), 0); },
         1},
        {"addCol of nothing", [](TsparseMatrix& m) { return m.addCol(IntVec(), DoubleVec(), 1); },
         0},
        {"addCol of unequal lists",
         [](TsparseMatrix& m) {
             return m.addCol(ints({0, 1}), doubles({1}), 1);
         },
         0},
        {"addCol without room",
         [](TsparseMatrix& m) { return m.addCol(ints({0}), doubles({1}), 0); }, 0},
        {"addCol of a zero column",
         [](TsparseMatrix& m) {
             // Every value is within 1e-9 of zero in magnitude, so the column holds nothing to
             // store and is refused.
             return m.addCol(doubles({0, 1e-9, -1e-9}), 1);
         },
         0},
        {"keepCols past the end",
         [](TsparseMatrix& m) {
             IntVec k = ints({3});
             return m.keepCols(k);
         },
         0},
        {"keepCols negative",
         [](TsparseMatrix& m) {
             IntVec k = ints({0, -1});
             return m.keepCols(k);
         },
         0},
        {"keepCols repeated",
         [](TsparseMatrix& m) {
             IntVec k = ints({1, 1});
             return m.keepCols(k);
         },
         0},
        {"removeCol past the end", [](TsparseMatrix& m) { return m.removeCol(3); }, 0},
        {"removeCol negative", [](TsparseMatrix& m) { return m.removeCol(-1); }, 0},
        {"removeCols repeated",
         [](TsparseMatrix& m) {
             IntVec r = ints({0, 0});
             return m.removeCols(r);
         },
         0},
        {"removeCols past the end",
         [](TsparseMatrix& m) {
             IntVec r = ints({1, 3});
             return m.removeCols(r);
         },
         0},
        {"removeCols of nothing",
         [](TsparseMatrix& m) {
             IntVec r;
             return m.removeCols(r);
         },
         1},
        {"setElement not stored", [](TsparseMatrix& m) { return m.setElement(1, 1, 4); }, 0},
        {"setElement outside", [](TsparseMatrix& m) { return m.setElement(2, 0, 4); }, 0},
        {"setElement negative", [](TsparseMatrix& m) { return m.setElement(0, -1, 4); }, 0},
    };
    for (const auto& c : cases) {
        TsparseMatrix m(example());
        // reference makes probe share m's storage, so any change made through probe would also
        // appear in m.
        TsparseMatrix probe;
        probe.reference(m);
        const karvo_test::SparseState before = stateOf(m);
        const int got = c.call(probe);
        EXPECT_EQ(got, c.result) << c.name;
        EXPECT_EQ(stateOf(probe), before) << c.name;
        EXPECT_EQ(stateOf(m), before) << c.name;
    }
    // set with room for the shape but not the entries: refused before any
    // column is written.
    TsparseMatrix small(2, 3, 4);
    small.set(example(), 0, 0);
    const karvo_test::SparseState before = stateOf(small);
    EXPECT_EQ(small.set(DoubleGenMat(2, 3, 1.0), 0, 0), 0);
    EXPECT_EQ(stateOf(small), before);

    // Lists are sorted even when refused.
    TsparseMatrix m(example());
    // The list is refused because column 5 lies past the three columns, yet the list is still
    // sorted in place.
    IntVec keep = ints({2, 5, 0});
    EXPECT_EQ(m.keepCols(keep), 0);
    EXPECT_EQ(elementsOf(keep), (I{0, 2, 5}));
}

TEST_F(SparseTest, CapacityIsExactAndNeverShrinks) {
    TsparseMatrix m(example());
    // A request below the current sizes leaves the capacity at 2, 3 and 6. Growth pads counts with
    // 0 for the new columns.
    m.resizeMax(1, 1, 1);
    EXPECT_EQ(m.maxNumberOfRows(), 2);
    EXPECT_EQ(m.maxNumberOfCols(), 3);
    EXPECT_EQ(m.maxNumberOfElements(), 6);
    m.resizeMax(5, 7, 9);
    EXPECT_EQ(m.maxNumberOfRows(), 5);
    EXPECT_EQ(m.counts().length(), 7u);
    EXPECT_EQ(m.data().length(), 9u);
    EXPECT_EQ(elementsOf(m.counts()), (I{1, 0, 2, 0, 0, 0, 0}));
    // The two-argument form raises rows and columns but keeps the element capacity at 9.
    m.resizeMax(6, 8);
    EXPECT_EQ(m.maxNumberOfCols(), 8);
    EXPECT_EQ(m.maxNumberOfElements(), 9);

    // Growth with resize = 1 fits exactly what was asked for.
    TsparseMatrix g;
    // Growth is exact: two entries, then one more, give an element capacity of 3 and a column
    // capacity of 2. The row capacity stays at 0.
    EXPECT_EQ(g.addCol(ints({0, 2}), doubles({1, 2}), 1), 1);
    EXPECT_EQ(g.addCol(ints({1}), doubles({3}), 1), 1);
    EXPECT_EQ(g.maxNumberOfCols(), 2);
    EXPECT_EQ(g.maxNumberOfElements(), 3);
    EXPECT_EQ(g.maxNumberOfRows(), 0);

    // The (4, 5) constructor reserves 4 * 5 = 20 elements but sets no shape, so rows reads 0.
    const TsparseMatrix sized(4, 5);
    EXPECT_EQ(sized.maxNumberOfElements(), 20);
    EXPECT_EQ(sized.rows(), 0);
    // Negative sizes count as 0, and a negative dimension also leaves the element capacity at 0.
    const TsparseMatrix negative(-2, 3, -1);
    EXPECT_EQ(negative.maxNumberOfRows(), 0);
    EXPECT_EQ(negative.maxNumberOfCols(), 3);
    EXPECT_EQ(negative.maxNumberOfElements(), 0);
    EXPECT_EQ(TsparseMatrix(3, -4).maxNumberOfElements(), 0);
}

TEST_F(SparseTest, KeepAndRemoveColumns) {
    const DoubleGenMat d = denseRows(2, 4, {1, 0, 3, 4, 5, 6, 0, 8});
    // The list {3, 1} is sorted to {1, 3}, which keeps columns (0, 6) and (4, 8). Column 1 holds
    // one entry, so column 3 begins at 1.
    TsparseMatrix k(d);
    IntVec keep = ints({3, 1});
    EXPECT_EQ(k.keepCols(keep), 1);
    EXPECT_EQ(k.convert(), denseRows(2, 2, {0, 4, 6, 8}));
    EXPECT_EQ(elementsOf(k.beginnings().slice(0, 2)), (I{0, 1}));
    // An empty keep list clears the rows as well as the columns.
    IntVec none;
    EXPECT_EQ(k.keepCols(none), 1);
    EXPECT_EQ(k.rows(), 0);
    EXPECT_EQ(k.cols(), 0);
    EXPECT_EQ(k.numberOfElements(), 0);
    EXPECT_EQ(k.keepCols(keep), 1); // no columns: 1

    TsparseMatrix r(d);
    // Removing column (1, 5) leaves the entries 3, 4, 6 and 8, which is 4.
    EXPECT_EQ(r.removeCol(0), 1);
    EXPECT_EQ(r.convert(), denseRows(2, 3, {0, 3, 4, 6, 0, 8}));
    EXPECT_EQ(r.numberOfElements(), 4);
    // On an empty matrix, removeCol(0) and an empty removeCols list both return 1, but
    // removeCols({0}) returns 0.
    TsparseMatrix e;
    EXPECT_EQ(e.removeCol(0), 1);
    IntVec empty;
    EXPECT_EQ(e.removeCols(empty), 1);
    IntVec one = ints({0});
    EXPECT_EQ(e.removeCols(one), 0);
}

// Copies share storage; structural edits of one must not rewrite the other.
TEST_F(SparseTest, StructuralEditsOfACopyLeaveTheOriginal) {
    const struct {
        const char* name;
        std::function<void(TsparseMatrix&)> edit;
    } edits[] = {
        {"removeCol", [](TsparseMatrix& b) { b.removeCol(0); }},
        {"removeCols",
         [](TsparseMatrix& b) {
             IntVec l = ints({0, 1});
             b.removeCols(l);
         }},
        {"keepCols",
         [](TsparseMatrix& b) {
             IntVec l = ints({2});
             b.keepCols(l);
         }},
        {"set", [](TsparseMatrix& b) { b.set(DoubleGenMat(2, 3, 5.0), 0, 0); }},
        {"add",
         [](TsparseMatrix& b) {
             b.add(denseRows(1, 3, {7, 0, 8}), 1);
         }},
        {"addCol",
         [](TsparseMatrix& b) {
             b.resizeMax(2, 4, 6);
             b.addCol(ints({1}), doubles({9}), 0);
         }},
        {"removeZeros", [](TsparseMatrix& b) { b.removeZeros(); }},
        {"assignment", [](TsparseMatrix& b) { b = TsparseMatrix(DoubleGenMat(2, 3, 6.0)); }},
    };
    // Each edit is applied both to a copy and to a reference of a. a must keep its values, and its
    // column 0 must still hold one entry.
    for (const auto& e : edits) {
        TsparseMatrix a(example());
        // setElement writes 1e-10 without applying the zero rule, so a now holds a stored
        // near-zero for removeZeros to drop.
        a.setElement(0, 0, 1e-10); // a stored zero, for removeZeros
        const DoubleGenMat before = a.convert();
        TsparseMatrix b(a);
        TsparseMatrix c;
        c.reference(a);
        e.edit(b);
        e.edit(c);
        EXPECT_EQ(a.convert(), before) << e.name;
        EXPECT_EQ(a.counts()(0), 1) << e.name;
    }
    // Value writes are still shared.
    TsparseMatrix a(example());
    TsparseMatrix b(a);
    // The copy still shares values, so a write through b shows in a. After deepenShallowCopy, b
    // has storage of its own.
    EXPECT_EQ(b.setElement(1, 2, -3.0), 1);
    EXPECT_EQ(a.element(1, 2), -3.0);
    b.deepenShallowCopy();
    b.setElement(1, 2, 0.5);
    EXPECT_EQ(a.element(1, 2), -3.0);
}

TEST_F(SparseTest, AssignmentOfAnotherCapacityCopies) {
    const TsparseMatrix other(example());
    TsparseMatrix m;
    // m starts with no capacity, so the assignment copies: a later write to m leaves other at 1.0.
    m = other;
    EXPECT_EQ(stateOf(m), stateOf(other));
    m.setElement(0, 0, 42.0);
    EXPECT_EQ(other.element(0, 0), 1.0);

    TsparseMatrix same(DoubleGenMat(2, 3, 1.0));
    // holder views the old values. Assignment counts as a structural edit, so holder still reads
    // six 1s afterwards.
    DoubleVec holder = same.data();
    same = other; // a structural edit: the holder keeps the old values
    EXPECT_EQ(elementsOf(holder), D(6, 1.0));
    EXPECT_EQ(same.convert(), other.convert());
}

TEST_F(SparseTest, RowIndicesOutsideTheRowsAreSkipped) {
    TsparseMatrix m;
    // The empty matrix grows by one column, but rows stays 0. Every row index, including 0, lies
    // outside the shape, so the readers skip them all.
    EXPECT_EQ(m.addCol(ints({0, 5, -1}), doubles({1, 2, 3}), 1), 1);
    EXPECT_EQ(m.rows(), 0);
    EXPECT_EQ(m.convert().cols(), 1u);
    EXPECT_EQ(m.convert().rows(), 0u);
    EXPECT_EQ(m.col(0).length(), 0u);
    // rows() returns a writable reference. With 3 rows, index 0 becomes visible; 5 and -1 stay
    // outside.
    m.rows() = 3;
    EXPECT_EQ(elementsOf(m.col(0)), (D{1, 0, 0}));
    EXPECT_EQ(m.convert(), denseRows(3, 1, {1, 0, 0}));
    EXPECT_EQ(elementsOf(m.row(2)), (D{0}));
    EXPECT_EQ(m.element(5, 0), 0.0);
    // Placed below other rows they stay outside the combined rows.
    TsparseMatrix top(denseRows(2, 1, {4, 0}));
    // m has 3 rows now, so the combined matrix has 2 + 3 = 5 rows, and the 1 moves to row 2.
    EXPECT_EQ(top.add(m, 1), 1);
    EXPECT_EQ(top.convert(), denseRows(5, 1, {4, 0, 1, 0, 0}));
}

TEST_F(SparseTest, ColumnsBeyondTheCapacityReadAsEmpty) {
    TsparseMatrix m(example());
    // cols is set past the column capacity of 3. Columns 3 to 9 read as empty, and setElement
    // there is refused.
    m.cols() = 10;
    const DoubleGenMat d = m.convert();
    EXPECT_EQ(d.cols(), 10u);
    EXPECT_EQ(d(1, 2), 3.0);
    EXPECT_EQ(elementsOf(m.col(7)), (D{0, 0}));
    EXPECT_EQ(m.element(0, 7), 0.0);
    EXPECT_EQ(m.setElement(0, 7, 1.0), 0);
    EXPECT_EQ(m.row(0).length(), 10u);
    DoubleVec v;
    IntVec r;
    EXPECT_EQ(m.storedCol(7, v, r), 0);
    // addCol appends after the current count, at column 10, and grows to fit.
    EXPECT_EQ(m.addCol(ints({0}), doubles({1}), 1), 1);
    EXPECT_EQ(m.cols(), 11);
    EXPECT_EQ(m.element(0, 10), 1.0);
    // With a negative column count, addCol is refused and convert gives no columns.
    m.cols() = -1;
    EXPECT_EQ(m.addCol(ints({0}), doubles({1}), 1), 0);
    EXPECT_EQ(m.convert().cols(), 0u);
}

TEST_F(SparseTest, RemoveZerosAndNaN) {
    TsparseMatrix none(2, 2);
    none.removeZeros();
    EXPECT_EQ(none.numberOfElements(), 0);

    // NaN is stored as an entry, and it survives removeZeros.
    TsparseMatrix m(denseRows(2, 2, {1, NAN, 0, 2}));
    EXPECT_EQ(m.numberOfElements(), 3);
    EXPECT_TRUE(std::isnan(m.element(0, 1)));
    // 1e-9 lies on the threshold and is removed. -2e-9 lies past it and stays.
    m.setElement(0, 0, 1e-9);
    m.setElement(1, 1, -2e-9);
    m.removeZeros();
    EXPECT_EQ(m.numberOfElements(), 2);
    // Column 0 loses its only entry, so both columns begin at 0, and column 1 keeps NaN and -2e-9.
    EXPECT_EQ(elementsOf(m.counts()), (I{0, 2}));
    EXPECT_EQ(elementsOf(m.beginnings()), (I{0, 0}));
    EXPECT_TRUE(std::isnan(m.element(0, 1)));
    EXPECT_EQ(m.element(1, 1), -2e-9);

    TsparseMatrix c;
    // In this dense-column form of addCol, 0 and 1e-10 are dropped. NaN at row 1 and -1 at row 3
    // are stored.
    EXPECT_EQ(c.addCol(doubles({0, NAN, 1e-10, -1}), 1), 1);
    EXPECT_EQ(elementsOf(c.indices()), (I{1, 3}));
}

TEST_F(SparseTest, AddingItselfReadsItsOldEntries) {
    TsparseMatrix m(denseRows(2, 3, {1, 0, 2, 0, 4, 3}));
    // The matrix adds a copy of its own old entries: four more, rows shifted by 2. Column 0 then
    // holds rows {0, 2}, column 1 rows {1, 3}, and column 2 rows {0, 1, 2, 3}.
    EXPECT_EQ(m.add(m, 1), 1);
    EXPECT_EQ(m.convert(), denseRows(4, 3, {1, 0, 2, 0, 4, 3, 1, 0, 2, 0, 4, 3}));
    EXPECT_EQ(m.numberOfElements(), 8);
    EXPECT_EQ(elementsOf(m.indices()), (I{0, 2, 1, 3, 0, 1, 2, 3}));
    // Two stored entries plus their copy fill the capacity of 4 exactly, so the self-add works
    // without growth.
    TsparseMatrix fixed(2, 3, 4);
    fixed.set(denseRows(1, 3, {1, 0, 2}), 0, 0);
    EXPECT_EQ(fixed.add(fixed, 0), 1);
    EXPECT_EQ(fixed.convert(), denseRows(2, 3, {1, 0, 2, 1, 0, 2}));
}

} // namespace
