// vec_block_test.cpp - storage blocks: reference counting, the record cache
// and out-of-memory reports.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "karvo/math/DoubleVec.h"
#include "karvo/math/RWBlock.h"
#include "regex_literal.h"

namespace {

TEST(RWBlockTest, CountsReferencesAndHoldsNoDataForZeroElements) {
    RWBlock* empty = new RWBlock(0, sizeof(double));
    EXPECT_EQ(empty->data(), nullptr);
    EXPECT_EQ(empty->references(), 1u);
    empty->addReference();
    EXPECT_EQ(empty->references(), 2u);
    empty->removeReference();
    EXPECT_EQ(empty->references(), 1u);
    empty->removeReference();

    RWBlock* full = new RWBlock(3, sizeof(int));
    ASSERT_NE(full->data(), nullptr);
    static_cast<int*>(full->data())[2] = 5; // all three elements are there
    full->removeReference();
}

TEST(RWBlockTest, FreedRecordIsReusedFirst) {
    RWBlock* a = new RWBlock(1, 8);
    RWBlock* b = new RWBlock(1, 8);
    void* const addressA = a;
    void* const addressB = b;
    a->removeReference();
    b->removeReference();
    // Last in, first out.
    RWBlock* c = new RWBlock(1, 8);
    RWBlock* d = new RWBlock(1, 8);
    EXPECT_EQ(static_cast<void*>(c), addressB);
    EXPECT_EQ(static_cast<void*>(d), addressA);
    c->removeReference();
    d->removeReference();
}

TEST(RWBlockTest, SaturatedCountNeverFreesSharedStorage) {
    // Kept reachable for the rest of the process: a saturated block is never
    // freed by design.
    static DoubleVec* original = new DoubleVec(2, 1.5);
    {
        std::vector<DoubleVec> sharers(70000, *original);
        sharers[69999](1) = 2.5;
    }
    // Without saturation the count would have wrapped and the block gone.
    EXPECT_EQ((*original)(0), 1.5);
    EXPECT_EQ((*original)(1), 2.5);
    DoubleVec again(*original);
    again(0) = 3.0;
    EXPECT_EQ((*original)(0), 3.0);
}

TEST(RWBlockDeathTest, ByteCountBeyondTheAddressSpaceReportsNoMemory) {
    // n * elementSize does not fit in size_t: never a short allocation.
    EXPECT_DEATH(new RWBlock(2, static_cast<std::size_t>(-1)),
                 karvo_test::regexLiteral("** [NOMEM: RWBlock]: Out of memory.\n"
                                          "** Processing terminated.\n"));
}

} // namespace
