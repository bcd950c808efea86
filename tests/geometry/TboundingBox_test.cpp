// TboundingBox_test.cpp - growing boxes from tuples, ownership of the corners,
// sub-boxes, sizes, containment and ray intersection.
#include <cmath>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "geom_test_support.h"

namespace {

// The empty box holds +largest in its min corner and -largest in its max corner, so the first
// tuple merged replaces both.
constexpr double kLargest = std::numeric_limits<double>::max();

// Copies the values into a new vector of the same length.
DoubleVec vec(const std::vector<double>& v) {
    return DoubleVec(v.data(), unsigned(v.size()));
}
DoubleVec vec(std::initializer_list<double> l) {
    return vec(std::vector<double>(l));
}

std::vector<double> values(const DoubleVec& v) {
    std::vector<double> r;
    for (unsigned i = 0; i < v.length(); ++i)
        r.push_back(v(int(i)));
    return r;
}

// A list of tuples of size s from the values, one tuple after another.
TtupleVector tuples(int s, std::vector<double> v) {
    // The tuple count is truncated: four values with s = 3 give one tuple, and the fourth value is
    // not read.
    return TtupleVector(s, int(v.size()) / s, v.data());
}

TboundingBox box(std::initializer_list<double> lo, std::initializer_list<double> hi) {
    return TboundingBox(vec(lo), vec(hi));
}

::testing::AssertionResult corners(const TboundingBox& b, std::vector<double> lo,
                                   std::vector<double> hi) {
    // The corners are compared exactly; on failure, the message lists both corners found and both
    // expected.
    if (values(b.minCorner()) == lo && values(b.maxCorner()) == hi)
        return ::testing::AssertionSuccess();
    auto text = [](const std::vector<double>& v) {
        std::string s = "(";
        for (double x : v)
            s += std::to_string(x) + " ";
        return s + ")";
    };
    return ::testing::AssertionFailure()
           << "corners " << text(values(b.minCorner())) << "-" << text(values(b.maxCorner()))
           << ", expected " << text(lo) << "-" << text(hi);
}

// Empty here means every coordinate holds the sentinels of the empty box; a box of dimension 0
// therefore counts as empty.
bool isEmptyBox(const TboundingBox& b) {
    for (int k = 0; k < b.boxDim(); ++k)
        if (b.minCorner()(k) != kLargest || b.maxCorner()(k) != -kLargest)
            return false;
    return true;
}

TEST(TboundingBoxTest, MergeAndSet) {
    struct Case {
        const char* name;
        int dim;
        int s;
        std::vector<double> data;
        int rational;
        int result;
        std::vector<double> lo, hi; // after merging into the box (-1, -1, ...)-(0, 0, ...)
    };
    // Traced: "rational" divides (2, 4, 2) and (1, 1, 1) by their weights into (1, 2) and (1, 1).
    // "weight -2" gives (-1.5, 2). "rational longer" takes the weight from component dim (2, not
    // 100), so 4 / 2 = 2. Weights at 0 or very near 0 or 1 leave the coordinates raw. Tuples
    // shorter than dim, or than dim + 1 when rational, make merge return 0.
    const Case cases[] = {
        {"plain", 2, 2, {1, 5, 3, -2, 2, 0}, 0, 1, {-1, -2}, {3, 5}},
        {"inside", 2, 2, {-0.5, -0.5}, 0, 1, {-1, -1}, {0, 0}},
        {"longer tuples", 2, 3, {1, 5, -100, 3, -2, 100}, 0, 1, {-1, -2}, {3, 5}},
        {"rational", 2, 3, {2, 4, 2, 1, 1, 1}, 1, 1, {-1, -1}, {1, 2}},
        {"weight 0 raw", 2, 3, {3, -4, 0}, 1, 1, {-1, -4}, {3, 0}},
        {"weight tiny raw", 2, 3, {3, -4, 1e-10}, 1, 1, {-1, -4}, {3, 0}},
        {"weight near 1 raw", 2, 3, {3, -4, 1 + 1e-10}, 1, 1, {-1, -4}, {3, 0}},
        {"weight -2", 2, 3, {3, -4, -2}, 1, 1, {-1.5, -1}, {0, 2}},
        {"rational longer", 1, 3, {4, 2, 100}, 1, 1, {-1}, {2}},
        {"short", 3, 2, {1, 5, 3, -2}, 0, 0, {-1, -1, -1}, {0, 0, 0}},
        {"short for weight", 2, 2, {1, 5}, 1, 0, {-1, -1}, {0, 0}},
        {"no tuples", 2, 2, {}, 0, 1, {-1, -1}, {0, 0}},
        {"no rational tuples", 2, 3, {}, 1, 1, {-1, -1}, {0, 0}},
        {"short, no tuples", 3, 2, {}, 0, 0, {-1, -1, -1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TtupleVector points = tuples(c.s, c.data);
        TboundingBox merged(vec(std::vector<double>(size_t(c.dim), -1.0)),
                            vec(std::vector<double>(size_t(c.dim), 0.0)));
        // merge returns 1 when the tuples are long enough, even when there are none, and 0
        // otherwise. On 0 the box is unchanged.
        EXPECT_EQ(merged.merge(points, c.rational), c.result);
        EXPECT_TRUE(corners(merged, c.lo, c.hi));

        // set starts from the empty box; a failed or empty set leaves it empty.
        TboundingBox fresh(c.dim);
        EXPECT_EQ(fresh.set(points, c.rational), c.result);
        // set empties the box first, so a failed set, or one with no tuples, leaves the sentinels
        // rather than the zero corners of the constructor.
        EXPECT_EQ(isEmptyBox(fresh), c.result == 0 || c.data.empty());

        // A grid of the same tuples gives the same box.
        if (!c.data.empty()) {
            DoubleVec data = points.data();
            // The same data read as a one-row grid of tuples must give identical corners and the
            // same result.
            const TtupleMatrix grid(c.s, 1, points.points(), data);
            TboundingBox fromGrid(c.dim);
            EXPECT_EQ(fromGrid.set(grid, c.rational), c.result);
            EXPECT_EQ(values(fromGrid.minCorner()), values(fresh.minCorner()));
            EXPECT_EQ(values(fromGrid.maxCorner()), values(fresh.maxCorner()));
        }
    }
}

TEST(TboundingBoxTest, MergeReadsStridedAndGriddedTuples) {
    // Every other value of 0..23 as 3-tuples: (0, 2, 4), (6, 8, 10), ...
    const DoubleVec all(24, 0.0, 1.0);
    DoubleVec strided = all.slice(0, 12, 2);
    const TtupleVector points(3, strided);
    const TboundingBox b(points, 0);
    EXPECT_TRUE(corners(b, {0, 2, 4}, {18, 20, 22}));

    // A 2 x 3 grid of 2-tuples, column by column.
    DoubleVec grid(12, 0.0, 1.0);
    grid(5) = -7;
    // Six 2-tuples: (0, 1), (2, 3), (4, -7), (6, 7), (8, 9), (10, 11), so the corners are (0, -7)
    // and (10, 11).
    const TtupleMatrix m(2, 2, 3, grid);
    const TboundingBox g(m, 0);
    EXPECT_TRUE(corners(g, {0, -7}, {10, 11}));
    const TboundingBox r(m, 1);
    // Read as rational, 2-tuples give a box of dimension s - 1 = 1; read plain, 3-tuples give
    // dimension 3, as in the plain box below.
    EXPECT_EQ(r.boxDim(), 1);
}

TEST(TboundingBoxTest, ConstructorsOwnTheirCorners) {
    EXPECT_EQ(TboundingBox().boxDim(), 0);
    // Unlike set, the dimension constructor fills both corners with zeros and not the empty
    // sentinels; a negative dimension yields 0.
    EXPECT_TRUE(corners(TboundingBox(3), {0, 0, 0}, {0, 0, 0}));
    EXPECT_EQ(TboundingBox(-5).boxDim(), 0);

    const TboundingBox rational(tuples(3, {2, 4, 2, 1, 1, 1}), 1);
    EXPECT_TRUE(corners(rational, {1, 1}, {1, 2}));
    const TboundingBox plain(tuples(3, {2, 4, 2, 1, 1, 1}), 0);
    EXPECT_TRUE(corners(plain, {1, 1, 1}, {2, 4, 2}));

    // Taken as given, the first n values of each, and not sorted.
    DoubleVec a = vec({5, -1, 7}), bb = vec({1, 2});
    // With lengths 3 and 2 the box has dimension 2, and min is not forced below max.
    const TboundingBox given(a, bb);
    EXPECT_TRUE(corners(given, {5, -1}, {1, 2}));
    a(0) = 100;
    bb(1) = 100;
    EXPECT_TRUE(corners(given, {5, -1}, {1, 2})) << "no view of the caller's vectors";

    // A strided view as a corner.
    const DoubleVec ramp(6, 0.0, 1.0);
    // The ramp 0 to 5 sliced with step 2 from 0 and from 1 gives (0, 2, 4) and (1, 3, 5).
    EXPECT_TRUE(
        corners(TboundingBox(ramp.slice(0, 3, 2), ramp.slice(1, 3, 2)), {0, 2, 4}, {1, 3, 5}));

    TboundingBox source = box({0, 0}, {1, 1});
    const TboundingBox copy(source);
    source.set(tuples(2, {5, 5, 6, 6}), 0);
    EXPECT_TRUE(corners(copy, {0, 0}, {1, 1})) << "no view of the source's corners";
    EXPECT_TRUE(corners(source, {5, 5}, {6, 6}));
}

TEST(TboundingBoxTest, AssignmentKeepsTheDimension) {
    TboundingBox target = box({0, 0}, {1, 1});
    // Assigning a box of another dimension leaves the target unchanged: it stays 2-D with its old
    // corners.
    target = box({1, 2, 3}, {4, 5, 6});
    EXPECT_TRUE(corners(target, {0, 0}, {1, 1}));
    TboundingBox source = box({-1, -2}, {3, 4});
    target = source;
    EXPECT_TRUE(corners(target, {-1, -2}, {3, 4}));
    source.set(tuples(2, {9, 9}), 0);
    EXPECT_TRUE(corners(target, {-1, -2}, {3, 4})) << "values copied, storage kept";
    target = target;
    EXPECT_TRUE(corners(target, {-1, -2}, {3, 4}));
}

TEST(TboundingBoxTest, CutBuildsBothCornersFirst) {
    const TboundingBox b = box({0, 0}, {2, 4});
    TboundingBox out(2);
    // Each corner is lo + f * (hi - lo): (0.5, 0.5) gives (1, 2) and (1, 1) gives (2, 4). In the
    // next case (1.5, 0) gives (3, 0) and (-0.5, 0.25) gives (-1, 1).
    EXPECT_EQ(b.cut(vec({0.5, 0.5}), vec({1, 1}), out), 1);
    EXPECT_TRUE(corners(out, {1, 2}, {2, 4}));
    // Unordered fractions outside [0, 1] are taken as they come.
    EXPECT_EQ(b.cut(vec({1.5, 0}), vec({-0.5, 0.25}), out), 1);
    EXPECT_TRUE(corners(out, {3, 0}, {-1, 1}));

    // Into itself, with its own corners as fractions.
    TboundingBox self = box({1, 1}, {3, 5});
    // With fractions (3, 5), 1 + 3 * 2 = 7 and 1 + 5 * 4 = 21. Both corners are computed before
    // any is stored, so the fractions, which are the box's own max corner, are read before they
    // are overwritten.
    EXPECT_EQ(self.cut(self.maxCorner(), self.maxCorner(), self), 1);
    EXPECT_TRUE(corners(self, {7, 21}, {7, 21}));

    TboundingBox other(3);
    // A dimension mismatch in the output box or either fraction vector returns 0 and leaves the
    // output as it was.
    EXPECT_EQ(b.cut(vec({0, 0}), vec({1, 1}), other), 0);
    EXPECT_TRUE(corners(other, {0, 0, 0}, {0, 0, 0}));
    EXPECT_EQ(b.cut(vec({0, 0, 0}), vec({1, 1}), out), 0);
    EXPECT_EQ(b.cut(vec({0, 0}), vec({1}), out), 0);
    EXPECT_TRUE(corners(out, {3, 0}, {-1, 1}));
}

TEST(TboundingBoxTest, SizesAndCenter) {
    const TboundingBox b = box({0, 0, 1}, {1, 2, 3});
    // The extents are (1, 2, 2): size2 = 1 + 4 + 4 = 9, size is its square root 3, and maxSize is
    // the largest extent, 2.
    EXPECT_EQ(b.size2(), 9.0);
    EXPECT_EQ(b.size(), 3.0);
    EXPECT_EQ(b.maxSize(), 2.0);
    EXPECT_EQ(values(b.center()), (std::vector<double>{0.5, 1, 2}));

    const TboundingBox none;
    EXPECT_EQ(none.size2(), 0.0);
    EXPECT_EQ(none.maxSize(), 0.0);
    EXPECT_EQ(none.center().length(), 0u);

    TboundingBox empty(2);
    empty.set(TtupleVector(2, 0, 0.0), 0);
    // In an empty box each extent -largest - largest overflows to -infinity, whose square is
    // +infinity.
    EXPECT_EQ(empty.size2(), std::numeric_limits<double>::infinity());
}

TEST(TboundingBoxTest, StreamsAreInert) {
    // printOn and printRaw write nothing, and readRaw returns 0 without consuming the stream or
    // changing the box.
    TboundingBox b = box({1, 2}, {3, 4});
    std::ostringstream out;
    b.printOn(out);
    b.printRaw(out);
    EXPECT_EQ(out.str(), "");
    std::istringstream in("5 6 7 8");
    EXPECT_EQ(b.readRaw(in), 0);
    EXPECT_EQ(in.tellg(), 0) << "nothing read";
    EXPECT_TRUE(corners(b, {1, 2}, {3, 4}));
}

TEST(TboundingBoxTest, IsInsideWithAbsoluteSlack) {
    const TboundingBox b = box({0, 0, 0}, {1, 1, 1});
    struct Case {
        DoubleVec p;
        int inside;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The slack is absolute: 0.5e-6 outside still counts, 2e-6 does not. A NaN coordinate or a
    // vector of the wrong length gives 0.
    const Case cases[] = {
        {vec({0.5, 0.5, 0.5}), 1},   {vec({-0.5e-6, 0.5, 0.5}), 1},  {vec({0.5, 1 + 0.5e-6, 1}), 1},
        {vec({-2e-6, 0.5, 0.5}), 0}, {vec({0.5, 0.5, 1 + 2e-6}), 0}, {vec({0.5, nan, 0.5}), 0},
        {vec({0.5, 0.5}), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(b.isInside(c.p), c.inside) << ::testing::PrintToString(values(c.p));
}

TEST(TboundingBoxTest, IntersectRays) {
    const TboundingBox unit = box({0, 0, 0}, {1, 1, 1});
    const TboundingBox flat = box({0, 0}, {1, 1});
    struct Case {
        const char* name;
        const TboundingBox& b;
        DoubleVec origin, dir;
        double maxT;
        int hit;
    };
    // A maxT of -1 sets no limit, while 0 is a real bound. maxT is measured in units of dir, so
    // dir (4, 0, 0) reaches the face at t = 0.25 < 0.5. A hit at exactly maxT misses. An origin
    // inside, or within the slack, hits whatever dir is, even zero, and a length mismatch gives 0.
    const Case cases[] = {
        {"face, unbounded", unit, vec({-1, 0.5, 0.5}), vec({1, 0, 0}), -1, 1},
        {"face within maxT", unit, vec({-1, 0.5, 0.5}), vec({1, 0, 0}), 5, 1},
        {"face beyond maxT", unit, vec({-1, 0.5, 0.5}), vec({1, 0, 0}), 0.5, 0},
        {"face at maxT", unit, vec({-1, 0.5, 0.5}), vec({1, 0, 0}), 1, 0},
        {"maxT 0 bounds", unit, vec({-1, 0.5, 0.5}), vec({1, 0, 0}), 0, 0},
        {"behind", unit, vec({-1, 0.5, 0.5}), vec({-1, 0, 0}), -1, 0},
        {"long dir", unit, vec({-1, 0.5, 0.5}), vec({4, 0, 0}), 0.5, 1},
        {"beside", unit, vec({-1, 1.5, 0.5}), vec({1, 0, 0}), -1, 0},
        {"grazing within slack", unit, vec({-1, 1 + 0.5e-6, 0.5}), vec({1, 0, 0}), -1, 1},
        {"y face from above", unit, vec({0.5, 3, 0.5}), vec({0, -1, 0}), -1, 1},
        {"z face diagonal", unit, vec({0.9, 0.9, -1}), vec({-0.2, -0.2, 1}), -1, 1},
        {"diagonal miss", unit, vec({2, 2, -1}), vec({0.1, 0.1, 1}), -1, 0},
        {"dir within slack", unit, vec({-1, 0.5, 0.5}), vec({1e-6, 0, 0}), -1, 0},
        {"inside", unit, vec({0.5, 0.5, 0.5}), vec({0, 0, 0}), 0.1, 1},
        {"inside within slack", unit, vec({1 + 0.5e-6, 0.5, 0.5}), vec({1, 0, 0}), -1, 1},
        {"origin length", unit, vec({-1, 0.5}), vec({1, 0, 0}), -1, 0},
        {"dir length", unit, vec({-1, 0.5, 0.5}), vec({1, 0}), -1, 0},
        {"2-D outside", flat, vec({-1, 0.5}), vec({1, 0}), -1, 0},
        {"2-D inside", flat, vec({0.5, 0.5}), vec({1, 0}), -1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.b.intersect(c.origin, c.dir, c.maxT), c.hit) << c.name;
}

} // namespace
