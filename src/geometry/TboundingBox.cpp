// TboundingBox.cpp - growing boxes from tuples, sub-boxes, containment and ray
// intersection.
#include "karvo/geometry/TboundingBox.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "karvo/geometry/geom_constants.h"

namespace {

using karvo::k_boxSlack;
using karvo::k_geomZero;

constexpr double kLargest = std::numeric_limits<double>::max();

// The tuples of a list as merging reads them: component k of tuple i is
// element i·size + k of the data, which may be a strided view.
struct Tuples {
    const double* base;
    std::ptrdiff_t stride;
    std::ptrdiff_t size;
    std::ptrdiff_t count;

    Tuples(const DoubleVec& data, int s)
        : base(data.data()), stride(data.stride()), size(s), count(data.length() / unsigned(s)) {}
    const double* tuple(std::ptrdiff_t i) const { return base + i * size * stride; }
};

inline void lowerRaise(double x, double& lo, double& hi) {
    if (x < lo)
        lo = x;
    if (x > hi)
        hi = x;
}

// Non-rational merge in one pass over the tuples: the per-axis minimum and
// maximum of all tuples compared with the corners give the same corners. The
// three-dimensional case keeps the corners in locals so that the loop does not
// reload them after every store.
void mergePlain(const Tuples& t, int dim, double* lo, double* hi) {
    const std::ptrdiff_t st = t.stride;
    if (dim == 3) {
        double l0 = lo[0], l1 = lo[1], l2 = lo[2], h0 = hi[0], h1 = hi[1], h2 = hi[2];
        for (std::ptrdiff_t i = 0; i < t.count; ++i) {
            const double* p = t.tuple(i);
            lowerRaise(p[0], l0, h0);
            lowerRaise(p[st], l1, h1);
            lowerRaise(p[2 * st], l2, h2);
        }
        lo[0] = l0, lo[1] = l1, lo[2] = l2, hi[0] = h0, hi[1] = h1, hi[2] = h2;
        return;
    }
    for (std::ptrdiff_t i = 0; i < t.count; ++i) {
        const double* p = t.tuple(i);
        for (int k = 0; k < dim; ++k)
            lowerRaise(p[k * st], lo[k], hi[k]);
    }
}

// Rational merge: each tuple's coordinates divided by its weight, the
// component after them, through its reciprocal.
void mergeRational(const Tuples& t, int dim, double* lo, double* hi) {
    const std::ptrdiff_t st = t.stride;
    for (std::ptrdiff_t i = 0; i < t.count; ++i) {
        const double* p = t.tuple(i);
        const double w = p[dim * st];
        // A weight too close to zero leaves the coordinates undivided rather
        // than sending them to infinity.
        const double f = std::fabs(w) > k_geomZero ? 1.0 / w : 1.0;
        const bool raw = std::fabs(f - 1.0) <= k_geomZero;
        for (int k = 0; k < dim; ++k) {
            const double x = raw ? p[k * st] : p[k * st] * f;
            lowerRaise(x, lo[k], hi[k]);
        }
    }
}

unsigned coordinateCount(int tupleSize, int rational) {
    return unsigned(rational && tupleSize >= 1 ? tupleSize - 1 : tupleSize);
}

} // namespace

TboundingBox::TboundingBox() = default;

TboundingBox::TboundingBox(const TboundingBox& b) : fMin(b.fMin.copy()), fMax(b.fMax.copy()) {}

TboundingBox::TboundingBox(int dim)
    : fMin(unsigned(dim < 0 ? 0 : dim), 0.0), fMax(unsigned(dim < 0 ? 0 : dim), 0.0) {}

TboundingBox::TboundingBox(const TtupleVector& points, int rational)
    : fMin(coordinateCount(points.size(), rational)),
      fMax(coordinateCount(points.size(), rational)) {
    set(points, points.size() < 1 ? 0 : rational);
}

