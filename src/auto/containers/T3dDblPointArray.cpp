// T3dDblPointArray.cpp - the point array's operations on top of its hooks.
#include "karvo/auto/containers/T3dDblPointArray.h"

T3dDblPointArray::T3dDblPointArray(unsigned sizeIncrement) : TtypedObjArray<Obj>(sizeIncrement) {}

T3dDblPointArray::T3dDblPointArray(const T3dDblPointArray& source)
    : TtypedObjArray<Obj>(source.sizeIncrement()) {
    catenate(source);
}

T3dDblPointArray& T3dDblPointArray::operator=(const T3dDblPointArray& source) {
    copy(source);
    return *this;
}

T3dDblPointArray::~T3dDblPointArray() = default;

void T3dDblPointArray::insert(const T3dDblPoint& point, unsigned index) {
    // The point may live in this array and move with the growth.
    const T3dDblPoint p = point;
    (*this)[insertElement(index, 1)] = p;
}

void T3dDblPointArray::addLast(const T3dDblPoint& point) {
    insert(point, length());
}

void T3dDblPointArray::addLast(const T3dDblPoint* points, unsigned n) {
    if (n == 0)
        return;
    // Points of this array are read again at their index after the growth,
    // which keeps the elements in place.
    const bool inside = holds(points);
    const unsigned first =
        inside ? static_cast<unsigned>(reinterpret_cast<const Obj*>(points) - &element(0)) : 0;
    const unsigned at = insertElement(length(), n);
    for (unsigned i = 0; i < n; ++i)
        (*this)[at + i] = inside ? (*this)[first + i] : points[i];
}

int T3dDblPointArray::find(const T3dDblPoint& point, unsigned& index) const {
    for (unsigned i = 0; i < length(); ++i) {
        if ((*this)[i] == point) {
            index = i;
            return 0;
        }
    }
    index = length();
    return -1;
}

int T3dDblPointArray::find(const T3dDblPoint& point) const {
    unsigned index;
    return find(point, index);
}

int T3dDblPointArray::remove(const T3dDblPoint& point) {
    unsigned index;
    const int result = find(point, index);
    if (result == 0)
        removeAt(index, 1);
    return result;
}

void T3dDblPointArray::copy(const T3dDblPointArray& source) {
    // A copy of itself is already there (resetting first would empty it).
    if (&source == this)
        return;
    reset();
    catenate(source);
}

void T3dDblPointArray::catenate(const T3dDblPointArray& source) {
    // Read by index: when source is this array, its first n points stay put
    // through the growth.
    const unsigned n = source.length();
    if (n == 0)
        return;
    const unsigned at = insertElement(length(), n);
    for (unsigned i = 0; i < n; ++i)
        (*this)[at + i] = source[i];
}
