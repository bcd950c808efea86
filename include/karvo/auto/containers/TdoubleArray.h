// TdoubleArray.h - a growable array of doubles.
#ifndef KARVO_AUTO_CONTAINERS_TDOUBLEARRAY_H
#define KARVO_AUTO_CONTAINERS_TDOUBLEARRAY_H

#include "karvo/auto/containers/Tarray.h"
#include "karvo/export.h"

/// A Tarray of doubles (element size 8); the operations are those of
/// karvo::detail::TypedArray<double>. Equality in find and remove is bitwise:
/// 0.0 and −0.0 differ, and a NaN finds a NaN of the same bits.
class KARVO_API TdoubleArray : public karvo::detail::TypedArray<double> {
  public:
    /// Starts empty without storage; an increment of 0 is taken as 1.
    explicit TdoubleArray(unsigned sizeIncrement = 32);
    /// Copies the elements; throws std::bad_alloc when they cannot be stored.
    TdoubleArray(const TdoubleArray& source) = default;
    /// Copies the elements; throws std::bad_alloc, the array unchanged, when
    /// they cannot be stored.
    TdoubleArray& operator=(const TdoubleArray& source) = default;
    ~TdoubleArray() override;
};

#endif // KARVO_AUTO_CONTAINERS_TDOUBLEARRAY_H
