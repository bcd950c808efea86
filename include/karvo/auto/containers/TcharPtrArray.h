// TcharPtrArray.h - a growable array of pointers to byte strings.
#ifndef KARVO_AUTO_CONTAINERS_TCHARPTRARRAY_H
#define KARVO_AUTO_CONTAINERS_TCHARPTRARRAY_H

#include "karvo/auto/containers/Tarray.h"
#include "karvo/export.h"

/// A Tarray of signed char pointers (element size: the pointer width); the
/// operations are those of karvo::detail::TypedArray<signed char*>. It stores
/// the pointers only: the strings are never copied or freed, and find and
/// remove compare pointer values, not texts.
class KARVO_API TcharPtrArray : public karvo::detail::TypedArray<signed char*> {
  public:
    /// Starts empty without storage; an increment of 0 is taken as 1.
    explicit TcharPtrArray(unsigned sizeIncrement = 32);
    /// Copies the pointers; throws std::bad_alloc when they cannot be stored.
    TcharPtrArray(const TcharPtrArray& source) = default;
    /// Copies the pointers; throws std::bad_alloc, the array unchanged, when
    /// they cannot be stored.
    TcharPtrArray& operator=(const TcharPtrArray& source) = default;
    ~TcharPtrArray() override;
};

#endif // KARVO_AUTO_CONTAINERS_TCHARPTRARRAY_H
