// vec_death_test.cpp - the checks of the vector classes that end the
// process, each printing the catalogue's exact message first.
#include <string>

#include <gtest/gtest.h>

#include "karvo/math/DoubleVec.h"
#include "karvo/math/IntVec.h"
#include "karvo/math/SCharVec.h"
#include "regex_literal.h"

namespace {

using karvo_test::regexLiteral;

// The message is passed without its final period; this adds the period and the terminating line,
// then escapes the whole text through regexLiteral so brackets, parentheses and asterisks match
// literally.
std::string terminated(const std::string& message) {
    return regexLiteral("** " + message + ".\n** Processing terminated.\n");
}

TEST(VecDeathTest, CheckedIndexOutOfRange) {
    DoubleVec v(5, 1.0);
    // The upper bound shown is the length minus one: a length of 5 prints [0->4], and index 7 lies
    // past it.
    EXPECT_DEATH(v[7] = 0.0, terminated("[INDEX: DoubleVec]: Index (7) out of range [0->4]"));
    const IntVec c(2, 1);
    // A negative index on a const vector is reported with its sign, so -1 prints as (-1) against
    // [0->1].
    EXPECT_DEATH((void)c[-1], terminated("[INDEX: IntVec]: Index (-1) out of range [0->1]"));
    EXPECT_DEATH(SCharVec(3, 0).boundsCheck(3),
                 terminated("[INDEX: SCharVec]: Index (3) out of range [0->2]"));
}

TEST(VecDeathTest, LengthMismatchNamesTheLeftLengthFirst) {
    DoubleVec a(3, 1.0);
    const DoubleVec b(2, 1.0);
    // The left operand's length comes first: a has 3 elements and b has 2, so every operation
    // below prints (3 vs 2).
    const std::string message = "[VNMATCH: DoubleVec]: Vector lengths do not match (3 vs 2)";
    EXPECT_DEATH(a = b, terminated(message));
    EXPECT_DEATH(a += b, terminated(message));
    EXPECT_DEATH((void)(a * b), terminated(message));
    EXPECT_DEATH((void)dot(a, b), terminated(message));
    EXPECT_DEATH((void)pow(a, b), terminated(message));
    EXPECT_DEATH((void)atan2(a, b), terminated(message));
    IntVec i(1, 0);
    EXPECT_DEATH(i -= IntVec(4, 0),
                 terminated("[VNMATCH: IntVec]: Vector lengths do not match (1 vs 4)"));
    SCharVec c(2, 0);
    // Assigning an empty vector is also a mismatch (2 vs 0): assignment copies values and never
    // changes the target's length.
    EXPECT_DEATH(c = SCharVec(),
                 terminated("[VNMATCH: SCharVec]: Vector lengths do not match (2 vs 0)"));
}

TEST(VecDeathTest, SliceAndStrideChecks) {
    const DoubleVec v(4, 0.0);
    // Start 3 with stride -1 and length 4 ends at index 0, inside the vector; a zero-length slice
    // passes whatever its start.
    v.sliceCheck(3, 4, -1); // 3 2 1 0: fine
    v.sliceCheck(9, 0, 5);  // empty: fine
    EXPECT_DEATH(v.sliceCheck(1, 3, 2),
                 terminated("[SLICE: DoubleVec]: slice (1, 3, 2) cannot be made from vector (4)"));
    EXPECT_DEATH(v.sliceCheck(-1, 1, 1),
                 terminated("[SLICE: DoubleVec]: slice (-1, 1, 1) cannot be made from vector (4)"));
    // The last index would be 0 + 2 * (3000000000 - 1), far beyond any int, and the check must
    // still fail; only the tag is matched.
    EXPECT_DEATH(v.sliceCheck(0, 3000000000u, 2), "SLICE");
    v.slice(1, 2, 1).strideCheck();
    EXPECT_DEATH(v.slice(0, 2, 2).strideCheck(),
                 terminated("[STRIDE: DoubleVec]: Stride must be 1"));
}

TEST(VecDeathTest, VarianceNeedsTwoPoints) {
    EXPECT_DEATH((void)variance(DoubleVec(1, 2.0)),
                 terminated("[NPOINTS: DoubleVec]: Vector (1) Variance needs minimum of 2"));
}

TEST(VecDeathTest, IntegerExtremeValueOfEmptyVectorTerminates) {
    // The expected output shows maxValue first raising maxIndex's continuing warning and then
    // terminating with its own report.
    EXPECT_DEATH((void)maxValue(IntVec()),
                 regexLiteral("** [ZEROVEC: IntVec]: maxIndex: vector is empty.\n"
                              "** Processing continues.\n"
                              "** [ZEROVEC: IntVec]: maxValue: vector is empty.\n"
                              "** Processing terminated.\n"));
    EXPECT_DEATH((void)minValue(SCharVec()),
                 terminated("[ZEROVEC: SCharVec]: minValue: vector is empty"));
}

} // namespace
