// mat_stream_test.cpp - text output and input of the matrix classes: the
// format, round trips of every class, and malformed text.
#include <iomanip>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "karvo/math/DoubleGenMat.h"
#include "karvo/math/DoubleLowerTriMat.h"
#include "karvo/math/DoubleSymMat.h"
#include "karvo/math/DoubleUpperTriMat.h"
#include "karvo/math/IntGenMat.h"
#include "mat_test_util.h"

namespace {

using mat_test::randomMatrix;
using mat_test::rowsOf;
using mat_test::terminated;

template <class M>
std::string printed(const M& a) {
    std::ostringstream out;
    out << a;
    return out.str();
}

template <class M>
M scanned(const std::string& text, M start = M()) {
    std::istringstream in(text);
    in >> start;
    return start;
}

TEST(MatPrintTest, Format) {
    const DoubleGenMat a(DoubleVec(6, 1.0, 1.0), 2, 3);
    EXPECT_EQ(printed(a), "2x3 [\n1 3 5 \n2 4 6 \n]");
    EXPECT_EQ(printed(DoubleGenMat()), "0x0 [\n]");
    EXPECT_EQ(printed(IntGenMat(1, 2, -3)), "1x2 [\n-3 -3 \n]");

    // The field width applies to every element, not to the header.
    std::ostringstream wide;
    wide << std::setw(3) << a;
    EXPECT_EQ(wide.str(), "2x3 [\n  1   3   5 \n  2   4   6 \n]");
    EXPECT_EQ(wide.width(), 0); // consumed, as by any formatted output

    const DoubleVec v(3, 1.0, 1.0);
    EXPECT_EQ(printed(DoubleLowerTriMat(v, 2, 2)), "DoubleLowerTriMat, 2x2 [\n1 0 \n2 3 \n]");
    EXPECT_EQ(printed(DoubleUpperTriMat(v, 2, 2)), "DoubleUpperTriMat, 2x2 [\n1 2 \n0 3 \n]");
    EXPECT_EQ(printed(DoubleSymMat(v, 2, 2)), "DoubleSymMat, 2x2 [\n1 2 \n2 3 \n]");

    // The exported class names.
    EXPECT_STREQ(DoubleGenMat::className, "DoubleGenMat");
    EXPECT_STREQ(IntGenMat::className, "IntGenMat");
    EXPECT_STREQ(DoubleLowerTriMat::className, "DoubleLowerTriMat");
    EXPECT_STREQ(DoubleUpperTriMat::className, "DoubleUpperTriMat");
    EXPECT_STREQ(DoubleSymMat::className, "DoubleSymMat");
}

template <class M>
void expectRoundTrip(const M& original, const M& start) {
    std::ostringstream out;
    out << std::setprecision(17) << original;
    std::istringstream in(out.str());
    M read = start;
    in >> read;
    EXPECT_FALSE(in.fail()) << out.str();
    EXPECT_EQ(read, original) << out.str();
}

TEST(MatScanTest, RoundTripOfEveryClass) {
    const unsigned seed = 99u;
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    const DoubleGenMat g = randomMatrix(3, 4, rng);
    expectRoundTrip(g, DoubleGenMat());
    expectRoundTrip(g, DoubleGenMat(5, 2, 1.0));
    expectRoundTrip(DoubleGenMat(), DoubleGenMat(2, 2, 1.0));
    expectRoundTrip(toInt(g * 100.0), IntGenMat(1, 1, 7));
    const DoubleGenMat square = randomMatrix(4, 4, rng);
    expectRoundTrip(toLowerTriMat(square), DoubleLowerTriMat());
    expectRoundTrip(toUpperTriMat(square), DoubleUpperTriMat(DoubleVec(6, 5.0), 3, 3));
    expectRoundTrip(toSymMat(square), DoubleSymMat(2, 2, 1.0));
}

TEST(MatScanTest, ReadsIntoTheExistingStorage) {
    // The same shape writes through shared storage.
    DoubleGenMat a(2, 2, 0.0);
    DoubleGenMat view(a);
    std::istringstream in("2x2 [ 1 2 3 4 ]");
    in >> a;
    EXPECT_EQ(view, rowsOf(2, 2, {1, 2, 3, 4}));

    // Separators: a space or any one character between the counts.
    EXPECT_EQ(scanned<DoubleGenMat>("1 2 [ 5 6 ]"), rowsOf(1, 2, {5, 6}));
    EXPECT_EQ(scanned<DoubleGenMat>("noise 1*2 [5 6]"), rowsOf(1, 2, {5, 6}));
    // Zeros outside a triangle are accepted; a symmetric matrix keeps the
    // value read last of each pair.
    EXPECT_EQ(DoubleGenMat(scanned<DoubleLowerTriMat>("2x2 [ 1 0 2 3 ]")),
              rowsOf(2, 2, {1, 0, 2, 3}));
    EXPECT_EQ(DoubleGenMat(scanned<DoubleSymMat>("2x2 [ 1 5 7 3 ]")), rowsOf(2, 2, {1, 7, 7, 3}));
}

TEST(MatScanTest, EmptyShapesOfAnySizeAreReadWithoutWalkingThem) {
    // No elements, however many rows or columns: reading costs nothing per
    // row (these took seconds when every row was walked).
    const struct {
        const char* text;
        unsigned rows, cols;
    } cases[] = {{"4000000000x0 [ ]", 4000000000u, 0u}, {"0x4000000000 [ ]", 0u, 4000000000u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        DoubleGenMat a(1, 1, 5.0);
        in >> a;
        EXPECT_FALSE(in.fail());
        EXPECT_EQ(a.rows(), c.rows);
        EXPECT_EQ(a.cols(), c.cols);
    }
    std::istringstream in("666666668x0 [ ]");
    IntGenMat b;
    in >> b;
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(b.rows(), 666666668u);
    EXPECT_EQ(b.cols(), 0u);
}

// Text that fails to read leaves the matrix as it was.
TEST(MatScanTest, MalformedTextLeavesTheMatrixUnchanged) {
    const char* const cases[] = {
        "",                    // nothing
        "DoubleGenMat",        // a class name alone
        "DoubleLowerTriMat, ", // the packed header without counts
        "2x2",                 // no values
        "2x2 [ 1 2 3 4",       // no closing bracket
        "2x2 [ 1 2 x 4 ]",     // a letter among the values
        "2x2 1 2 3 4",         // bare values end with a failed read
        "2x-2 [ ]",            // a negative count
        "2x [ 1 2 ]",          // a missing count
        "99999999999x1 [ 1 ]", // a count beyond the range
    };
    const DoubleGenMat before = rowsOf(1, 2, {7, 8});
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        DoubleGenMat a = before.copy();
        std::istringstream in(text);
        in >> a;
        EXPECT_TRUE(in.fail());
        EXPECT_EQ(a, before);

        DoubleLowerTriMat lower(DoubleVec(3, 1.0), 2, 2);
        std::istringstream again(text);
        again >> lower;
        EXPECT_EQ(lower, DoubleLowerTriMat(DoubleVec(3, 1.0), 2, 2));
    }
}

TEST(MatScanDeathTest, WrongCountsAndElementsOutsideATriangleEnd) {
    EXPECT_DEATH(scanned<DoubleGenMat>("2x2 [ 1 2 3 ]"),
                 terminated("wrong number of elements (3) for DoubleGenMat (2x2)"));
    // The count is compared in full: 65536 x 65536 does not wrap to 0.
    EXPECT_DEATH(scanned<IntGenMat>("65536x65536 [ ]"),
                 terminated("wrong number of elements (0) for IntGenMat (65536x65536)"));
    EXPECT_DEATH(scanned<DoubleLowerTriMat>("DoubleLowerTriMat, 2x2 [\n1 4 \n2 3 \n]"),
                 terminated("Can't change element (0,1) of DoubleLowerTriMat"));
    EXPECT_DEATH(scanned<DoubleUpperTriMat>("2x2 [ 1 2 3 4 ]"),
                 terminated("Can't change element (1,0) of DoubleUpperTriMat"));
    EXPECT_DEATH(scanned<DoubleSymMat>("2x3 [ 1 2 3 4 5 6 ]"), terminated("2x3 matrix not square"));
}

} // namespace
