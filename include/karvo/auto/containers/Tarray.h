// Tarray.h - growable arrays of elements that move as raw bytes.
//
// Tarray keeps a logical size (the elements in use, length()) inside a
// physical size (the places allocated) of fixed-size elements in one block
// from the runtime allocator. Growth never shrinks: when the logical size
// must pass the physical one, the physical size grows by the size increment,
// the shortfall rounded up to whole increments, and after every move of
// existing storage the increment becomes ⌊increment × 1.25⌋ + 1 (32, 41, 52,
// 66, 83, … from the default 32). Only changePhysicalSizeTo, pack and
// buffer give storage back or reserve it.
//
// Results are status numbers: 0 success, 2 storage could not be obtained
// (or a size would pass 4294967295 elements), 150 element not found. A
// failed operation leaves the array as it was.
//
// Indices are not checked: element access, last() and the copies trust the
// caller. Removals cut their count to the elements that exist.
//
// Aliasing: an operation may take its source from the array itself (a
// value read from it, the array as its own source); it acts as if the
// source had been copied first.
//
// The typed arrays (TdoubleArray, TcharPtrArray) copy their elements when
// copied; Tarray itself is copied only through them.
#ifndef KARVO_AUTO_CONTAINERS_TARRAY_H
#define KARVO_AUTO_CONTAINERS_TARRAY_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "karvo/export.h"

/// The raw-byte array base; see the file comment.
class KARVO_API Tarray {
  public:
    virtual ~Tarray();

    /// Sets the increment, releases existing storage, and allocates n
    /// elements, all in use and uninitialised. 0, or 2 with no storage.
    virtual long create(unsigned n, unsigned increment);
    /// Removes count elements from index on (cut to the elements there;
    /// none when index ≥ length()), moving the later ones down. The physical
    /// size stays. Returns 0.
    virtual long removeAt(unsigned index, unsigned count);
    /// Removes the last count elements (reset() when count ≥ length()).
    /// Returns 0.
    virtual long removeLast(unsigned count);
    /// Sets the increment of the next growth; 0 is taken as 1.
    virtual void setSizeIncrement(unsigned n);
    /// Makes the logical size n, growing by the growth rule. 0 or 2.
    virtual long changeLogicalSizeTo(unsigned n);
    /// changeLogicalSizeTo(length() + d); a total below 0 or above the
    /// largest size gives 2.
    virtual long changeLogicalSizeBy(long d);
    /// Makes the physical size exactly n (0 releases the storage), cutting
    /// the logical size to n. The increment stays. 0 or 2.
    virtual long changePhysicalSizeTo(unsigned n);
    /// Makes room for extra more elements without further growth. 0 or 2.
    virtual long buffer(unsigned extra);
    /// Gives back the places beyond length(). 0 or 2.
    virtual long pack();
    /// Makes the length 0; the storage stays. Returns 0.
    virtual long reset();

    unsigned length() const { return fLogicalSize; }
    bool isEmpty() const { return fLogicalSize == 0; }
    /// The number of element places allocated.
    unsigned physicalSize() const { return fPhysicalSize; }
    unsigned sizeIncrement() const { return fSizeIncrement; }
    unsigned elementSize() const { return fElementSize; }

  protected:
    /// Starts without storage (both sizes 0). An increment of 0 is taken as 1.
    Tarray(unsigned elementSize, unsigned sizeIncrement);
    /// Copies source's elements in use and its increment into new storage
    /// (sized by the growth rule); throws std::bad_alloc when it cannot be had.
    Tarray(const Tarray& source);
    /// Becomes a copy of source's elements (the increment stays); throws
    /// std::bad_alloc, the array unchanged, when the storage cannot be had.
    Tarray& operator=(const Tarray& source);

    /// As create, then copies the element at value into each element.
    virtual long createAndInitialise(const void* value, unsigned n, unsigned increment);

    /// Inserts count elements from elements at index (past the end: at the
    /// end). 0 or 2.
    long insertElement(const void* elements, unsigned index, unsigned count);
    /// Removes the first element bytewise equal to element. 0 or 150.
    long removeElement(const void* element);
    /// Makes the length exactly index + count and copies count elements
    /// from source to index on. 0 or 2.
    long copyElements(unsigned index, const void* source, unsigned count);
    /// The first element bytewise equal to element: its index and 0; none:
    /// index = length() and 150.
    long findElement(const void* element, unsigned& index) const;
    /// The place of element i (unchecked).
    unsigned char* address(unsigned i) const { return fData + i * fElementSize; }

