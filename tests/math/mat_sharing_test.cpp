// mat_sharing_test.cpp - which matrix operations share storage and which
// allocate, observed through the reference counts of the storage blocks.
#include <gtest/gtest.h>

#include "karvo/math/DoubleGenMat.h"
#include "karvo/math/DoubleLowerTriMat.h"
#include "karvo/math/DoubleSymMat.h"
#include "karvo/math/DoubleUpperTriMat.h"
#include "karvo/math/IntGenMat.h"
#include "mat_test_util.h"

namespace {

using mat_test::blockOf;
using mat_test::refsOf;

TEST(MatSharingTest, ViewsAndShallowCopiesTakeReferences) {
    DoubleGenMat a(3, 3, 1.0);
    const RWBlock* block = blockOf(a.dataVec());
    // A new matrix holds its block alone, with one reference.
    EXPECT_EQ(refsOf(a), 1u);
    {
        DoubleGenMat shallow(a);
        DoubleVec row = a.row(1), col = a.col(2), diag = a.diagonal(-1), data = a.dataVec();
        DoubleVec checked = a.bcrow(0);
        DoubleGenMat referenced;
        referenced.reference(a);
        DoubleGenMatPick pick = a(IntVec(1, 0), IntVec(1, 0));
        DoubleGenMat plus = +a;
        for (const DoubleVec* v : {&row, &col, &diag, &data, &checked})
            EXPECT_EQ(blockOf(*v), block);
        EXPECT_EQ(blockOf(shallow.dataVec()), block);
        // The nine objects declared in this scope, including the pick and +a, each hold one
        // reference in addition to a's own.
        EXPECT_EQ(refsOf(a), 10u);
        // Copying the data vector shares the block, so this temporary 9 x 1 matrix writes through
        // to a. It is destroyed at the end of the statement.
        DoubleGenMat(DoubleVec(a.dataVec()), 9, 1)(0, 0) = 2.0;
        EXPECT_EQ(a(0, 0), 2.0);
    }
    EXPECT_EQ(refsOf(a), 1u);

    // Copies, arithmetic, products and the general transpose allocate.
    for (const DoubleGenMat& made : {a.copy(), a.deepCopy(), a + a, -a, a * 2.0, product(a, a),
                                     transposeProduct(a, a), transpose(a), kronecker(a, a)}) {
        EXPECT_NE(blockOf(made.dataVec()), block);
        EXPECT_EQ(refsOf(made), 1u);
    }
    EXPECT_EQ(refsOf(a), 1u);
    const DoubleGenMat& constA = a;
    EXPECT_NE(blockOf(constA.row(0)), block); // a const matrix gives copies

    DoubleGenMat detached(a);
    detached.deepenShallowCopy();
    EXPECT_NE(blockOf(detached.dataVec()), block);
    EXPECT_EQ(refsOf(a), 1u);
    // Copy construction of IntGenMat shares its block in the same way.
    IntGenMat i(2, 2, 0);
    IntGenMat j(i);
    EXPECT_EQ(refsOf(i), 2u);
}

TEST(MatSharingTest, LeadingSubmatrixAndTriangularTransposeAllocateNothing) {
    DoubleLowerTriMat lower(DoubleVec(10, 1.0, 1.0), 4, 4);
    const RWBlock* block = blockOf(lower.dataVec());
    // The count is measured rather than assumed, and each of the four objects in the scope adds
    // one to it.
    const unsigned before = refsOf(lower);
    {
        DoubleUpperTriMat upper = transpose(lower);
        DoubleLowerTriMat lead = lower.leadingSubmatrix(2);
        DoubleLowerTriMat shallow(lower);
        DoubleLowerTriMat back = transpose(upper);
        EXPECT_EQ(blockOf(upper.dataVec()), block);
        EXPECT_EQ(blockOf(lead.dataVec()), block);
        EXPECT_EQ(blockOf(back.dataVec()), block);
        EXPECT_EQ(refsOf(lower), before + 4);
    }
    EXPECT_EQ(refsOf(lower), before);

    DoubleSymMat sym(3, 3, 1.0);
    const RWBlock* symBlock = blockOf(sym.dataVec());
    DoubleSymMat same = transpose(sym);
    DoubleSymMat lead = sym.leadingSubmatrix(1);
    EXPECT_EQ(blockOf(same.dataVec()), symBlock);
    EXPECT_EQ(blockOf(lead.dataVec()), symBlock);
    // The transpose and the leading submatrix each add one reference. copy() and the sum allocate
    // new blocks.
    EXPECT_EQ(refsOf(sym), 3u);
    EXPECT_NE(blockOf(sym.copy().dataVec()), symBlock);
    EXPECT_NE(blockOf((sym + sym).dataVec()), symBlock);
}

} // namespace
