// The karvo command's transform jobs: composed matrices move points as the
// pivot formula says, decomposition recovers the components, bad arguments
// are refused.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "karvo_test.h"
#include "xform_jobs.h"

namespace {

struct JobRun {
    int rc;
    std::string out;
    std::string err;
};

JobRun runXform(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    std::ostringstream out, err;
    int rc = karvoXform(int(argv.size()), argv.data(), out, err);
    return {rc, out.str(), err.str()};
}

// p M for the row vector (p, 1).
void apply(const double m[4][4], const double p[3], double q[3]) {
    for (int j = 0; j < 3; ++j)
        q[j] = p[0] * m[0][j] + p[1] * m[1][j] + p[2] * m[2][j] + m[3][j];
}

// The rotation about z by a right angle, then the pivot formula
// ((p - sp) S + sp - rp) R + rp + t written out by hand.
void expected(const double p[3], double q[3]) {
    const double sp[3] = {1, 2, 3}, s[3] = {2, 3, 4}, rp[3] = {-1, 0, 5}, t[3] = {10, 20, 30};
    double a[3];
    for (int i = 0; i < 3; ++i)
        a[i] = (p[i] - sp[i]) * s[i] + sp[i] - rp[i];
    // R about z by 90 degrees: (x, y, z) -> (-y, x, z) for row vectors.
    const double r[3] = {-a[1], a[0], a[2]};
    for (int i = 0; i < 3; ++i)
        q[i] = r[i] + rp[i] + t[i];
}

} // namespace

TEST(KarvoXformTest, ComposeFollowsThePivotFormula) {
    JobRun r = runXform({"compose", "--scale",     "2",  "3",  "4",  "--scale-pivot",  "1",  "2",
                         "3",       "--rotate",    "0",  "0",  "90", "--rotate-pivot", "-1", "0",
                         "5",       "--translate", "10", "20", "30"});
    ASSERT_EQ(r.rc, 0) << r.err;
    double m[4][4];
    std::istringstream in(r.out);
    for (auto& row : m)
        for (double& x : row)
            ASSERT_TRUE(in >> x) << r.out;
    const double points[][3] = {{0, 0, 0}, {1, 2, 3}, {-1, 0, 5}, {0.5, -7, 2}};
    for (const auto& p : points) {
        double got[3], want[3];
        apply(m, p, got);
        expected(p, want);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(got[i], want[i], 1e-12) << "point " << p[0] << " " << p[1] << " " << p[2];
    }
    // The same rotation as a quaternion gives the same matrix, up to the
    // rounding of the two routes.
    std::ostringstream h;
    h.precision(17);
    h << std::sqrt(0.5);
    const std::vector<std::string> common = {
        "compose", "--scale",     "2",  "3",  "4",  "--scale-pivot",  "1",  "2",
        "3",       "--translate", "10", "20", "30", "--rotate-pivot", "-1", "0",
        "5"};
    std::vector<std::string> byQuaternion = common, byDegrees = common;
    for (const std::string& x :
         {std::string("--quaternion"), h.str(), std::string("0"), std::string("0"), h.str()})
        byQuaternion.push_back(x);
    for (const char* x : {"--rotate", "0", "0", "90"})
        byDegrees.push_back(x);
    JobRun q = runXform(byQuaternion), d = runXform(byDegrees);
    ASSERT_EQ(q.rc, 0) << q.err;
    std::istringstream qs(q.out), ds(d.out);
    for (double a, b; qs >> a && ds >> b;)
        EXPECT_NEAR(a, b, 1e-12) << q.out << d.out;
}

TEST(KarvoXformTest, DecomposeRecoversTheComponents) {
    JobRun c = runXform({"compose", "--scale", "2", "3", "4", "--rotate", "30", "40", "50",
                         "--translate", "1", "2", "3"});
    ASSERT_EQ(c.rc, 0) << c.err;
    std::vector<std::string> args = {"decompose", "--digits", "10"};
    std::istringstream in(c.out);
    for (std::string x; in >> x;)
        args.push_back(x);
    JobRun d = runXform(args);
    ASSERT_EQ(d.rc, 0) << d.err;
    EXPECT_NE(d.out.find("scale 2 3 4\n"), std::string::npos) << d.out;
    EXPECT_NE(d.out.find("translation 1 2 3\n"), std::string::npos) << d.out;

    // A mirror shows as a negative z factor; a last column other than
    // (0, 0, 0, 1) is noted.
    d = runXform({"decompose", "1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "-1", "0", "0",
                  "0", "0", "1"});
    EXPECT_NE(d.out.find("scale 1 1 -1\n"), std::string::npos) << d.out;
    EXPECT_EQ(d.err, "");
    d = runXform({"decompose", "1", "0", "0", "0", "0", "1", "0", "0", "0", "0", "1", "0", "0", "0",
                  "0", "2"});
    EXPECT_NE(d.err.find("last column is not (0, 0, 0, 1)"), std::string::npos) << d.err;
}

TEST(KarvoXformTest, BadArgumentsAreRefused) {
    const struct {
        std::vector<std::string> args;
        const char* err;
    } cases[] = {
        {{"compose", "--scale", "1", "1"}, "--scale needs 3 numbers"},
        {{"compose", "--translate", "1", "x", "3"}, "--translate takes 3 numbers"},
        {{"compose", "--rotate", "1", "2", "3", "--quaternion", "1", "0", "0", "0"},
         "give one rotation"},
        {{"compose", "--shear", "1", "2", "3"}, "unknown option '--shear'"},
        {{"decompose", "1", "2"}, "give 16 numbers"},
        {{"compose", "--digits", "0"}, "--digits takes a number from 1 to 17"},
        {{"spin"}, "unknown job 'spin'"},
    };
    for (const auto& c : cases) {
        JobRun r = runXform(c.args);
        EXPECT_EQ(r.rc, 2) << c.args[0];
        EXPECT_EQ(r.out, "") << c.args[0];
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    JobRun help = runXform({"--help"});
    EXPECT_EQ(help.rc, 0);
    EXPECT_NE(help.out.find("--rotate-pivot X Y Z"), std::string::npos);
}
