// TobjArray.h - growable arrays of objects with constructors and destructors.
//
// TobjArray has Tarray's fields, sizes and growth rule (see Tarray.h), but
// never moves elements as bytes: a derived class supplies five hooks that
// construct, destroy, assign (shuffle) and copy-construct (initialize) its
// elements in place, and every element is constructed once and destroyed
// once, whatever the array does. Storage moves by copy-constructing the
// elements into a new block and destroying the old ones.
//
// Failures throw: storage that cannot be had (or a size past 4294967295
// elements) throws std::bad_alloc, a logical size below 0 std::length_error;
// the array is then unchanged. Indices are not checked; removals cut their
// count to the elements that exist.
//
// TobjArray itself does nothing in its hooks and is not copyable (its hooks
// cannot reach a derived element while it is being built): the derived
// arrays copy their elements.
#ifndef KARVO_AUTO_CONTAINERS_TOBJARRAY_H
#define KARVO_AUTO_CONTAINERS_TOBJARRAY_H

#include <cstddef>
#include <cstdint>
#include <new>

#include "karvo/export.h"

/// The object array base; see the file comment.
class KARVO_API TobjArray {
  public:
    /// Releases the storage without destroying the elements: a derived
    /// destructor destroys them first.
    virtual ~TobjArray();
    TobjArray(const TobjArray&) = delete;
    TobjArray& operator=(const TobjArray&) = delete;

    /// Destroys the elements and releases existing storage, sets the
    /// increment, then makes n default-constructed elements in a block of n
    /// (when that block cannot be had, the array is left empty).
    virtual void create(unsigned n, unsigned increment);
    /// Removes count elements from index on (cut to the elements there; none
    /// when index ≥ length()): the later ones are assigned down and the last
    /// count destroyed. The physical size stays.
    virtual void removeAt(unsigned index, unsigned count);
    /// Destroys the last count elements (reset() when count ≥ length()).
    virtual void removeLast(unsigned count);
    /// Makes room for extra more elements without further growth.
    virtual void buffer(unsigned extra);
    /// Gives back the places beyond length().
    virtual void pack();
    /// Destroys every element; the storage stays.
    virtual void reset();
    /// Makes the logical size n: elements past n are destroyed, new ones
    /// default-constructed, growing by the growth rule.
    virtual void changeLogicalSizeTo(unsigned n);
    /// changeLogicalSizeTo(length() + d).
    virtual void changeLogicalSizeBy(long d);
    /// Makes the physical size exactly n (0 releases the storage), destroying
    /// the elements past n. The increment stays.
    virtual void changePhysicalSizeTo(unsigned n);
    /// Sets the increment of the next growth; 0 is taken as 1.
    virtual void setSizeIncrement(unsigned n);

    unsigned length() const { return fLogicalSize; }
    bool isEmpty() const { return fLogicalSize == 0; }
    /// The number of element places allocated.
    unsigned physicalSize() const { return fPhysicalSize; }
    unsigned sizeIncrement() const { return fSizeIncrement; }

  protected:
    /// Starts without storage; an increment of 0 is taken as 1.
    TobjArray(unsigned elementSize, unsigned sizeIncrement);

    /// Default-constructs elements from … to − 1 in place.
    virtual void construct(unsigned from, unsigned to);
    /// Destroys elements from … to − 1 in place.
    virtual void destruct(unsigned from, unsigned to);
    /// With n = length() − count: direction ≠ 0 assigns element i to i + count
    /// for i from n − 1 down to start; direction 0 assigns element i + count
    /// to i for i from start up to n − 1.
    virtual void shuffle(unsigned start, int direction, unsigned count);
    /// Copy-constructs count elements of oldStorage into newStorage.
    virtual void initialize(void* oldStorage, void* newStorage, unsigned count);
    /// Destroys count elements in storage.
    virtual void destroy(void* storage, unsigned count);

    /// Makes count new default-constructed elements at index (past the end:
    /// at the end), the later ones shuffled up; the caller then assigns
    /// them. Returns the index used.
    unsigned insertElement(unsigned index, unsigned count);
    /// The place of element i (unchecked).
    unsigned char* address(unsigned i) const { return fData + i * fElementSize; }
    /// Whether p points into this array's storage.
    bool holds(const void* p) const;

  private:
    virtual void allocateArray(unsigned n);
    virtual void expandArray(unsigned n);

    // A block of n places, or std::bad_alloc.
    unsigned char* newBlock(unsigned n) const;
    // Moves the first count elements into block (of physical places) and
    // releases the old block.
    void moveTo(unsigned char* block, unsigned physical, unsigned count);

    uint32_t fLogicalSize;
    uint32_t fPhysicalSize;
    uint32_t fSizeIncrement;
    uint32_t fElementSize;
    unsigned char* fData;
};

namespace karvo {
namespace detail {

/// The hooks of a TobjArray of T, written once: construct with T's default
/// constructor, destroy with its destructor, shuffle with its assignment,
/// initialize with its copy constructor.
template <class T>
class TtypedObjArray : public TobjArray {
  public:
    /// Element i (unchecked).
    T& element(unsigned i) { return *reinterpret_cast<T*>(address(i)); }
    const T& element(unsigned i) const { return *reinterpret_cast<const T*>(address(i)); }

  protected:
    explicit TtypedObjArray(unsigned sizeIncrement) : TobjArray(sizeof(T), sizeIncrement) {}
    /// Destroys the elements; the base then releases the storage.
    ~TtypedObjArray() override { destruct(0, length()); }

    void construct(unsigned from, unsigned to) override {
        for (unsigned i = from; i < to; ++i)
            new (address(i)) T();
    }
    void destruct(unsigned from, unsigned to) override {
        for (unsigned i = from; i < to; ++i)
            element(i).~T();
    }
    void shuffle(unsigned start, int direction, unsigned count) override {
        const unsigned n = length() - count;
        if (direction) {
            for (unsigned i = n; i-- > start;)
                element(i + count) = element(i);
        } else {
            for (unsigned i = start; i < n; ++i)
                element(i) = element(i + count);
        }
    }
    void initialize(void* oldStorage, void* newStorage, unsigned count) override {
        T* from = static_cast<T*>(oldStorage);
        T* to = static_cast<T*>(newStorage);
        for (unsigned i = 0; i < count; ++i)
            new (to + i) T(from[i]);
    }
    void destroy(void* storage, unsigned count) override {
        T* p = static_cast<T*>(storage);
        for (unsigned i = 0; i < count; ++i)
            p[i].~T();
    }
};

} // namespace detail
} // namespace karvo

#endif // KARVO_AUTO_CONTAINERS_TOBJARRAY_H
