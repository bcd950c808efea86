// Tscale.h - a per-axis scale factor triple kept away from zero.
#ifndef KARVO_GEOMETRY_TSCALE_H
#define KARVO_GEOMETRY_TSCALE_H

#include <cmath>

#include "karvo/export.h"
#include "karvo/geometry/T4dDblMatrix.h"
#include "karvo/geometry/geom_constants.h"

namespace karvo {
namespace detail {

/// v, or +1e-4 when -1e-4 < v < 1e-4 (a negative value there loses its sign).
/// NaN stays NaN. One comparison of the magnitude, which compiles without a
/// branch.
inline double keepAwayFromZero(double v) {
    return std::fabs(v) < k_minScale ? k_minScale : v;
}

} // namespace detail
} // namespace karvo

/// Scale factors (sx, sy, sz) along x, y and z.
///
/// Rule: "kept away from zero" means that a factor strictly between -1e-4 and
/// 1e-4 is replaced by +1e-4. The constructors and set() keep it; invertIt()
/// and direct writes to the public fields can break it, so the matrix
/// conversion and inverse() apply it again to the factors they read. A plain
/// value copied memberwise; the default is (1, 1, 1).
class KARVO_API Tscale {
  public:
    double sx;
    double sy;
    double sz;

    /// (1, 1, 1), constant-initialised.
    static const Tscale identity;

    /// Starts as (1, 1, 1).
    constexpr Tscale();
    /// Starts as the three factors, each kept away from zero.
    Tscale(double sx, double sy, double sz);
    Tscale(const Tscale&) = default;
    Tscale& operator=(const Tscale&) = default;
    virtual ~Tscale();

    /// Sets the three factors, each kept away from zero; returns this.
    Tscale& set(double sx, double sy, double sz);
    /// Sets all three factors to s, kept away from zero; returns this.
    Tscale& set(double s);

    /// The identity with the diagonal (sx, sy, sz, 1), each factor kept away
    /// from zero again.
    operator T4dDblMatrix() const;

    /// 1 when the factors agree pairwise within 1e-9 (sx-sy, sy-sz, sx-sz),
    /// else 0.
    int proportionalScale() const;
    /// 1 when each factor differs from o's by at most tol, else 0. tol is kept
    /// away from zero first, so the smallest effective tolerance is 1e-4.
    int equivalent(Tscale o, double tol) const;

    /// The reciprocals of the factors, each kept away from zero before and
    /// after: a factor beyond 1e4 in magnitude gives 1e-4.
    Tscale inverse() const;
    /// Replaces each factor, kept away from zero, by its exact reciprocal
    /// (which may lie inside the band). Returns this.
    Tscale& invertIt();
};

// ---------------------------------------------------------------------------
// Implementation

constexpr Tscale::Tscale() : sx(1.0), sy(1.0), sz(1.0) {}

inline Tscale::Tscale(double x, double y, double z)
    : sx(karvo::detail::keepAwayFromZero(x)), sy(karvo::detail::keepAwayFromZero(y)),
      sz(karvo::detail::keepAwayFromZero(z)) {}

inline Tscale& Tscale::set(double x, double y, double z) {
    sx = karvo::detail::keepAwayFromZero(x);
    sy = karvo::detail::keepAwayFromZero(y);
    sz = karvo::detail::keepAwayFromZero(z);
    return *this;
}

inline Tscale& Tscale::set(double s) {
    return set(s, s, s);
}

inline Tscale::operator T4dDblMatrix() const {
    T4dDblMatrix m;
    m[0][0] = karvo::detail::keepAwayFromZero(sx);
    m[1][1] = karvo::detail::keepAwayFromZero(sy);
    m[2][2] = karvo::detail::keepAwayFromZero(sz);
    return m;
}

inline int Tscale::proportionalScale() const {
    return std::fabs(sx - sy) <= karvo::k_geomZero && std::fabs(sy - sz) <= karvo::k_geomZero &&
                   std::fabs(sx - sz) <= karvo::k_geomZero
               ? 1
               : 0;
}

inline int Tscale::equivalent(Tscale o, double tol) const {
    tol = karvo::detail::keepAwayFromZero(tol);
    return std::fabs(sx - o.sx) <= tol && std::fabs(sy - o.sy) <= tol && std::fabs(sz - o.sz) <= tol
               ? 1
               : 0;
}

inline Tscale Tscale::inverse() const {
    using karvo::detail::keepAwayFromZero;
    return Tscale(1.0 / keepAwayFromZero(sx), 1.0 / keepAwayFromZero(sy),
                  1.0 / keepAwayFromZero(sz));
}

inline Tscale& Tscale::invertIt() {
    using karvo::detail::keepAwayFromZero;
    sx = 1.0 / keepAwayFromZero(sx);
    sy = 1.0 / keepAwayFromZero(sy);
    sz = 1.0 / keepAwayFromZero(sz);
    return *this;
}

#endif // KARVO_GEOMETRY_TSCALE_H
