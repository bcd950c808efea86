// vec_pick_test.cpp - index picks of the three vector classes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "karvo/math/DoubleVecPick.h"
#include "karvo/math/IntVecPick.h"
#include "karvo/math/SCharVecPick.h"
#include "regex_literal.h"

namespace {

// Builds an index vector from a braced list by handing the std::vector's data pointer and element
// count to the IntVec constructor, so tests can write picks such as idx({4, 0, 4}).
IntVec idx(std::vector<int> values) {
    return IntVec(values.data(), unsigned(values.size()));
}

// Reads through operator() element by element, so the comparison sees logical order whatever the
// vector's stride.
std::vector<double> values(const DoubleVec& v) {
    std::vector<double> out;
    for (unsigned i = 0; i < v.length(); ++i)
        out.push_back(v(int(i)));
    return out;
}

TEST(VecPickTest, PickReadsAndWritesThroughTheVector) {
    // v holds 0 1 2 3 4; the pick {4, 0, 4} names index 4 twice, so p(0) reads 4 and a write
    // through p(1) lands on v(0).
    DoubleVec v(5, 0.0, 1.0);
    DoubleVecPick p = v.vecPick(idx({4, 0, 4}));
    EXPECT_EQ(p.length(), 3u);
    EXPECT_EQ(p(0), 4.0);
    p(1) = 10.0;
    EXPECT_EQ(v(0), 10.0);

    DoubleVecPick shared(p); // shares vector and indices
    // A scalar assignment writes every picked index; index 4 is written twice, and v(0), which
    // held 10, becomes 7.
    shared = 7.0;
    EXPECT_EQ(values(v), (std::vector<double>{7, 1, 2, 3, 7}));

    const DoubleVec picked(p); // a contiguous copy
    EXPECT_EQ(values(picked), (std::vector<double>{7, 7, 7}));
    EXPECT_EQ(picked.stride(), 1);
}

TEST(VecPickTest, AssignmentsCopyInPickOrder) {
    DoubleVec v(4, 0.0);
    DoubleVecPick p = v.vecPick(idx({3, 1}));
    // The source is 1 2; pick order sends its first element to v(3) and its second to v(1), giving
    // 0 2 0 1.
    p = DoubleVec(2, 1.0, 1.0);
    EXPECT_EQ(values(v), (std::vector<double>{0, 2, 0, 1}));

    DoubleVec w(3, 5.0, 1.0); // 5 6 7
    // w.vecPick({2, 0}) reads 7 then 5, which go to v(3) then v(1).
    p = w.vecPick(idx({2, 0}));
    EXPECT_EQ(values(v), (std::vector<double>{0, 5, 0, 7}));

    DoubleVec target(2, 0.0);
    // A pick assigned to a plain vector is copied in pick order, v(3)=7 then v(1)=5; both sides
    // have length 2.
    target = v.vecPick(idx({3, 1}));
    EXPECT_EQ(values(target), (std::vector<double>{7, 5}));
}

TEST(VecPickTest, SourceSharingThePickedStorageIsReadAsItWasBefore) {
    DoubleVec v(4, 0.0, 1.0); // 0 1 2 3
    DoubleVecPick shifted = v.vecPick(idx({1, 2, 3}));
    // Element by element this would smear v(0) into every picked element.
    shifted = v.vecPick(idx({0, 1, 2}));
    // The result matches copying the values v held before the assignment: the old 0 1 2 land on
    // indices 1 2 3.
    EXPECT_EQ(values(v), (std::vector<double>{0, 0, 1, 2}));

    DoubleVec u(4, 0.0, 1.0);
    DoubleVecPick back = u.vecPick(idx({1, 2, 3}));
    // The same overlap with a slice as the source: u.slice(0, 3, 1) covers indices 0 to 2 while
    // the pick covers 1 to 3.
    back = u.slice(0, 3, 1);
    EXPECT_EQ(values(u), (std::vector<double>{0, 0, 1, 2}));

    DoubleVec t(4, 0.0, 1.0);
    DoubleVec head = t.slice(0, 3, 1);
    // Here the slice is the destination; the old values 1 2 3 land in t(0..2), and t(3) keeps 3.
    head = t.vecPick(idx({1, 2, 3}));
    EXPECT_EQ(values(t), (std::vector<double>{1, 2, 3, 3}));
}

TEST(VecPickTest, IntegerPicksBehaveAlike) {
    IntVec i(4, 0, 1);
    IntVecPick ip = i.vecPick(idx({0, 3}));
    ip = IntVec(2, 9);
    EXPECT_EQ(i(3), 9);
    EXPECT_EQ(IntVec(ip)(0), 9);

    SCharVec c(3, static_cast<signed char>(1));
    SCharVecPick cp = c.vecPick(idx({2}));
    cp = static_cast<signed char>(-5);
    EXPECT_EQ(c(2), -5);
    cp = SCharVec(1, static_cast<signed char>(4));
    EXPECT_EQ(c(2), 4);
}

// Exposes the protected checks.
class DoublePickProbe : public DoubleVecPick {
  public:
    // Copying the pick keeps its vector and indices, so the protected checks run on the test's own
    // picks.
    explicit DoublePickProbe(const DoubleVecPick& p) : DoubleVecPick(p) {}
    using DoubleVecPick::assertElements;
    using DoubleVecPick::lengthCheck;
};

TEST(VecPickDeathTest, ChecksNameThePick) {
    DoubleVec v(3, 0.0);
    DoublePickProbe good(v.vecPick(idx({0, 2})));
    good.assertElements();
    // Index 3 is past the end of the 3-element vector, whose valid range the message gives as
    // [0->2].
    DoublePickProbe bad(v.vecPick(idx({0, 3})));
    EXPECT_DEATH(bad.assertElements(),
                 karvo_test::regexLiteral("** [INDEX: DoubleVecPick]: Index (3) out of range "
                                          "[0->2].\n** Processing terminated.\n"));
    EXPECT_DEATH(good.lengthCheck(3),
                 karvo_test::regexLiteral("** [VNMATCH: DoubleVecPick]: Vector lengths do not "
                                          "match (2 vs 3).\n** Processing terminated.\n"));
    DoubleVecPick p = v.vecPick(idx({1}));
    // A 2-element source for a 1-element pick fails the length check, and so does a 1-element pick
    // copied into a 2-element vector.
    EXPECT_DEATH(p = DoubleVec(2, 0.0), "VNMATCH: DoubleVecPick.*\\(1 vs 2\\)");
    DoubleVec target(2, 0.0);
    EXPECT_DEATH(target = p, "VNMATCH: DoubleVecPick.*\\(1 vs 2\\)");
    IntVec i(2, 0);
    IntVecPick ip = i.vecPick(idx({0}));
    EXPECT_DEATH(ip = IntVec(3, 0), "VNMATCH: IntVecPick");
}

} // namespace
