// TboundingBox.h - an axis-aligned box of any dimension, grown from lists and
// grids of points.
#ifndef KARVO_GEOMETRY_TBOUNDINGBOX_H
#define KARVO_GEOMETRY_TBOUNDINGBOX_H

#include <iosfwd>

#include "karvo/auto/containers/TtupleMatrix.h"
#include "karvo/auto/containers/TtupleVector.h"
#include "karvo/export.h"
#include "karvo/math/DoubleVec.h"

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

#endif // KARVO_GEOMETRY_TBOUNDINGBOX_H
