// fitting_death_test.cpp - the checked accessors of the tuple containers, which
// report one line and end the process, and sizes of the fitting containers
// too large to store.
#include <string>

#include <gtest/gtest.h>

#include "karvo/auto/containers/TsparseMatrix.h"
#include "karvo/auto/containers/TtupleMatrix.h"
#include "karvo/auto/containers/TtupleVector.h"
#include "regex_literal.h"

namespace {

using karvo_test::regexLiteral;

std::string boundsLine(const std::string& reason, int index, const char* file, int line) {
    return "^" + regexLiteral("**** Bounds checking ( " + reason + ", " + std::to_string(index) +
                              " ) in FILE " + file + " LINE " + std::to_string(line) + "\n");
}

TEST(TupleDeathTest, VectorIndexIsChecked) {
    TtupleVector v(3, 2, 1.0);
    const TtupleVector& c = v;
    EXPECT_EQ(v[1].length(), 3u);
    // Index 1 is accepted and index 2 is not, so 2 is the first index past the end. The const
    // accessor reports the same line for -1, and a default-built vector rejects even index 0.
    EXPECT_DEATH(v[2], boundsLine("bad index", 2, "auto/containers/TtupleVector", 36));
    EXPECT_DEATH(c[-1], boundsLine("bad index", -1, "auto/containers/TtupleVector", 36));
    EXPECT_DEATH(TtupleVector()[0], boundsLine("bad index", 0, "auto/containers/TtupleVector", 36));
}

TEST(TupleDeathTest, MatrixRowThenColumnAreChecked) {
    const TtupleMatrix m(2, 2, 3, 0.0);
    // (1, 2) is the last valid row and column of m. The row is checked first, so (-1, 9) reports
    // the bad row and never reaches its bad column.
    m.boundsCheck(1, 2);
    EXPECT_DEATH(m.boundsCheck(2, 0), boundsLine("bad row", 2, "auto/containers/TtupleMatrix", 37));
    EXPECT_DEATH(m.boundsCheck(-1, 9),
                 boundsLine("bad row", -1, "auto/containers/TtupleMatrix", 37));
    EXPECT_DEATH(m.boundsCheck(0, 3),
                 boundsLine("bad column", 3, "auto/containers/TtupleMatrix", 41));
    EXPECT_DEATH(m.boundsCheck(1, -2),
                 boundsLine("bad column", -2, "auto/containers/TtupleMatrix", 41));
}

TEST(FittingDeathTest, SizesBeyondTheIndexRangeAreOutOfMemory) {
    const std::string nomem =
        regexLiteral("** [NOMEM: RWBlock]: Out of memory.\n** Processing terminated.\n");
    // 65536 × 65536 and 4 × 32768 × 32768 are both 2^32. Each must end the process with the two
    // out-of-memory lines instead of building the container.
    EXPECT_DEATH(TtupleVector(1 << 16, 1 << 16, 0.0), nomem);
    EXPECT_DEATH(TtupleMatrix(4, 1 << 15, 1 << 15, 0.0), nomem);
    // Built with a zero second size, this vector can be stored. Only the resize that follows is
    // expected to run out of memory.
    TtupleVector v(1 << 16, 0, 0.0);
    EXPECT_DEATH(v.resize(1 << 16), nomem);
    EXPECT_DEATH(TsparseMatrix(1 << 16, 1 << 16), nomem);
}

} // namespace
