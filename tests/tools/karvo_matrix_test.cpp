// The karvo command's matrix jobs: results read back through the library's
// own text format, refusals with their exit codes, and one run of the binary.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "karvo/KarvoBase.h"
#include "karvo_test.h"
#include "matrix_jobs.h"

namespace {

struct JobRun {
    int rc;
    std::string out;
    std::string err;
};

// Writes each operand text into a file of a fresh directory and runs the job
// with the file names in place of the operands that are texts.
class KarvoMatrixTest : public karvo_test::KarvoTest {
  protected:
    std::string file(const std::string& text) {
        if (fDir.empty())
            fDir = karvo_test::makeTempDir();
        std::string path = fDir + "operand" + std::to_string(fCount++);
        std::ofstream(path) << text;
        return path;
    }

    JobRun run(std::vector<std::string> args) {
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(&a[0]);
        std::ostringstream out, err;
        int rc = karvoMatrix(int(argv.size()), argv.data(), out, err);
        return {rc, out.str(), err.str()};
    }

  private:
    std::string fDir;
    int fCount = 0;
};

const char* const kSpd = "3x3 [\n4 1 2\n1 5 3\n2 3 6\n]\n";

DoubleGenMat readMatrix(std::istream& in) {
    DoubleGenMat m;
    in >> m;
    return m;
}

double maxAbs(const DoubleGenMat& m) {
    double worst = 0;
    for (unsigned j = 0; j < m.cols(); ++j)
        for (unsigned i = 0; i < m.rows(); ++i)
            worst = std::fmax(worst, std::fabs(m(int(i), int(j))));
    return worst;
}

} // namespace

TEST_F(KarvoMatrixTest, ResultsReadBackAndRebuildTheirInput) {
    std::string a = file(kSpd);
    std::istringstream spdText(kSpd);
    DoubleGenMat A = readMatrix(spdText);

    // solve: A x reproduces b.
    JobRun r = run({"solve", a, file("[ 1 2 3 ]")});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_NE(r.err.find("reciprocal condition: "), std::string::npos) << r.err;
    DoubleVec x;
    std::istringstream(r.out) >> x;
    DoubleVec ax = product(A, x);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(ax(i), i + 1.0, 1e-14);

    // inv, twice through the text format: the printed digits read back to the
    // same doubles, so inv(inv(A)) is A up to rounding.
    r = run({"inv", a});
    ASSERT_EQ(r.rc, 0) << r.err;
    r = run({"inv", file(r.out)});
    ASSERT_EQ(r.rc, 0) << r.err;
    std::istringstream again(r.out);
    EXPECT_LT(maxAbs(readMatrix(again) - A), 1e-13);

    // chol: R'R is A; with pivoting the permutation follows R.
    r = run({"chol", a});
    ASSERT_EQ(r.rc, 0) << r.err;
    std::istringstream chol(r.out);
    DoubleGenMat R = readMatrix(chol);
    EXPECT_LT(maxAbs(transposeProduct(R, R) - A), 1e-14);
    r = run({"chol", "--pivot", a});
    ASSERT_EQ(r.rc, 0) << r.err;
    std::istringstream pivoted(r.out);
    readMatrix(pivoted);
    IntVec perm;
    pivoted >> perm;
    EXPECT_EQ(perm.length(), 3u);

    // det of the 3 x 3 above is 70.
    r = run({"det", a});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_NEAR(std::stod(r.out), 70.0, 1e-12);
}