    /// Appends value when there is room without growth and returns true;
    /// false, nothing done, when the array must grow first. The typed
    /// arrays' inline fast path (sizeof(T) is the element size).
    template <class T>
    bool appendInPlace(const T& value) {
        if (fLogicalSize >= fPhysicalSize)
            return false;
        // A store of T, unlike a byte copy, cannot alias the size fields, so
        // they stay in registers across a loop of appends.
        reinterpret_cast<T*>(fData)[fLogicalSize] = value;
        ++fLogicalSize;
        return true;
    }

  private:
    virtual long allocateArray(unsigned n);
    virtual long expandArray(unsigned n);

    // Whether the bytes at p lie inside this array's block.
    bool holds(const void* p) const;

    uint32_t fLogicalSize;
    uint32_t fPhysicalSize;
    uint32_t fSizeIncrement;
    uint32_t fElementSize;
    unsigned char* fData;
};

namespace karvo {
namespace detail {

/// The typed face of a Tarray of T, shared by TdoubleArray and
/// TcharPtrArray: T is moved and compared as its bytes. Every member is
/// inline; the concrete classes add their constructors and destructors.
template <class T>
class TypedArray : public Tarray {
  public:
    /// Element i (unchecked).
    T& operator[](unsigned i) { return *reinterpret_cast<T*>(address(i)); }
    const T& operator[](unsigned i) const { return *reinterpret_cast<const T*>(address(i)); }
    /// The element length() − 1 (unchecked: the array must not be empty).
    T& last() { return (*this)[length() - 1]; }
    const T& last() const { return (*this)[length() - 1]; }

    /// Releases existing storage and makes n elements equal to value, with
    /// the given increment. 0, or 2 with no storage.
    long createAndSet(const T& value, unsigned n, unsigned increment) {
        const T v = value;
        return createAndInitialise(&v, n, increment);
    }
    /// Inserts value at index (past the end: at the end). 0 or 2.
    long insert(const T& value, unsigned index) {
        const T v = value;
        return insertElement(&v, index, 1);
    }
    /// Appends value. 0 or 2.
    long addLast(const T& value) {
        if (appendInPlace(value))
            return 0;
        const T v = value;
        return insertElement(&v, length(), 1);
    }
    /// Appends n values. 0 or 2.
    long addLast(const T* values, unsigned n) { return insertElement(values, length(), n); }
    /// The first element bytewise equal to value: index and 0; none: index =
    /// length() and 150.
    long find(const T& value, unsigned& index) const { return findElement(&value, index); }
    /// Removes the first element bytewise equal to value. 0 or 150.
    long remove(const T& value) {
        const T v = value;
        return removeElement(&v);
    }
    /// Copies the length() elements into the caller's buffer that starts at
    /// destination. Returns 0.
    long copyTo(void** destination) const {
        if (length())
            std::memcpy(destination, address(0), static_cast<size_t>(length()) * sizeof(T));
        return 0;
    }

    /// Becomes exactly the elements of source (reset() for an empty source).
    long copy(const TypedArray& source) { return copy(source, 0, source.length()); }
    /// Becomes source's first n elements (reset() for an empty source).
    long copy(const TypedArray& source, unsigned n) { return copy(source, 0, n); }
    /// Becomes source's n elements from start on (reset() for an empty
    /// source; the range is unchecked).
    long copy(const TypedArray& source, unsigned start, unsigned n) {
        if (source.isEmpty())
            return reset();
        return copyElements(0, source.address(start), n);
    }
    /// Appends the elements of source (an empty source: 0, nothing done).
    long catenate(const TypedArray& source) { return catenate(source, 0, source.length()); }
    /// Appends source's first n elements.
    long catenate(const TypedArray& source, unsigned n) { return catenate(source, 0, n); }
    /// Appends source's n elements from start on (unchecked range).
    long catenate(const TypedArray& source, unsigned start, unsigned n) {
        if (source.isEmpty())
            return 0;
        return copyElements(length(), source.address(start), n);
    }

  protected:
    explicit TypedArray(unsigned sizeIncrement) : Tarray(sizeof(T), sizeIncrement) {}
    TypedArray(const TypedArray&) = default;
    TypedArray& operator=(const TypedArray&) = default;
    ~TypedArray() override = default;
};

} // namespace detail
} // namespace karvo

#endif // KARVO_AUTO_CONTAINERS_TARRAY_H
