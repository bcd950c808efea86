// sequence_test.cpp - TnumberSequence: interval search, insertion, merging,
// removal, breakpoints, the tolerant difference, the two sorts against a
// literal bubble sort, and who sees which storage.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "karvo/auto/containers/TnumberSequence.h"
#include "fitting_support.h"
#include "karvo_test.h"

namespace {

using D = std::vector<double>;
using karvo_test::elementsOf;

DoubleVec vec(const D& d) {
    return DoubleVec(d.data(), unsigned(d.size()));
}

// The sequence built from values that are already ascending (the
// constructor sorts, which the tests of add must not depend on).
TnumberSequence seq(const D& d) {
    TnumberSequence s;
    s.add(vec(d));
    return s;
}

class SequenceTest : public karvo_test::KarvoTest {};

TEST_F(SequenceTest, FindIntervalBothModes) {
    // The cases expect mode 0 to return the last index whose value is ≤ x, and mode 1 the index
    // just before that run of equal values, but not below 0. For x = 1.5 the run of 1s spans 3..4,
    // giving 4 and 2; for x = 0.5 the 0s span 0..2, giving 2 and 0. An x below the first value, or
    // NaN, gives -1 in both modes.
    const TnumberSequence s = seq({0, 0, 0, 1, 1, 2, 2, 2});
    const struct {
        double x;
        int right, left;
    } cases[] = {{1.5, 4, 2}, {1, 4, 2}, {0.5, 2, 0}, {-1, -1, -1},
                 {5, 7, 4},   {0, 2, 0}, {2, 7, 4},   {NAN, -1, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(s.findInterval(c.x, 0), c.right) << c.x;
        EXPECT_EQ(s.findInterval(c.x, 1), c.left) << c.x;
    }
    EXPECT_EQ(TnumberSequence().findInterval(3, 0), -1);
    EXPECT_EQ(TnumberSequence().findInterval(3, 1), -1);
    EXPECT_EQ(seq({1, 2}).findInterval(1.5, 7), 0); // r = 0 is returned as it is
    // Unsorted values: the scan stops at the first value above x.
    EXPECT_EQ(seq({3, 1}).findInterval(2, 0), -1);
}

TEST_F(SequenceTest, AddInsertsAfterEqualValues) {
    TnumberSequence s = seq({0, 1, 2});
    // add(x, k) inserts k copies of x after the values equal to it. The later calls with k = 0 and
    // k = -3 add nothing.
    s.add(1.0, 2);
    EXPECT_EQ(elementsOf(s.data()), (D{0, 1, 1, 1, 2}));
    s.add(5.0, 0);
    s.add(5.0, -3);
    EXPECT_EQ(s.length(), 5);
    s.add(-1.0, 1);
    s.add(9.0, 1);
    EXPECT_EQ(elementsOf(s.data()), (D{-1, 0, 1, 1, 1, 2, 9}));
    // -0.0 lands after 0.0: equal values keep the older ones first.
    TnumberSequence z = seq({0.0});
    z.add(-0.0, 1);
    EXPECT_FALSE(std::signbit(z(0)));
    EXPECT_TRUE(std::signbit(z(1)));
    TnumberSequence e;
    // On an empty sequence the k copies simply become its content.
    e.add(3.0, 2);
    EXPECT_EQ(elementsOf(e.data()), (D{3, 3}));
}

TEST_F(SequenceTest, MergeTakesPresentValuesFirst) {
    TnumberSequence s = seq({0.0, 1, 2});
    // Merging keeps present values ahead of equal new ones: the present 0.0 comes before the new
    // -0.0, and the present 1 before the new 1.
    s.add(vec({-0.0, 1, 1.5, 3}));
    const D got = elementsOf(s.data());
    EXPECT_EQ(got, (D{0, 0, 1, 1, 1.5, 2, 3}));
    EXPECT_FALSE(std::signbit(got[0])); // the present 0.0 before the new -0.0
    EXPECT_TRUE(std::signbit(got[1]));

    TnumberSequence one = seq({1, 2});
    one.add(vec({1.5}));
    EXPECT_EQ(elementsOf(one.data()), (D{1, 1.5, 2}));
    one.add(DoubleVec());
    EXPECT_EQ(one.length(), 3);

    // An empty sequence takes the values unsorted, in storage of its own.
    DoubleVec v = vec({3, 1});
    TnumberSequence e;
    e.add(v);
    EXPECT_EQ(elementsOf(e.data()), (D{3, 1}));
    v(0) = 7;
    EXPECT_EQ(e(0), 3.0);
    // Unsorted input merges by the same walk.
    TnumberSequence u = seq({2, 4});
    // The walk takes 2 and 4 because each is below 5. The present values are then used up, so 5
    // and 1 follow in their given order.
    u.add(vec({5, 1}));
    EXPECT_EQ(elementsOf(u.data()), (D{2, 4, 5, 1}));
}

TEST_F(SequenceTest, ConstructorsSortAndDetach) {
    EXPECT_EQ(elementsOf(TnumberSequence(vec({3, 1, 2})).data()), (D{1, 2, 3}));
    // (start, step, n) yields the same values as DoubleVec(n, start, step); a count of 0 or below
    // gives an empty sequence.
    EXPECT_EQ(elementsOf(TnumberSequence(0.0, 0.1, 4).data()), elementsOf(DoubleVec(4, 0.0, 0.1)));
    EXPECT_EQ(TnumberSequence(1.0, 1.0, -5).length(), 0);
    EXPECT_EQ(TnumberSequence(1.0, 1.0, 0).length(), 0);

    DoubleVec v = vec({2, 1});
    TnumberSequence s(v);
    EXPECT_EQ(elementsOf(v), (D{2, 1})); // the argument is not sorted
    TnumberSequence c(s);
    // The copy constructor gives c storage of its own, so writing through c leaves s at 1.
    c.data()(0) = 10;
    EXPECT_EQ(s(0), 1.0);
}

TEST_F(SequenceTest, RemoveAndBreakpoints) {
    TnumberSequence s = seq({0, 0, 0, 1, 2, 2});
    // Breakpoints are the distinct values and multiplicities the lengths of their runs.
    EXPECT_EQ(elementsOf(s.multiplicities()), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(elementsOf(s.breakpoints()), (D{0, 1, 2}));
    const struct {
        int i, breakpoint;
    } which[] = {{0, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 2}, {6, -1}, {-1, -1}, {INT_MIN, -1}};
    for (const auto& w : which)
        EXPECT_EQ(s.whichBreakpoint(w.i), w.breakpoint) << w.i;

    // remove returns 0 for indices outside 0..length-1 and keeps the length.
    EXPECT_EQ(s.remove(-1), 0);
    EXPECT_EQ(s.remove(6), 0);
    EXPECT_EQ(s.length(), 6);
    // Index 3 held the only 1, so its breakpoint disappears and the multiplicities become {3, 2}.
    EXPECT_EQ(s.remove(3), 1);
    EXPECT_EQ(elementsOf(s.data()), (D{0, 0, 0, 2, 2}));
    EXPECT_EQ(elementsOf(s.multiplicities()), (std::vector<int>{3, 2}));

    const TnumberSequence empty;
    EXPECT_EQ(empty.breakpoints().length(), 0u);
    EXPECT_EQ(empty.multiplicities().length(), 0u);
    EXPECT_EQ(empty.whichBreakpoint(0), -1);
    TnumberSequence single = seq({4});
    EXPECT_EQ(single.remove(0), 1);
    EXPECT_EQ(single.length(), 0);
}

TEST_F(SequenceTest, ExtraPairsEachValueOnce) {
    const struct {
        D a, b;
        double tol;
        D expected;
    } cases[] = {
        {{0, 1, 2}, {0, 0.5, 1.0001, 3}, 0.001, {0.5, 3}},
        {{0, 1, 2}, {0, 0.5, 1.0001, 3}, 0.0, {0.5, 1.0001, 3}},
        {{1}, {1, 1, 1}, 0.0, {1, 1}}, // a's 1 partners only one of b's
        {{}, {1, 2}, 1.0, {1, 2}},
        {{1, 2}, {}, 1.0, {}},
        {{5, 6}, {1, 2}, 0.1, {1, 2}},
        {{1, 2}, {5, 6}, 0.1, {5, 6}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(elementsOf(TnumberSequence::extra(seq(c.a), seq(c.b), c.tol)), c.expected)
            << "case with tolerance " << c.tol << ", " << c.b.size() << " values in b";
}

// The defining bubble sort, written out.
template <class T>
void literalBubble(std::vector<T>& v) {
    // Swaps unless v[j] >= v[j-1], so equal values such as 0.0 and -0.0 keep their order. Any
    // comparison with a NaN is false, so a pair holding a NaN is always swapped.
    const int n = int(v.size());
    for (int i = 0; i + 1 < n; ++i)
        for (int j = n - 1; j > i; --j)
            if (!(v[std::size_t(j)] >= v[std::size_t(j - 1)]))
                std::swap(v[std::size_t(j)], v[std::size_t(j - 1)]);
}

// Compares bits, so a NaN's payload and the sign of zero must also match.
bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

TEST_F(SequenceTest, SortsFollowTheBubbleSortOrder) {
    // A fixed seed makes every run draw the same values; it is printed with each failure.
    const unsigned seed = 20261213;
    std::mt19937 rng(seed);
    // Without NaNs only the first six entries are drawn. 2.5 appears twice there, which makes ties
    // likelier.
    const double pool[] = {-1.0, 0.0, -0.0, 1.0, 2.5, 2.5, NAN, -NAN, INFINITY};
    for (int trial = 0; trial < 400; ++trial) {
        const int n = int(rng() % 12);
        const bool withNan = trial % 3 == 0;
        std::vector<double> d;
        std::vector<int> iv;
        for (int i = 0; i < n; ++i) {
            double x = pool[rng() % (withNan ? 9 : 6)];
            // Half of the 2.5 draws become the next double above it, so nearly equal but distinct
            // values get sorted too.
            if (x == 2.5 && rng() % 2)
                x = std::nextafter(2.5, 3.0);
            d.push_back(x);
            // The int values lie in -2..2, so ties and negatives are common.
            iv.push_back(int(rng() % 5) - 2);
        }
        // Sorted through views: contiguous, every second element, reversed.
        for (int view = 0; view < 3; ++view) {
            // 2n+1 slots set to 99, so any write outside a view leaves a visible mark.
            DoubleVec whole(unsigned(2 * n + 1), 99.0);
            // View 0 is the first n slots, view 1 the odd slots 1, 3, …, and view 2 runs from n-1
            // down to 0 with stride -1.
            DoubleVec target = view == 0   ? whole.slice(0, unsigned(n))
                               : view == 1 ? whole.slice(1, unsigned(n), 2)
                                           : whole.slice(n - 1, unsigned(n), -1);
            for (int i = 0; i < n; ++i)
                target(i) = d[std::size_t(i)];
            TnumberSequence::sortDoubleVecInPlace(target);
            std::vector<double> expected = d;
            literalBubble(expected);
            ASSERT_TRUE(sameBits(elementsOf(target), expected))
                << "seed " << seed << " trial " << trial << " view " << view;
            if (view == 1) {
                // The even slots lie outside the strided view and must still hold 99.
                for (int i = 0; i < 2 * n + 1; i += 2)
                    ASSERT_EQ(whole(i), 99.0) << "wrote outside the view";
            }

            IntVec iwhole(unsigned(2 * n + 1), 99);
            // The same three views over ints: strided, contiguous, or reversed from n-1.
            IntVec itarget =
                view == 1 ? iwhole.slice(1, unsigned(n), 2)
                          : iwhole.slice(view == 0 ? 0 : n - 1, unsigned(n), view == 0 ? 1 : -1);
            for (int i = 0; i < n; ++i)
                itarget(i) = iv[std::size_t(i)];
            TnumberSequence::sortIntVecInPlace(itarget);
            std::vector<int> iexpected = iv;
            literalBubble(iexpected);
            ASSERT_EQ(elementsOf(itarget), iexpected) << "seed " << seed << " trial " << trial;
        }
    }
}

TEST_F(SequenceTest, SharingThroughReferenceAndData) {
    TnumberSequence a = seq({1, 2, 3});
    TnumberSequence b;
    // b shares a's storage. data() also hands out a view, so a write through d shows in both
    // sequences.
    b.reference(a);
    DoubleVec d = a.data();
    d(0) = 0.5; // a view: both sequences see it
    EXPECT_EQ(b(0), 0.5);

    // add and remove give the editor new storage; old holders keep the old.
    b.add(4.0, 1);
    EXPECT_EQ(a.length(), 3);
    EXPECT_EQ(elementsOf(d), (D{0.5, 2, 3}));
    a.remove(0);
    EXPECT_EQ(elementsOf(d), (D{0.5, 2, 3}));
    EXPECT_EQ(elementsOf(a.data()), (D{2, 3}));

    TnumberSequence c;
    c.reference(b);
    // c first shares b's storage and then takes a copy of its own, so writing through c leaves b
    // at 0.5.
    c.deepenShallowCopy();
    c.data()(0) = -7;
    EXPECT_EQ(b(0), 0.5);
}

TEST_F(SequenceTest, AssignmentOfEqualLengthWritesThroughOtherwiseCopies) {
    TnumberSequence a = seq({1, 2});
    DoubleVec holder = a.data();
    // Equal lengths copy into the existing storage, so holder sees 5 and 6.
    a = seq({5, 6});
    EXPECT_EQ(elementsOf(holder), (D{5, 6})); // copied into the existing storage

    TnumberSequence shorter = seq({1});
    const TnumberSequence longer = seq({7, 8, 9});
    DoubleVec old = shorter.data();
    shorter = longer; // another length: a private copy, the old storage kept
    EXPECT_EQ(elementsOf(shorter.data()), (D{7, 8, 9}));
    EXPECT_EQ(elementsOf(old), (D{1}));
    shorter.data()(0) = 0;
    EXPECT_EQ(longer(0), 7.0);
    TnumberSequence empty;
    // An empty sequence takes a private copy of all three values.
    empty = longer;
    EXPECT_EQ(empty.length(), 3);
}

TEST_F(SequenceTest, StreamsAreInert) {
    TnumberSequence s = seq({1, 2});
    std::ostringstream out;
    // Printing, raw printing and raw reading are expected to do nothing: no output, readRaw
    // returns 0, and the length stays 2.
    out << s;
    s.printRaw(out);
    EXPECT_EQ(out.str(), "");
    std::istringstream in("3 4");
    EXPECT_EQ(s.readRaw(in), 0);
    EXPECT_EQ(s.length(), 2);
}

} // namespace
