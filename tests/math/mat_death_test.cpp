// mat_death_test.cpp - the matrix checks that end the process, each printing
// its catalogue message first.
#include <string>

#include <gtest/gtest.h>

#include "karvo/math/DoubleGenMat.h"
#include "karvo/math/DoubleLowerTriMat.h"
#include "karvo/math/DoubleSymMat.h"
#include "karvo/math/DoubleUpperTriMat.h"
#include "karvo/math/IntGenMat.h"
#include "mat_test_util.h"

namespace {

using mat_test::terminated;

TEST(GenMatDeathTest, ShapeAndIndexChecks) {
    DoubleGenMat a(2, 3, 0.0);
    // A 2x3 matrix needs 6 points, so a 5-element vector is rejected.
    EXPECT_DEATH(DoubleGenMat(DoubleVec(5, 0.0), 2, 3),
                 terminated("Wrong number of points (5) for 2x3 DoubleGenMat"));
    // Valid rows are 0..1 here, so row 2, equal to the row count, fails the bounds check, and so
    // does column -1.
    EXPECT_DEATH((void)a.bcval(2, 0), terminated("Element (2x0) not in matrix of size (2x3)"));
    EXPECT_DEATH(a.bcset(0, -1, 1.0), terminated("Element (0x-1) not in matrix of size (2x3)"));
    EXPECT_DEATH(a.bcrow(2), terminated("Row (2) not in matrix with 2 rows"));
    EXPECT_DEATH(a.bccol(-1), terminated("Column (-1) not in matrix with 3 columns"));
    DoubleGenMat s(3, 3, 0.0);
    // The message prints the diagonal with its sign reversed: argument 3 is reported as -3, and
    // argument -3 as 3.
    EXPECT_DEATH(s.bcdiagonal(3),
                 terminated("Diagonal -3 not in DoubleGenMat matrix of size (3x3)"));
    EXPECT_DEATH(s.bcdiagonal(-3),
                 terminated("Diagonal 3 not in DoubleGenMat matrix of size (3x3)"));
    IntGenMat i(1, 1, 0);
    // The same check on an IntGenMat names that class in the message; a 1x1 matrix has only
    // diagonal 0.
    EXPECT_DEATH(i.bcdiagonal(1), terminated("Diagonal -1 not in IntGenMat matrix of size (1x1)"));
}

TEST(GenMatDeathTest, SizeMismatchNamesTheRightShapeFirst) {
    DoubleGenMat a(2, 3, 0.0);
    const DoubleGenMat b(3, 2, 0.0);
    // Assignment shows the source first; the operators their left operand.
    EXPECT_DEATH(a = b, terminated("Matrix sizes don't match (3x2) vs (2x3)"));
    EXPECT_DEATH(a += b, terminated("Matrix sizes don't match (2x3) vs (3x2)"));
    // operator* here is element-wise, so 3x2 times 2x3 fails the size match rather than the
    // inner-dimension check that product() makes.
    EXPECT_DEATH((void)(b * a), terminated("Matrix sizes don't match (3x2) vs (2x3)"));
    IntGenMat i(1, 2, 0);
    EXPECT_DEATH((void)(i - IntGenMat(2, 1, 0)),
                 terminated("Matrix sizes don't match (1x2) vs (2x1)"));
}

TEST(GenMatDeathTest, ProductsCheckTheInnerDimension) {
    const DoubleGenMat a(2, 3, 0.0);
    // a is 2x3, so a vector on the right needs length 3 and one on the left needs length 2. Each
    // call passes the other length.
    EXPECT_DEATH(
        (void)product(a, DoubleVec(2, 0.0)),
        terminated("inner product not possible between DoubleGenMat (2x3) and vector (2)"));
    EXPECT_DEATH((void)product(DoubleVec(3, 0.0), a),
                 terminated("inner product not possible vector(3) and DoubleGenMat (2x3)"));
    // product(a, a) would need a's 3 columns to match its 2 rows. transposeProduct needs b to have
    // a's 2 rows, so the 3x2 operand fails. Both messages write a's shape as (2,3).
    EXPECT_DEATH((void)product(a, a),
                 terminated("inner product not possible DoubleGenMat matrices (2,3) and (2x3)"));
    EXPECT_DEATH((void)transposeProduct(a, DoubleGenMat(3, 2)),
                 terminated("inner product not possible DoubleGenMat matrices (2,3) and (3x2)"));
    EXPECT_DEATH((void)product(IntGenMat(1, 2), IntGenMat(1, 2)),
                 terminated("inner product not possible IntGenMat matrices (1,2) and (1x2)"));
}

TEST(GenMatDeathTest, ConversionsToPackedNeedASquareMatrix) {
    const DoubleGenMat wide(2, 3, 1.0), tall(3, 2, 1.0);
    EXPECT_DEATH((void)toLowerTriMat(wide), terminated("2x3 matrix not square"));
    EXPECT_DEATH((void)toUpperTriMat(tall), terminated("3x2 matrix not square"));
    // Rather than reading rows that do not exist.
    EXPECT_DEATH((void)toSymMat(wide), terminated("2x3 matrix not square"));
    EXPECT_DEATH((void)toSymMat(tall), terminated("3x2 matrix not square"));
}

TEST(GenMatDeathTest, ShapesBeyondTheStorageRangeAreOutOfMemory) {
    // 65536 x 65536 elements do not fit a vector length; the wrapped count
    // would allocate nothing.
    EXPECT_DEATH(DoubleGenMat(65536, 65536), terminated("[NOMEM: DoubleGenMat]: Out of memory"));
    IntGenMat a(1, 1, 0);
    EXPECT_DEATH(a.resize(65536, 65536), terminated("[NOMEM: IntGenMat]: Out of memory"));
    // Packed storage of order n takes n(n+1)/2 elements. Order 92682 needs 4,295,022,903, which is
    // past 2^32, while 92681 needs 4,294,930,221, which fits.
    EXPECT_DEATH(DoubleSymMat(92682, 92682), terminated("[NOMEM: DoubleSymMat]: Out of memory"));
}

// Pick indices are checked starting from the end of each vector, so {5, 3} reports 3 rather than
// 5. Row indices must lie in 0->1 and column indices in 0->2.
TEST(GenMatPickDeathTest, IndicesAreCheckedFromTheLast) {
    DoubleGenMat a(2, 3, 0.0);
    const int rows[] = {2, 0};
    EXPECT_DEATH(a.matPick(IntVec(rows, 2), IntVec(1, 0)),
                 terminated("Matrix pick out of range: index 2 not in 0->1"));
    const int bad[] = {5, 3};
    EXPECT_DEATH(a(IntVec(bad, 2), IntVec(1, 0)),
                 terminated("Matrix pick out of range: index 3 not in 0->1"));
    EXPECT_DEATH(a(IntVec(1, 0), IntVec(1, -1)),
                 terminated("Matrix pick out of range: index -1 not in 0->2"));
    // This is a 2x1 pick of rows 0 and 1 in column 0. Assigning to it, or from it, checks its
    // shape against the 1x1 operand, with the source shape written first.
    DoubleGenMatPick p = a(IntVec(2, 0, 1), IntVec(1, 0));
    EXPECT_DEATH(p = DoubleGenMat(1, 1, 0.0),
                 terminated("Matrix sizes don't match (1x1) vs (2x1)"));
    DoubleGenMat target(1, 1);
    EXPECT_DEATH(target = p, terminated("Matrix sizes don't match (2x1) vs (1x1)"));
}

TEST(PackedMatDeathTest, ChecksOfThePackedClasses) {
    // The packed classes accept only square shapes, both at construction and at resize. A 3x3
    // symmetric matrix takes 6 points, not 4.
    EXPECT_DEATH(DoubleLowerTriMat(2, 3), terminated("2x3 matrix not square"));
    EXPECT_DEATH(DoubleSymMat(DoubleVec(4, 0.0), 3, 3),
                 terminated("Wrong number of points (4) for 3x3 DoubleSymMat"));
    DoubleLowerTriMat lower(3, 3);
    lower.zero();
    // Element (0,2) lies above the diagonal of a lower triangular matrix, a fixed zero that bcset
    // refuses to change. Elements (3,0) and (0,3) are outside the matrix altogether.
    EXPECT_DEATH(lower.bcset(0, 2, 1.0),
                 terminated("Can't change element (0,2) of DoubleLowerTriMat"));
    EXPECT_DEATH((void)lower.bcval(3, 0), terminated("Element (3x0) not in matrix of size (3x3)"));
    EXPECT_DEATH(lower.ref(0, 3), terminated("Element (0x3) not in matrix of size (3x3)"));
    EXPECT_DEATH(lower.resize(2, 1), terminated("2x1 matrix not square"));
    DoubleSymMat sym(3, 3, 0.0);
    EXPECT_DEATH(sym.leadingSubmatrix(4),
                 terminated("cant build order 4 leading submatrix of order 3 matrix"));
    EXPECT_DEATH(sym = DoubleSymMat(2, 2, 0.0),
                 terminated("Matrix sizes don't match (2x2) vs (3x3)"));
    // This upper triangular matrix is 2x2, built from 3 packed points, so a vector of length 3
    // cannot multiply it. A vector of length 1 cannot stand to the left of the 3x3 sym.
    EXPECT_DEATH(
        (void)product(DoubleUpperTriMat(DoubleVec(3, 0.0), 2, 2), DoubleVec(3, 0.0)),
        terminated("inner product not possible between DoubleUpperTriMat (2x2) and vector (3)"));
    EXPECT_DEATH((void)product(DoubleVec(1, 0.0), sym),
                 terminated("inner product not possible vector(1) and DoubleSymMat (3x3)"));
}

TEST(PackedMatDeathTest, WritingThroughAReadOnlyReferenceEnds) {
    DoubleLowerTriMat lower(DoubleVec(3, 1.0), 2, 2);
    // Element (0,1) of a lower triangular matrix yields a read-only reference to the fixed zero,
    // so assigning 5 ends the process. Adding 2.5 to the zero below the diagonal of an upper
    // triangular matrix ends it the same way.
    EXPECT_DEATH(lower(0, 1) = 5.0, terminated("Constant reference was changed from 0 to 5"));
    DoubleUpperTriMat upper(DoubleVec(3, 1.0), 2, 2);
    RODoubleRef zero = upper.bcref(1, 0);
    EXPECT_DEATH(zero += 2.5, terminated("Constant reference was changed from 0 to 2.5"));
    EXPECT_EQ(double(zero), 0.0); // the constant is never written
}

} // namespace
