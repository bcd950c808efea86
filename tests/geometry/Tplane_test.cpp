// Tplane_test.cpp - construction, normalisation and ray intersection of the
// plane.
#include <cmath>
#include <limits>
#include <type_traits>

#include "geom_test_support.h"

namespace {

using geomtest::near;

// Tplane has a virtual destructor, so it is not a plain trivially destructible value.
static_assert(std::has_virtual_destructor<Tplane>::value, "the plane's one virtual operation");

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// A point with x NaN and the other fields 7 marks a hit that intersection never wrote.
const T4dDblPoint kUntouched(kNaN, 7, 7, 7);

bool untouched(const T4dDblPoint& p) {
    // isnan is needed because NaN never equals itself, so comparing with kUntouched would always
    // fail.
    return std::isnan(p.x) && p.y == 7 && p.z == 7 && p.w == 7;
}

TEST(TplaneTest, IntersectionCodes) {
    struct Case {
        const char* name;
        Tplane plane;
        T4dDblPoint from;
        T4dDblVector dir;
        int code;
        T4dDblPoint hit; // unused for k_parallel
    };
    // The default plane is z = 0. Behind means the hit lies against dir, and that hit is still
    // written. For the long dir (2, 0, -10), t = 5 / 10 = 0.5 gives (1, 0, 0), so dir need not be
    // unit. With large tolerance, t = 5 / 0.1 = 50. The tilted plane is x + y + z = 3 and meets
    // the x axis at (3, 0, 0).
    const T4dDblPoint above(0, 0, 5, 1);
    const Case cases[] = {
        {"ahead", Tplane(), above, {0, 0, -1}, Tplane::k_ahead, {0, 0, 0, 1}},
        {"behind", Tplane(), above, {0, 0, 1}, Tplane::k_behind, {0, 0, 0, 1}},
        {"parallel", Tplane(), above, {1, 0, 0}, Tplane::k_parallel, {}},
        {"on the plane", Tplane(), {3, 4, 0, 1}, {0, 1, 1}, Tplane::k_ahead, {3, 4, 0, 1}},
        {"long dir", Tplane(), above, {2, 0, -10}, Tplane::k_ahead, {1, 0, 0, 1}},
        // The parallel threshold is 1e-9 on dir·n, whatever the stored tolerance.
        {"just parallel", Tplane(), above, {1, 0, 0.5e-9}, Tplane::k_parallel, {}},
        {"just hit", Tplane(), above, {0, 0, -2e-9}, Tplane::k_ahead, {0, 0, 0, 1}},
        {"large tolerance", Tplane(0.5), above, {1, 0, -0.1}, Tplane::k_ahead, {50, 0, 0, 1}},
        {"zero normal", Tplane(above, {0, 0, 0}, 0), above, {0, 0, -1}, Tplane::k_parallel, {}},
        {"zero normal 2",
         Tplane(above, {0, 0, 0}, 0),
         {1, 2, 3, 1},
         {4, 5, 6},
         Tplane::k_parallel,
         {}},
        {"tilted",
         Tplane({1, 1, 1, 1}, {1, 1, 1}, 0),
         {0, 0, 0, 1},
         {1, 0, 0},
         Tplane::k_ahead,
         {3, 0, 0, 1}},
        {"tilted behind",
         Tplane({1, 1, 1, 1}, {1, 1, 1}, 0),
         {0, 0, 0, 1},
         {-1, 0, 0},
         Tplane::k_behind,
         {3, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T4dDblPoint hit = kUntouched;
        EXPECT_EQ(c.plane.intersection(c.from, c.dir, hit), c.code);
        if (c.code == Tplane::k_parallel) {
            EXPECT_TRUE(untouched(hit));
        } else {
            // Converting to T4dDblVector drops the weight, which near does not compare, so the
            // weight is checked on the next line.
            EXPECT_TRUE(near(T4dDblVector(hit), T4dDblVector(c.hit), 1e-14));
            EXPECT_EQ(hit.w, 1.0);
        }
    }
}

TEST(TplaneTest, SetPlaneNormalisesAndOffsets) {
    // A plane built from a tolerance alone is z = 0, with normal (0, 0, 1) and offset 0.
    Tplane p(0.25);
    EXPECT_EQ(p.normal(), T4dDblVector(0, 0, 1));
    EXPECT_EQ(p.offset(), 0.0);
    EXPECT_EQ(p.tolerance(), 0.25);

    // setPlane normalises (0, 0, 10) to (0, 0, 1), stores the offset -n·p = -2 and resets the
    // tolerance to 1e-9.
    p.setPlane(T4dDblPoint(0, 0, 2, 1), T4dDblVector(0, 0, 10));
    EXPECT_EQ(p.normal(), T4dDblVector(0, 0, 1));
    EXPECT_EQ(p.offset(), -2.0);
    EXPECT_EQ(p.tolerance(), 1e-9);

    // The weight is not read: (0, 0, 2, 5) is taken as (0, 0, 2).
    p.setPlane(T4dDblPoint(0, 0, 2, 5), T4dDblVector(0, 0, 10));
    EXPECT_EQ(p.offset(), -2.0);

    // For normal (3, 0, 4) the unit normal is (0.6, 0, 0.8) and the offset is -(0.6 + 2.4) = -3.
    p.setPlane(T4dDblPoint(1, 2, 3, 1), T4dDblVector(3, 0, 4));
    EXPECT_TRUE(near(p.normal(), T4dDblVector(0.6, 0, 0.8), 2e-16));
    EXPECT_NEAR(p.offset(), -(0.6 * 1 + 0.8 * 3), 1e-15);

    // A normal too short to normalise is kept as given.
    p.setPlane(T4dDblPoint(1, 2, 3, 1), T4dDblVector(1e-10, 0, 0));
    EXPECT_EQ(p.normal(), T4dDblVector(1e-10, 0, 0));
}

// The three-argument constructor keeps its tolerance, copy and assignment carry it, and each later
// setPlane resets it to 1e-9.
TEST(TplaneTest, ConstructorToleranceSurvivesOnlyItsOwnPlacing) {
    const Tplane p(T4dDblPoint(0, 0, 2, 1), T4dDblVector(0, 0, 10), 0.125);
    EXPECT_EQ(p.tolerance(), 0.125);
    EXPECT_EQ(p.normal(), T4dDblVector(0, 0, 1));
    EXPECT_EQ(p.offset(), -2.0);

    Tplane q(p);
    EXPECT_EQ(q.tolerance(), 0.125);
    EXPECT_EQ(q.normal(), p.normal());
    EXPECT_EQ(q.offset(), p.offset());
    q.setPlane(T4dDblPoint(0, 0, 0, 1), T4dDblVector(1, 0, 0));
    EXPECT_EQ(q.tolerance(), 1e-9);
    q = p;
    EXPECT_EQ(q.tolerance(), 0.125);
    EXPECT_EQ(q.offset(), -2.0);
}

} // namespace