TEST_F(KarvoMatrixTest, LeastSquaresQRAndSVDOfATallMatrix) {
    // The line through (1, 6), (2, 5), (3, 7), (4, 10): y = 3.5 + 1.4 t.
    std::string t = file("4x2 [\n1 1\n1 2\n1 3\n1 4\n]\n");
    JobRun r = run({"lstsq", t, file("6 5 7 10")});
    ASSERT_EQ(r.rc, 0) << r.err;
    DoubleVec x;
    std::istringstream(r.out) >> x;
    ASSERT_EQ(x.length(), 2u);
    EXPECT_NEAR(x(0), 3.5, 1e-14);
    EXPECT_NEAR(x(1), 1.4, 1e-14);
    EXPECT_NE(r.err.find("rank: 2\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("residual norm: 2.04939\n"), std::string::npos) << r.err;

    r = run({"qr", t});
    ASSERT_EQ(r.rc, 0) << r.err;
    std::istringstream qr(r.out);
    DoubleGenMat R = readMatrix(qr);
    EXPECT_EQ(R.rows(), 2u);
    EXPECT_EQ(R(1, 0), 0.0);

    r = run({"svd", "--vectors", t});
    ASSERT_EQ(r.rc, 0) << r.err;
    std::istringstream svd(r.out);
    DoubleVec s;
    svd >> s;
    DoubleGenMat U = readMatrix(svd), V = readMatrix(svd);
    EXPECT_EQ(U.rows(), 4u);
    EXPECT_EQ(U.cols(), 2u);
    EXPECT_EQ(V.rows(), 2u);
    EXPECT_GT(s(0), s(1));
}

TEST_F(KarvoMatrixTest, RefusalsNameTheProblemAndPrintNoResult) {
    std::string spd = file(kSpd);
    std::string singular = file("2x2 [ 1 2 2 4 ]");
    const struct {
        std::vector<std::string> args;
        int rc;
        const char* err;
    } cases[] = {
        {{"inv", singular}, 1, "warning: the matrix is singular"},
        {{"solve", singular, file("[ 1 1 ]")}, 1, "warning: the matrix is singular"},
        {{"chol", file("2x2 [ 1 2 2 1 ]")}, 1, "not positive definite (1 positive pivots)"},
        {{"solve", spd, file("[ 1 2 ]")}, 2, "b has 2 elements, the matrix 3 rows"},
        {{"det", file("2x3 [ 1 2 3 4 5 6 ]")}, 2, "the matrix is 2x3, not square"},
        {{"det", file("letters")}, 2, "does not hold a matrix"},
        {{"solve", spd, file("[ 1 x 3 ]")}, 2, "does not hold a vector"},
        {{"inv", file("0x0 [ ]")}, 2, "the matrix is empty"},
        {{"lstsq", spd, file("[ 1 2 3 ]"), "-1"}, 2, "TOL must be a number at least 0"},
        {{"det", spd + "-missing"}, 2, "cannot open"},
        {{"solve", spd}, 2, "usage: karvo matrix solve A b"},
        {{"frobnicate"}, 2, "unknown job 'frobnicate'"},
    };
    for (const auto& c : cases) {
        JobRun r = run(c.args);
        EXPECT_EQ(r.rc, c.rc) << c.args[0] << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.args[0];
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args[0] << ": " << r.err;
    }
    JobRun help = run({"--help"});
    EXPECT_EQ(help.rc, 0);
    EXPECT_NE(help.out.find("lstsq A b [TOL]"), std::string::npos);
    EXPECT_EQ(run({"svd", "--help"}).out, help.out);
}

#ifdef KARVO_TOOL_PATH

// A shape the library refuses ends the binary with its own message and exit
// code 3, not an abnormal termination.
TEST_F(KarvoMatrixTest, BinaryEndsTerminatingErrorsWithExitCodeThree) {
    std::string wrongCount = file("2x2 [ 1 2 3 ]");
    std::string output = file("");
    std::string command = std::string("\"") + KARVO_TOOL_PATH + "\" matrix det \"" + wrongCount +
                          "\" > \"" + output + "\" 2>&1";
#ifdef _WIN32
    command = "\"" + command + "\"";
#endif
    int status = std::system(command.c_str());
#ifndef _WIN32
    status = (status >> 8) & 0xff;
#endif
    EXPECT_EQ(status, 3);
    std::string text = karvo_test::readFile(output);
    EXPECT_NE(text.find("wrong number of elements (3) for DoubleGenMat (2x2)"), std::string::npos)
        << text;
}

#endif
