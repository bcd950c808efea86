// T3dDblPointArray.h - a growable array of 3D points.
#ifndef KARVO_AUTO_CONTAINERS_T3DDBLPOINTARRAY_H
#define KARVO_AUTO_CONTAINERS_T3DDBLPOINTARRAY_H

#include "karvo/auto/containers/TobjArray.h"
#include "karvo/export.h"
#include "karvo/geometry/T3dDblPoint.h"

namespace karvo {
namespace detail {

/// The element of a T3dDblPointArray (T3dDblPointArray::Obj): a holder whose
/// only member is the point.
struct PointHolder {
    T3dDblPoint point;
};

} // namespace detail
} // namespace karvo

/// A TobjArray of points: each element is an Obj holding one T3dDblPoint
/// (element size 24). Growth and failures as in TobjArray.h; indices are
/// not checked. An operation may take its source from the array itself (a
/// point read from it, the array as its own source): it acts as if the
/// source had been copied first.
class KARVO_API T3dDblPointArray
    : public karvo::detail::TtypedObjArray<karvo::detail::PointHolder> {
  public:
    using Obj = karvo::detail::PointHolder;

    /// Starts empty without storage; an increment of 0 is taken as 1.
    explicit T3dDblPointArray(unsigned sizeIncrement = 32);
    /// Copies the points (and the increment).
    T3dDblPointArray(const T3dDblPointArray& source);
    /// Becomes a copy of source's points.
    T3dDblPointArray& operator=(const T3dDblPointArray& source);
    /// Destroys the points and releases the storage.
    ~T3dDblPointArray() override;

    /// Point i (unchecked).
    T3dDblPoint& operator[](unsigned i) { return element(i).point; }
    const T3dDblPoint& operator[](unsigned i) const { return element(i).point; }
    /// The point length() − 1 (unchecked: the array must not be empty).
    T3dDblPoint& last() { return element(length() - 1).point; }
    const T3dDblPoint& last() const { return element(length() - 1).point; }

    /// Inserts point at index (past the end: at the end).
    void insert(const T3dDblPoint& point, unsigned index);
    /// Appends point.
    void addLast(const T3dDblPoint& point);
    /// Appends n points in order.
    void addLast(const T3dDblPoint* points, unsigned n);
    /// The first point exactly equal to point (all three coordinates): index
    /// and 0; none: index = length() and −1.
    int find(const T3dDblPoint& point, unsigned& index) const;
    /// find without the index: 0 or −1.
    int find(const T3dDblPoint& point) const;
    /// Removes the first point exactly equal to point; find's result.
    int remove(const T3dDblPoint& point);
    /// Becomes exactly the points of source.
    void copy(const T3dDblPointArray& source);
    /// Appends the points of source (nothing for an empty source).
    void catenate(const T3dDblPointArray& source);
};

#endif // KARVO_AUTO_CONTAINERS_T3DDBLPOINTARRAY_H
