// point_target_test.cpp - TpointTarget: when the value is the displacement
// and when the target, private copies against shared ones, and points of
// different lengths.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "karvo/auto/containers/TpointTarget.h"
#include "karvo_test.h"
#include "fitting_support.h"

namespace {

using karvo_test::doubles;
using karvo_test::elementsOf;
using karvo_test::ints;
using D = std::vector<double>;

class PointTargetTest : public karvo_test::KarvoTest {};

TEST_F(PointTargetTest, ValueIsTheDisplacementUnlessKeptOrInconsistent) {
    const DoubleVec target = doubles({1, 2, 2});
    // With an all-zero original and the third argument 0, the value is target minus original, {1,
    // 2, 2}. The offset is its Euclidean length, √(1+4+4) = 3.
    const TpointTarget moved(target, doubles({0, 0, 0}), 0, 0.5, 0.25, 1, 2);
    EXPECT_EQ(elementsOf(moved.value()), (D{1, 2, 2}));
    EXPECT_EQ(moved.offset(), 3.0);
    EXPECT_EQ(moved.totalValues(), 1);
    EXPECT_EQ(moved.u(0), 0.5);
    EXPECT_EQ(moved.v(0), 0.25);
    EXPECT_EQ(moved.dU(0), 1);
    EXPECT_EQ(moved.dV(0), 2);
    EXPECT_EQ(elementsOf(moved.multiplier()), (D{1}));

    const DoubleVec ones = doubles({1, 1, 1});
    EXPECT_EQ(elementsOf(TpointTarget(target, ones, 1, 0, 0, 0, 0).value()), (D{1, 2, 2}));
    // With original {1, 1, 1}, a third argument of 1 keeps the target as the value. With 0 the
    // value is the displacement {0, 1, 1}.
    EXPECT_EQ(elementsOf(TpointTarget(target, ones, 0, 0, 0, 0, 0).value()), (D{0, 1, 1}));

    const DoubleVec u = doubles({0, 1}), v = doubles({1, 0}), m = doubles({1, 2});
    const IntVec d = ints({0, 1});
    // With the vector form, any length that disagrees (v, dV, multiplier or original) leaves the
    // value as the target. totalValues stays 2 in every case.
    const struct {
        const char* name;
        TpointTarget t;
        D value;
    } cases[] = {
        {"consistent", TpointTarget(target, ones, 0, u, v, d, d, m), {0, 1, 1}},
        {"kept", TpointTarget(target, ones, 1, u, v, d, d, m), {1, 2, 2}},
        {"short v", TpointTarget(target, ones, 0, u, doubles({1}), d, d, m), {1, 2, 2}},
        {"short dV", TpointTarget(target, ones, 0, u, v, d, ints({0}), m), {1, 2, 2}},
        {"long multiplier",
         TpointTarget(target, ones, 0, u, v, d, d, doubles({1, 2, 3})),
         {1, 2, 2}},
        {"short original", TpointTarget(target, doubles({1, 1}), 0, u, v, d, d, m), {1, 2, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(elementsOf(c.t.value()), c.value) << c.name;
        EXPECT_EQ(c.t.totalValues(), 2) << c.name;
    }
    EXPECT_EQ(elementsOf(cases[0].t.vecDV()), (std::vector<int>{0, 1}));
}

TEST_F(PointTargetTest, PointsOfDifferentLengths) {
    TpointTarget t(doubles({1, 2, 2}), doubles({1, 1}), 0, 0, 0, 0, 0);
    EXPECT_EQ(elementsOf(t.value()), (D{1, 2, 2}));
    // An original shorter than the target gives a NaN offset, and the value stays the target.
    EXPECT_TRUE(std::isnan(t.offset()));
    t.resetValue(0); // the value stays the target
    EXPECT_EQ(elementsOf(t.value()), (D{1, 2, 2}));
    t.setOriginal(doubles({0, 0, 1})); // another length: a private copy
    EXPECT_EQ(elementsOf(t.value()), (D{1, 2, 2}));
    // target {1, 2, 2} minus original {0, 0, 1} is {1, 2, 1}, whose length is √(1+4+1) = √6.
    EXPECT_DOUBLE_EQ(t.offset(), std::sqrt(6.0));
    t.resetValue(0);
    // resetValue(0) recomputes the displacement {1, 2, 1}; resetValue(1) below restores the
    // target.
    EXPECT_EQ(elementsOf(t.value()), (D{1, 2, 1}));
    // setValue takes a value of another length than the target.
    t.setValue(doubles({7}));
    EXPECT_EQ(elementsOf(t.value()), (D{7}));
    t.resetValue(1);
    EXPECT_EQ(elementsOf(t.value()), (D{1, 2, 2}));
}

TEST_F(PointTargetTest, PrivateArgumentsSharedCopies) {
    DoubleVec target = doubles({1, 2}), original = doubles({0, 0}), u = doubles({3});
    IntVec d = ints({1});
    TpointTarget t(target, original, 0, u, u, d, d, u);
    target(0) = 9;
    original(0) = 9;
    u(0) = 9;
    d(0) = 9;
    // The constructor kept copies of its arguments, so changing them afterwards leaves t
    // unchanged.
    EXPECT_EQ(t.target()(0), 1.0);
    EXPECT_EQ(t.original()(0), 0.0);
    EXPECT_EQ(t.u(0), 3.0);
    EXPECT_EQ(t.dU(0), 1);

    // The copy shares storage with t, so changes through copy that keep the length show up in t.
    TpointTarget copy(t);
    copy.setValue(doubles({5, 6})); // same length: written into the shared value
    EXPECT_EQ(elementsOf(t.value()), (D{5, 6}));
    copy.setOriginal(doubles({1, 1}));
    EXPECT_EQ(elementsOf(t.original()), (D{1, 1}));
    EXPECT_EQ(elementsOf(t.value()), (D{5, 6})); // not recomputed
    // The offset follows the new original: {1, 2} minus {1, 1} is {0, 1}, of length 1. The value
    // is not recomputed.
    EXPECT_EQ(t.offset(), 1.0);

    // Assignment: equal lengths copy into the present storage, others copy.
    TpointTarget other(doubles({4, 4, 4}), doubles({0, 0, 0}), 0, 1, 1, 0, 0);
    TpointTarget sameShape(doubles({0, 0}), doubles({0, 0}), 0, 2, 2, 1, 1);
    TpointTarget holder(sameShape);
    // sameShape's lengths match t's, so t's contents are written into the storage that holder
    // shares.
    sameShape = t;
    EXPECT_EQ(elementsOf(holder.value()), (D{5, 6}));
    // other's length 3 differs, so sameShape takes its own storage and holder keeps {5, 6}. The
    // offset is √(3·16) = √48.
    sameShape = other;
    EXPECT_EQ(elementsOf(sameShape.value()), (D{4, 4, 4}));
    EXPECT_EQ(elementsOf(holder.value()), (D{5, 6}));
    EXPECT_DOUBLE_EQ(sameShape.offset(), std::sqrt(48.0));
}

} // namespace
