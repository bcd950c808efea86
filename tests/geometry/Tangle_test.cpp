// Tangle_test.cpp - lazy forms, exact whole degrees and snapping of Tangle.
#include <cmath>
#include <type_traits>

#include "geom_test_support.h"

namespace {

// Lets the tests copy angles by value; a copy carries the cached forms and the validity mask with
// it.
static_assert(std::is_trivially_copyable<Tangle>::value, "Tangle is a plain value");

// Bit flags, one per cached form; validForms returns their OR.
constexpr int kD = Tangle::k_degreesValid;
constexpr int kR = Tangle::k_radiansValid;
constexpr int kCS = Tangle::k_cosSinValid;

TEST(TangleTest, DefaultHoldsEveryForm) {
    Tangle a;
    EXPECT_EQ(a.validForms(), kD | kR | kCS);
    EXPECT_EQ(a.degrees(), 0.0);
    EXPECT_EQ(a.radians(), 0.0);
    EXPECT_EQ(a.cos(), 1.0);
    EXPECT_EQ(a.sin(), 0.0);
}

TEST(TangleTest, FormsAreComputedOnDemandAndKept) {
    // A degree value marks only kD. Reading radians fills and keeps kR, and reading the sine then
    // fills the cosine-sine pair.
    Tangle a(30.0);
    EXPECT_EQ(a.validForms(), kD);
    EXPECT_EQ(a.radians(), 30.0 * karvo::k_pi / 180.0);
    EXPECT_EQ(a.validForms(), kD | kR);
    EXPECT_EQ(a.sin(), std::sin(30.0 * karvo::k_pi / 180.0));
    EXPECT_EQ(a.validForms(), kD | kR | kCS);

    Tangle b(0.5, 0.8660254037844387);
    EXPECT_EQ(b.validForms(), kCS);
    EXPECT_NEAR(b.degrees(), 60.0, 1e-13);
    // Starting from cosine and sine, asking for degrees computes radians with atan2 first, so all
    // three forms end valid.
    EXPECT_EQ(b.validForms(), kD | kR | kCS) << "degrees go through radians = atan2";
    EXPECT_EQ(b.radians(), std::atan2(0.8660254037844387, 0.5));

    Tangle c;
    c.radians(karvo::k_pi);
    EXPECT_EQ(c.validForms(), kR);
    EXPECT_EQ(c.degrees(), 180.0);
    double cs, sn;
    c.getCosSin(cs, sn);
    EXPECT_EQ(cs, -1.0);
    EXPECT_NEAR(sn, 0.0, 1e-15);

    // Each setter leaves only its own form valid; copies keep the mask.
    c.degrees(720.0);
    EXPECT_EQ(c.validForms(), kD);
    EXPECT_EQ(c.radians(), 4 * karvo::k_pi) << "never reduced to a range";
    Tangle d = c;
    // The copy of c keeps c's kD | kR mask, since c's radians were filled by the read above.
    EXPECT_EQ(d.validForms(), kD | kR);
    d.setCosSin(0, -1);
    EXPECT_EQ(d.validForms(), kCS);
    // The pair (0, -1) gives atan2(-1, 0) = -pi/2, so -90 and not 270.
    EXPECT_EQ(d.degrees(), -90.0) << "cosine and sine read back in (-180, 180]";
}

TEST(TangleTest, WholeDegrees) {
    struct Case {
        long in;
        double degrees;
        int valid;
        double cosine, sine; // checked when valid has kCS
    };
    // Multiples of 15 land in [0, 360) with an exact table pair, such as -30 giving 330 and 735
    // giving 15. Other values keep only kD: 400 becomes 40, but -100 and -1 stay negative.
    const Case cases[] = {
        {-90, 270, kD | kCS, 0.0, -1.0},
        {-100, -100, kD, 0, 0},
        {450, 90, kD | kCS, 0.0, 1.0},
        {60, 60, kD | kCS, 0.5, 0.8660254037844387},
        {-360, 0, kD | kCS, 1.0, 0.0},
        {735, 15, kD | kCS, 0.9659258262890683, 0.2588190451025207},
        {225, 225, kD | kCS, -0.7071067811865475, -0.7071067811865475},
        {-30, 330, kD | kCS, 0.8660254037844387, -0.5},
        {400, 40, kD, 0, 0},
        {-1, -1, kD, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        Tangle a(c.in);
        EXPECT_EQ(a.validForms(), c.valid);
        EXPECT_EQ(a.degrees(), c.degrees);
        if (c.valid & kCS) {
            EXPECT_EQ(a.cos(), c.cosine);
            EXPECT_EQ(a.sin(), c.sine);
        }
        // Radians derive from the reduced degrees, so 735 gives 15 * pi / 180 and not 735 * pi /
        // 180.
        EXPECT_EQ(a.radians(), c.degrees * karvo::k_pi / 180.0);
        Tangle b;
        // The whole-degree setter returns the object and leaves the same mask as the constructor.
        EXPECT_EQ(&b.degrees(c.in), &b);
        EXPECT_EQ(b.validForms(), c.valid);
    }
    EXPECT_EQ(Tangle(90L).cos(), 0.0);
    EXPECT_NE(Tangle(90.0).cos(), 0.0) << "cos(pi/2) is about 6.1e-17";
}

TEST(TangleTest, WholeDegreeTableMatchesTheFunctions) {
    // Twenty-four steps of 15 cover 0 to 345; the table may differ from the library functions only
    // by rounding.
    for (long k = 0; k < 24; ++k) {
        SCOPED_TRACE(15 * k);
        Tangle exact(15 * k);
        Tangle computed(static_cast<double>(15 * k));
        EXPECT_EQ(exact.degrees(), 15.0 * k);
        EXPECT_NEAR(exact.cos(), computed.cos(), 1e-15);
        EXPECT_NEAR(exact.sin(), computed.sin(), 1e-15);
        if (k % 6 == 0) {
            // At 0, 90, 180 and 270 degrees one of the pair is exactly 0 and the other exactly
            // plus or minus 1.
            EXPECT_EQ(std::fabs(exact.cos()) + std::fabs(exact.sin()), 1.0) << "quadrants exact";
        }
    }
}

TEST(TangleTest, ClampSnapsCosineAndSineOnly) {
    struct Case {
        double cosine, sine, clampedCosine, clampedSine;
    };
    // As the cases show, a pair less than 1e-5 from (plus or minus 1, 0) snaps; 2e-5 away, or
    // exactly 1e-5 from 0, nothing changes.
    const Case cases[] = {
        {0.999995, 0.000004, 1.0, 0.0},
        {-0.999995, -0.000004, -1.0, 0.0},
        {0.99998, 0.00002, 0.99998, 0.00002}, // outside the band: unchanged
        {1e-5, -1e-5, 1e-5, -1e-5},           // the bounds are strict
        {0.5, 0.8660254037844387, 0.5, 0.8660254037844387},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cosine);
        Tangle a(c.cosine, c.sine);
        // Reading degrees first fills all three forms. After clamp, degrees keep the unsnapped
        // value, so the forms may differ slightly.
        const double degrees = a.degrees();
        EXPECT_EQ(&a.clamp(), &a);
        EXPECT_EQ(a.cos(), c.clampedCosine);
        EXPECT_EQ(a.sin(), c.clampedSine);
        EXPECT_EQ(a.degrees(), degrees) << "other forms keep their unsnapped values";
        EXPECT_EQ(a.validForms(), kD | kR | kCS);
    }
    // An angle without a valid pair computes it first.
    Tangle b(90.0);
    // The angle from 90.0 holds only kD; clamp computes the pair, about (6.1e-17, 1), and then
    // snaps it to exactly (0, 1).
    b.clamp();
    EXPECT_EQ(b.cos(), 0.0);
    EXPECT_EQ(b.sin(), 1.0);
    EXPECT_EQ(b.degrees(), 90.0);
}

} // namespace