TboundingBox::TboundingBox(const TtupleMatrix& points, int rational)
    : fMin(coordinateCount(points.size(), rational)),
      fMax(coordinateCount(points.size(), rational)) {
    set(points, points.size() < 1 ? 0 : rational);
}

TboundingBox::TboundingBox(const DoubleVec& a, const DoubleVec& b)
    : fMin(a.length() < b.length() ? a.length() : b.length()), fMax(fMin.length()) {
    for (unsigned k = 0; k < fMin.length(); ++k) {
        fMin(int(k)) = a(int(k));
        fMax(int(k)) = b(int(k));
    }
}

TboundingBox& TboundingBox::operator=(const TboundingBox& b) {
    if (this != &b && b.fMin.length() == fMin.length()) {
        fMin = b.fMin;
        fMax = b.fMax;
    }
    return *this;
}

void TboundingBox::makeEmpty() {
    fMin = kLargest;
    fMax = -kLargest;
}

int TboundingBox::set(const TtupleVector& points, int rational) {
    makeEmpty();
    return merge(points, rational);
}

int TboundingBox::set(const TtupleMatrix& points, int rational) {
    makeEmpty();
    return merge(points, rational);
}

int TboundingBox::merge(const TtupleVector& points, int rational) {
    const int dim = boxDim();
    if (points.size() < dim + (rational ? 1 : 0))
        return 0;
    // The corners are the box's own contiguous storage; the tuples' data is
    // kept alive by this handle while the kernels read it.
    const DoubleVec data = points.data();
    const Tuples tuples(data, points.size());
    if (rational)
        mergeRational(tuples, dim, fMin.data(), fMax.data());
    else
        mergePlain(tuples, dim, fMin.data(), fMax.data());
    return 1;
}

int TboundingBox::merge(const TtupleMatrix& points, int rational) {
    if (points.size() < boxDim() + (rational ? 1 : 0))
        return 0;
    DoubleVec data = points.data();
    return merge(TtupleVector(points.size(), data), rational);
}

int TboundingBox::cut(const DoubleVec& lo, const DoubleVec& hi, TboundingBox& out) const {
    const unsigned dim = fMin.length();
    if (lo.length() != dim || hi.length() != dim || out.fMin.length() != dim)
        return 0;
    DoubleVec newMin(dim), newMax(dim);
    for (int k = 0; k < int(dim); ++k) {
        const double s = fMax(k) - fMin(k);
        newMin(k) = lo(k) * s + fMin(k);
        newMax(k) = hi(k) * s + fMin(k);
    }
    out.fMin = newMin;
    out.fMax = newMax;
    return 1;
}

double TboundingBox::size2() const {
    double sum = 0.0;
    for (int k = 0; k < boxDim(); ++k) {
        const double d = fMax(k) - fMin(k);
        sum += d * d;
    }
    return sum;
}

double TboundingBox::size() const {
    return std::sqrt(size2());
}

double TboundingBox::maxSize() const {
    if (boxDim() == 0)
        return 0.0;
    double m = fMax(0) - fMin(0);
    for (int k = 1; k < boxDim(); ++k) {
        const double d = fMax(k) - fMin(k);
        if (d > m)
            m = d;
    }
    return m;
}

DoubleVec TboundingBox::center() const {
    DoubleVec c(fMin.length());
    for (int k = 0; k < boxDim(); ++k)
        c(k) = (fMin(k) + fMax(k)) * 0.5;
    return c;
}

int TboundingBox::isInside(const DoubleVec& p) const {
    if (p.length() != fMin.length())
        return 0;
    for (int k = 0; k < boxDim(); ++k)
        if (!karvo::detail::withinSlack(p(k), fMin(k), fMax(k)))
            return 0;
    return 1;
}

void TboundingBox::printOn(std::ostream&) const {}

void TboundingBox::printRaw(std::ostream&) const {}

int TboundingBox::readRaw(std::istream&) {
    return 0;
}
