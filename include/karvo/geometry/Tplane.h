// Tplane.h - an oriented plane in three dimensions and its ray intersection.
#ifndef KARVO_GEOMETRY_TPLANE_H
#define KARVO_GEOMETRY_TPLANE_H

#include "karvo/export.h"
#include "karvo/geometry/T4dDblPoint.h"
#include "karvo/geometry/T4dDblVector.h"
#include "karvo/geometry/geom_constants.h"

/// An oriented plane: the points X with n·X + d = 0, n the unit normal (as far
/// as T4dDblVector::normalizeIt makes it unit; a normal of length <= 1e-9 is
/// kept as given, and such a plane is parallel to every ray).
///
/// The plane also stores a tolerance that no operation reads: the
/// point-normal constructor keeps the value it is given, every later
/// setPlane() stores 1e-9. Copied by copying normal, offset and tolerance.
class KARVO_API Tplane {
  public:
    /// Intersection codes.
    enum IntersectionCode : int {
        k_parallel = 1, ///< the ray runs parallel to the plane; hit is not written
        k_ahead = 2,    ///< the plane lies ahead along the ray (t >= 0)
        k_behind = 3    ///< the plane lies behind the ray's origin (t < 0)
    };

    /// The plane z = 0: normal (0, 0, 1), d = 0, the given tolerance.
    explicit Tplane(double tolerance = karvo::k_geomZero);
    /// The plane through p with normal n (see setPlane), keeping the given
    /// tolerance.
    Tplane(const T4dDblPoint& p, const T4dDblVector& n, double tolerance);
    Tplane(const Tplane&) = default;
    Tplane& operator=(const Tplane&) = default;
    virtual ~Tplane();

    /// The plane through p with normal n: n is normalised (left as it is when
    /// its length is <= 1e-9) and d = -(n.x·p.x + n.y·p.y + n.z·p.z), with p's
    /// x, y, z as they stand (the weight is not read). The tolerance becomes
    /// 1e-9. Returns this.
    Tplane& setPlane(const T4dDblPoint& p, T4dDblVector n);

    /// A copy of the normal.
    T4dDblVector normal() const;
    /// The offset d.
    double offset() const;
    /// The stored tolerance.
    double tolerance() const;

    /// Meets the ray p + t·dir with the plane. With den = dir·n: when
    /// |den| < 1e-9 the result is k_parallel and hit is left as it was.
    /// Otherwise t = -(p·n + d) / den, from p's raw x, y, z (p is expected
    /// cartesian), hit = p + t·dir as a cartesian point (w = 1), and the
    /// result is k_ahead when t >= 0, else k_behind. dir need not be unit.
    int intersection(T4dDblPoint p, T4dDblVector dir, T4dDblPoint& hit) const;

  private:
    /// Stores the normalised normal and the offset, leaving the tolerance.
    void place(const T4dDblPoint& p, T4dDblVector n);

    T4dDblVector fNormal;
    double fD;
    double fTolerance;
};

// ---------------------------------------------------------------------------
// Implementation

// Defined first: the constructors below use it.
inline void Tplane::place(const T4dDblPoint& p, T4dDblVector n) {
    fNormal = n.normalizeIt();
    fD = -(n.x * p.x + n.y * p.y + n.z * p.z);
}

inline Tplane::Tplane(double tolerance) : fNormal(0.0, 0.0, 1.0), fD(0.0), fTolerance(tolerance) {}

inline Tplane::Tplane(const T4dDblPoint& p, const T4dDblVector& n, double tolerance)
    : fD(0.0), fTolerance(tolerance) {
    place(p, n);
}

inline Tplane& Tplane::setPlane(const T4dDblPoint& p, T4dDblVector n) {
    place(p, n);
    fTolerance = karvo::k_geomZero;
    return *this;
}

inline T4dDblVector Tplane::normal() const {
    return fNormal;
}
inline double Tplane::offset() const {
    return fD;
}
inline double Tplane::tolerance() const {
    return fTolerance;
}

#endif // KARVO_GEOMETRY_TPLANE_H
