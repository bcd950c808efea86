// TboundingBox.h - an axis-aligned box of any dimension, grown from lists and
// grids of points.
#ifndef KARVO_GEOMETRY_TBOUNDINGBOX_H
#define KARVO_GEOMETRY_TBOUNDINGBOX_H

#include <cmath>
#include <iosfwd>

#include "karvo/auto/containers/TtupleMatrix.h"
#include "karvo/auto/containers/TtupleVector.h"
#include "karvo/export.h"
#include "karvo/geometry/geom_constants.h"
#include "karvo/math/DoubleVec.h"

namespace karvo {
namespace detail {

/// lo - 1e-6 <= x <= hi + 1e-6, written so that a NaN x is outside.
inline bool withinSlack(double x, double lo, double hi) {
    return lo - k_boxSlack <= x && x <= hi + k_boxSlack;
}

} // namespace detail
} // namespace karvo

/// An axis-aligned box held as a min corner and a max corner of equal length,
/// the box's dimension.
///
/// The box owns its corners: every constructor, the copy included, gives it
/// storage of its own (never a view of the caller's or the source's vectors),
/// and the corners keep their length for the box's life. The empty box, from
/// which merge() grows a box, has every min coordinate +1.7976931348623157e308
/// (the largest finite double) and every max coordinate its negation, so that
/// the first merged point replaces both.
///
/// Points come as tuples (TtupleVector, TtupleMatrix) of at least dimension
/// components, optionally followed by a weight (rational tuples). No
/// operation reports an error: shape mismatches give the result 0 or leave
/// the box unchanged, as each operation says. The containment and ray tests
/// allow an absolute slack of 1e-6, whatever the box's size.
class KARVO_API TboundingBox {
  public:
    /// Dimension 0: both corners empty.
    TboundingBox();
    /// A deep copy: corners of its own with b's values.
    TboundingBox(const TboundingBox& b);
    /// Dimension dim (a negative dim is taken as 0), all coordinates 0: a
    /// point box at the origin, not the empty box.
    explicit TboundingBox(int dim);
    /// The box of the tuples: dimension s, the tuple size, or s - 1 for
    /// rational tuples (each one's last component a weight); then set().
    TboundingBox(const TtupleVector& points, int rational);
    /// The same for a grid of tuples.
    TboundingBox(const TtupleMatrix& points, int rational);
    /// Dimension n, the smaller of the two lengths: min corner the first n
    /// values of a, max corner the first n values of b, copied as given (not
    /// sorted per axis).
    TboundingBox(const DoubleVec& a, const DoubleVec& b);

    /// Copies b's corner values when b has the same dimension; otherwise the
    /// box is left unchanged. Returns this.
    TboundingBox& operator=(const TboundingBox& b);

    /// Makes the box empty, then merge(); returns merge's result (a failed
    /// set leaves the box empty).
    int set(const TtupleVector& points, int rational);
    int set(const TtupleMatrix& points, int rational);
    /// Grows the box to hold the points; 1 on success. 0, the box unchanged,
    /// when the tuples have fewer than dimension components (plus one for the
    /// weight when rational is non-zero). Tuples longer than that contribute
    /// their first components only. Rational: each tuple's coordinates are
    /// divided by its weight w, the component after them, by multiplying by
    /// f = 1/w, unless |w| <= 1e-9 (coordinates used raw) or |f - 1| <= 1e-9.
    /// A list without tuples changes nothing and gives 1. A grid is merged as
    /// the list of its data.
    int merge(const TtupleVector& points, int rational);
    int merge(const TtupleMatrix& points, int rational);

    /// The sub-box at fractions lo and hi of the extent s = max - min:
    /// out.min = lo·s + min and out.max = hi·s + min, per axis; lo and hi are
    /// neither checked nor ordered. Both corners are formed before out is
    /// written, so out may be this box and lo or hi its corners. 1, or 0 with
    /// out unchanged when lo, hi, this box and out differ in dimension.
    int cut(const DoubleVec& lo, const DoubleVec& hi, TboundingBox& out) const;

    /// The squared length of the diagonal, (max - min)·(max - min).
    double size2() const;
    /// sqrt(size2()).
    double size() const;
    /// The largest component of max - min; 0 for dimension 0.
    double maxSize() const;
    /// A new vector (min + max) · 0.5.
    DoubleVec center() const;

    /// 1 when p has the box's dimension and min[k] - 1e-6 <= p[k] <= max[k] +
    /// 1e-6 on every axis, else 0.
    int isInside(const DoubleVec& p) const;
    /// 1 when the ray origin + t·dir, t >= 0 (and t < maxT when maxT >= 0; a
    /// negative maxT means an unbounded ray), meets the box, with slack 1e-6;
    /// t counts multiples of dir, which need not be unit. An origin inside
    /// gives 1 in any dimension; otherwise only three-dimensional boxes are
    /// intersected (0 for any other). 0 when origin or dir differ in length
    /// from the dimension. Each face is tried: an axis whose |dir| <= 1e-6 is
    /// skipped, a face behind the origin (t < -1e-6) or at t >= maxT is
    /// passed over, and a face is hit when the ray's other two coordinates
    /// there lie within the face's extent plus the slack.
    int intersect(const DoubleVec& origin, const DoubleVec& dir, double maxT) const;

    /// The dimension, the length of the corners.
    int boxDim() const;
    /// The corners, by constant reference.
    const DoubleVec& minCorner() const;
    const DoubleVec& maxCorner() const;

    /// No text format is defined: these write nothing.
    void printOn(std::ostream& s) const;
    void printRaw(std::ostream& s) const;
    /// Reads nothing and returns 0.
    int readRaw(std::istream& s);

  private:
    /// Every min coordinate +largest, every max coordinate -largest.
    void makeEmpty();

    DoubleVec fMin;
    DoubleVec fMax;
};

// ---------------------------------------------------------------------------
// Implementation

inline int TboundingBox::boxDim() const {
    return static_cast<int>(fMin.length());
}
inline const DoubleVec& TboundingBox::minCorner() const {
    return fMin;
}
inline const DoubleVec& TboundingBox::maxCorner() const {
    return fMax;
}

// Inline: the ray test is the hot query of picking, and a caller testing many
// rays overlaps them.
inline int TboundingBox::intersect(const DoubleVec& origin, const DoubleVec& dir,
                                   double maxT) const {
    using karvo::detail::withinSlack;
    const unsigned dim = fMin.length();
    if (origin.length() != dim || dir.length() != dim)
        return 0;
    if (dim != 3)
        return isInside(origin);
    const double o[3] = {origin(0), origin(1), origin(2)};
    const double d[3] = {dir(0), dir(1), dir(2)};
    const double* lo = fMin.data();
    const double* hi = fMax.data();
    if (withinSlack(o[0], lo[0], hi[0]) && withinSlack(o[1], lo[1], hi[1]) &&
        withinSlack(o[2], lo[2], hi[2]))
        return 1;
    const bool bounded = maxT >= 0.0;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(d[a]) <= karvo::k_boxSlack)
            continue;
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        const double faces[2] = {lo[a], hi[a]};
        for (double f : faces) {
            const double t = (f - o[a]) / d[a];
            if (t < -karvo::k_boxSlack || (bounded && t >= maxT))
                continue;
            if (withinSlack(d[b] * t + o[b], lo[b], hi[b]) &&
                withinSlack(d[c] * t + o[c], lo[c], hi[c]))
                return 1;
        }
    }
    return 0;
}

#endif // KARVO_GEOMETRY_TBOUNDINGBOX_H
