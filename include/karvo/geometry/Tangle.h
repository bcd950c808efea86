// Tangle.h - an angle kept in degrees, in radians and as a cosine-sine pair.
#ifndef KARVO_GEOMETRY_TANGLE_H
#define KARVO_GEOMETRY_TANGLE_H

#include "karvo/export.h"

/// An angle that holds its value in degrees, in radians and as a cosine-sine
/// pair, computes whichever form is asked for from whichever it was given, and
/// keeps what it computed.
///
/// Invariant: a validity mask (k_degreesValid, k_radiansValid, k_cosSinValid)
/// names the forms that hold the angle; at least one bit is always set. A
/// setter writes one form and makes the mask that form's bit alone (whole
/// degrees that are a multiple of 15 also fill the cosine-sine pair). The
/// other forms are computed on first read and kept, so the readers are not
/// const. Forms whose bit is clear hold stale numbers and are never read. An
/// angle given as cosine and sine reads back in radians in (-pi, pi] and in
/// degrees in (-180, 180]; an angle given in degrees or radians is never
/// reduced to a range. A plain value, copied memberwise with its mask.
class KARVO_API Tangle {
  public:
    /// Validity bits of the mask returned by validForms(). Enumerators rather
    /// than static members, so that no object has to cross the library boundary.
    enum ValidForm : int { k_degreesValid = 1, k_radiansValid = 2, k_cosSinValid = 4 };

    /// Starts as 0 degrees, 0 radians, cosine 1 and sine 0, all forms valid.
    constexpr Tangle();
    /// Starts as the given degrees; only degrees are valid.
    explicit Tangle(double degrees);
    /// Starts as the given cosine and sine (not checked or normalised); only the
    /// pair is valid.
    Tangle(double cosine, double sine);
    /// Starts as degrees(long): exact cosine and sine for multiples of 15.
    /// An int argument is ambiguous between this and the double form: write
    /// Tangle(90L) for whole degrees, Tangle(90.0) for a real angle.
    explicit Tangle(long wholeDegrees);

    /// Sets radians; only radians are valid. Returns this.
    Tangle& radians(double value);
    /// Sets degrees; only degrees are valid. Returns this.
    Tangle& degrees(double value);
    /// Sets whole degrees. The value is reduced modulo 360 keeping its sign.
    /// A remainder that is not a multiple of 15 is set as degrees(double). A
    /// multiple of 15 is brought into [0, 345] and takes its degrees, cosine
    /// and sine from a table of exact values (cosine and sine exactly 0, 0.5
    /// or 1 where the true value is such); degrees and cosine-sine are then
    /// valid. Returns this.
    Tangle& degrees(long wholeDegrees);
    /// Sets cosine and sine as given (not checked or normalised); only the pair
    /// is valid. Returns this.
    Tangle& setCosSin(double cosine, double sine);

    /// The angle in radians, computed when not valid.
    double radians();
    /// The angle in degrees, computed when not valid.
    double degrees();
    /// The cosine, computed when not valid.
    double cos();
    /// The sine, computed when not valid.
    double sin();
    /// Both cosine and sine, computed when not valid.
    void getCosSin(double& cosine, double& sine);

    /// Computes cosine and sine when needed, then snaps each: strictly within
    /// 1e-5 of 0 becomes exactly 0, of 1 exactly 1, of -1 exactly -1. Degrees,
    /// radians and the mask are left as they are, so degrees and radians keep
    /// their unsnapped values. Returns this.
    Tangle& clamp();

    /// The validity mask, for inspection.
    int validForms() const;

  private:
    /// Computes the forms named by `wanted` that are not valid, in the order
    /// degrees, radians, cosine-sine, and marks them valid.
    void evaluate(int wanted);
    /// evaluate(form) when the form is not valid.
    void require(int form);

    int fValid;
    double fRadians;
    double fDegrees;
    double fCosine;
    double fSine;
};

// ---------------------------------------------------------------------------
// Implementation

constexpr Tangle::Tangle()
    : fValid(k_degreesValid | k_radiansValid | k_cosSinValid), fRadians(0.0), fDegrees(0.0),
      fCosine(1.0), fSine(0.0) {}

inline Tangle::Tangle(double value)
    : fValid(k_degreesValid), fRadians(0.0), fDegrees(value), fCosine(1.0), fSine(0.0) {}

inline Tangle::Tangle(double cosine, double sine)
    : fValid(k_cosSinValid), fRadians(0.0), fDegrees(0.0), fCosine(cosine), fSine(sine) {}

inline Tangle::Tangle(long wholeDegrees) : Tangle() {
    degrees(wholeDegrees);
}

inline Tangle& Tangle::radians(double value) {
    fRadians = value;
    fValid = k_radiansValid;
    return *this;
}

inline Tangle& Tangle::degrees(double value) {
    fDegrees = value;
    fValid = k_degreesValid;
    return *this;
}

inline Tangle& Tangle::setCosSin(double cosine, double sine) {
    fCosine = cosine;
    fSine = sine;
    fValid = k_cosSinValid;
    return *this;
}

inline void Tangle::require(int form) {
    if (!(fValid & form))
        evaluate(form);
}

inline double Tangle::radians() {
    require(k_radiansValid);
    return fRadians;
}

inline double Tangle::degrees() {
    require(k_degreesValid);
    return fDegrees;
}

inline double Tangle::cos() {
    require(k_cosSinValid);
    return fCosine;
}

inline double Tangle::sin() {
    require(k_cosSinValid);
    return fSine;
}

inline void Tangle::getCosSin(double& cosine, double& sine) {
    require(k_cosSinValid);
    cosine = fCosine;
    sine = fSine;
}

inline int Tangle::validForms() const {
    return fValid;
}

#endif // KARVO_GEOMETRY_TANGLE_H
