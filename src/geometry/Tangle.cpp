// Tangle.cpp - lazy evaluation of the angle's forms, exact whole degrees and
// snapping of the cosine-sine pair.
#include "karvo/geometry/Tangle.h"

#include <cmath>

#include "karvo/geometry/geom_constants.h"

namespace {

struct WholeDegrees {
    double degrees;
    double cosine;
    double sine;
};

// Multiples of 15 degrees with their cosine and sine. The entries are exactly
// 0, 0.5 and 1 wherever the true value is such, so that whole-degree quadrant
// angles rotate without rounding (cos(k_pi / 2) would give 6.1e-17).
constexpr double kC15 = 0.9659258262890683;
constexpr double kC30 = 0.8660254037844387;
constexpr double kC45 = 0.7071067811865475;
constexpr double kC75 = 0.2588190451025207;
constexpr WholeDegrees kWholeDegrees[24] = {
    {0.0, 1.0, 0.0},      {15.0, kC15, kC75},    {30.0, kC30, 0.5},    {45.0, kC45, kC45},
    {60.0, 0.5, kC30},    {75.0, kC75, kC15},    {90.0, 0.0, 1.0},     {105.0, -kC75, kC15},
    {120.0, -0.5, kC30},  {135.0, -kC45, kC45},  {150.0, -kC30, 0.5},  {165.0, -kC15, kC75},
    {180.0, -1.0, 0.0},   {195.0, -kC15, -kC75}, {210.0, -kC30, -0.5}, {225.0, -kC45, -kC45},
    {240.0, -0.5, -kC30}, {255.0, -kC75, -kC15}, {270.0, 0.0, -1.0},   {285.0, kC75, -kC15},
    {300.0, 0.5, -kC30},  {315.0, kC45, -kC45},  {330.0, kC30, -0.5},  {345.0, kC15, -kC75},
};

// Snaps a cosine or sine strictly within k_cosSinSnap of 0, 1 or -1.
double snap(double v) {
    const double e = karvo::k_cosSinSnap;
    if (-e < v && v < e)
        return 0.0;
    if (v >= 0.0 && -e < v - 1.0 && v - 1.0 < e)
        return 1.0;
    if (v < 0.0 && -e < v + 1.0 && v + 1.0 < e)
        return -1.0;
    return v;
}

} // namespace

Tangle& Tangle::degrees(long wholeDegrees) {
    const long r = wholeDegrees % 360; // keeps the sign: -90 stays -90
    if (r % 15 != 0)
        return degrees(static_cast<double>(r));
    const WholeDegrees& row = kWholeDegrees[(r >= 0 ? r : r + 360) / 15];
    fDegrees = row.degrees;
    fCosine = row.cosine;
    fSine = row.sine;
    fValid = k_degreesValid | k_cosSinValid;
    return *this;
}

Tangle& Tangle::clamp() {
    evaluate(k_cosSinValid);
    fCosine = snap(fCosine);
    fSine = snap(fSine);
    return *this;
}

void Tangle::evaluate(int wanted) {
    // Degrees come from radians, which an angle known only by its cosine and
    // sine gets from atan2 first. The products are formed before the division
    // (value * 180 / pi, value * pi / 180).
    if ((wanted & k_degreesValid) && !(fValid & k_degreesValid)) {
        if ((fValid & k_cosSinValid) && !(fValid & k_radiansValid)) {
            fRadians = std::atan2(fSine, fCosine);
            fValid |= k_radiansValid;
        }
        fDegrees = fRadians * 180.0 / karvo::k_pi;
        fValid |= k_degreesValid;
    }
    if ((wanted & k_radiansValid) && !(fValid & k_radiansValid)) {
        if (!(fValid & k_degreesValid))
            fRadians = std::atan2(fSine, fCosine);
        else
            fRadians = fDegrees * karvo::k_pi / 180.0;
        fValid |= k_radiansValid;
    }
    if ((wanted & k_cosSinValid) && !(fValid & k_cosSinValid)) {
        if (!(fValid & k_radiansValid)) {
            fRadians = fDegrees * karvo::k_pi / 180.0;
            fValid |= k_radiansValid;
        }
        fSine = std::sin(fRadians);
        fCosine = std::cos(fRadians);
        fValid |= k_cosSinValid;
    }
}
