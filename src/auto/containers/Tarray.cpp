// Tarray.cpp - the raw-byte array base and its two typed arrays.
#include "karvo/auto/containers/Tarray.h"

#include <cstring>
#include <new>

#include "container_memory.h"
#include "karvo/auto/containers/TcharPtrArray.h"
#include "karvo/auto/containers/TdoubleArray.h"

using namespace karvo::detail;

// The field layout of the 32-bit library: pointer, four sizes, data.
static_assert(sizeof(void*) != 4 || sizeof(Tarray) == 24, "Tarray is 24 bytes on 32-bit");

namespace {

// Result codes of the long-returning methods: 0 for success, 2 when a size would pass 32 bits or
// storage cannot be had, and 150 when findElement or removeElement finds no match.
const long kOk = 0;
const long kNoStorage = 2;
const long kNotFound = 150;

} // namespace

// The array starts with no block. The first growth allocates through the growth rule, and an
// increment of 0 is stored as 1.
Tarray::Tarray(unsigned elementSize, unsigned sizeIncrement)
    : fLogicalSize(0), fPhysicalSize(0), fSizeIncrement(sizeIncrement ? sizeIncrement : 1),
      fElementSize(elementSize), fData(nullptr) {}

Tarray::Tarray(const Tarray& source)
    : fLogicalSize(0), fPhysicalSize(0), fSizeIncrement(source.fSizeIncrement),
      fElementSize(source.fElementSize), fData(nullptr) {
    // The copy starts empty and takes only the source's logical elements, so its physical size
    // comes from the growth rule. An allocation failure becomes std::bad_alloc.
    if (copyElements(0, source.fData, source.fLogicalSize) != kOk)
        throw std::bad_alloc();
}

Tarray& Tarray::operator=(const Tarray& source) {
    // copyElements from index 0 makes the logical size exactly the source's length, shrinking or
    // growing it. A self-assignment moves the block onto itself.
    if (copyElements(0, source.fData, source.fLogicalSize) != kOk)
        throw std::bad_alloc();
    return *this;
}

Tarray::~Tarray() {
    containerRelease(fData);
}

bool Tarray::holds(const void* p) const {
    // Counts the whole physical block, so it catches any pointer into this array's storage,
    // including spare room past the logical end.
    return blockHolds(fData, fPhysicalSize, fElementSize, p);
}

long Tarray::create(unsigned n, unsigned increment) {
    // The old block is released before the new one is made. Afterwards logical and physical sizes
    // both equal n.
    changePhysicalSizeTo(0);
    setSizeIncrement(increment);
    return allocateArray(n);
}

long Tarray::createAndInitialise(const void* value, unsigned n, unsigned increment) {
    const long result = create(n, increment);
    if (result != kOk)
        return result;
    // value must not point into this array, because create has already released the old block.
    for (unsigned i = 0; i < fLogicalSize; ++i)
        std::memcpy(address(i), value, fElementSize);
    return kOk;
}

long Tarray::removeAt(unsigned index, unsigned count) {
    // When removalRun gives a run of 0, nothing changes. Otherwise the tail shifts down and the
    // physical size is kept. Example: length 5, index 1, run 2 gives after 2; elements 3 and 4
    // move to 1 and 2, and the length becomes 3.
    const uint32_t run = removalRun(fLogicalSize, index, count);
    if (run == 0)
        return kOk;
    const uint32_t after = fLogicalSize - index - run;
    if (after)
        std::memmove(address(index), address(index + run),
                     static_cast<size_t>(after) * fElementSize);
    fLogicalSize -= run;
    return kOk;
}

long Tarray::removeLast(unsigned count) {
    // When count covers the whole array, reset empties it instead. Example: length 3 and count 3.
    if (fLogicalSize > count)
        return removeAt(fLogicalSize - count, count);
    return reset();
}

void Tarray::setSizeIncrement(unsigned n) {
    // The growth rule divides by the increment.
    fSizeIncrement = n ? n : 1;
}

long Tarray::changeLogicalSizeTo(unsigned n) {
    return expandArray(n);
}

long Tarray::changeLogicalSizeBy(long d) {
    uint32_t total;
    // Any result from changedLength other than kOk gives kNoStorage and leaves the sizes
    // unchanged.
    if (changedLength(fLogicalSize, d, &total) != SizeChange::kOk)
        return kNoStorage;
    return changeLogicalSizeTo(total);
}

long Tarray::changePhysicalSizeTo(unsigned n) {
    // Size 0 releases the block and empties the array. Any other n resizes to exactly n, cutting
    // the logical size down if needed, and leaves the increment as it is.
    if (n == 0) {
        containerRelease(fData);
        fData = nullptr;
        fLogicalSize = 0;
        fPhysicalSize = 0;
        return kOk;
    }
    size_t bytes;
    if (!byteCount(n, fElementSize, &bytes))
        return kNoStorage;
    auto* block = static_cast<unsigned char*>(fData ? containerResize(fData, bytes)
                                                    : containerAllocate(bytes));
    if (!block)
        return kNoStorage;
    fData = block;
    fPhysicalSize = n;
    if (fLogicalSize > n)
        fLogicalSize = n;
    return kOk;
}

long Tarray::buffer(unsigned extra) {
    // Grows to the exact need. Example: logical 4, physical 5, extra 3 gives physical 7.
    const uint64_t need = uint64_t{fLogicalSize} + extra;
    if (need > UINT32_MAX)
        return kNoStorage;
    if (need > fPhysicalSize)
        return changePhysicalSizeTo(static_cast<unsigned>(need));
    return kOk;
}

long Tarray::pack() {
    // With a logical size of 0, this releases the block.
    if (fPhysicalSize > fLogicalSize)
        return changePhysicalSizeTo(fLogicalSize);
    return kOk;
}

long Tarray::reset() {
    return changeLogicalSizeTo(0);
}

long Tarray::allocateArray(unsigned n) {
    if (n == 0) {
        fLogicalSize = 0;
        fPhysicalSize = 0;
        return kOk;
    }
    size_t bytes;
    // fData is overwritten without a release, so the callers use this only when there is no block.
    // For n of 0, fData is left as it is.
    void* block = byteCount(n, fElementSize, &bytes) ? containerAllocate(bytes) : nullptr;
    if (!block)
        return kNoStorage;
    fData = static_cast<unsigned char*>(block);
    fLogicalSize = n;
    fPhysicalSize = n;
    return kOk;
}

long Tarray::expandArray(unsigned n) {
    // Within the physical size only the logical size moves. A new first block keeps the increment,
    // while a resize of an existing block advances it through nextIncrement.
    if (n <= fPhysicalSize) {
        fLogicalSize = n;
        return kOk;
    }
    const uint32_t grown = grownSize(fPhysicalSize, fSizeIncrement, n);
    if (!fData) {
        if (allocateArray(grown) != kOk)
            return kNoStorage;
        fLogicalSize = n;
        return kOk;
    }
    size_t bytes;
    void* block = byteCount(grown, fElementSize, &bytes) ? containerResize(fData, bytes) : nullptr;
    if (!block)
        return kNoStorage;
    fData = static_cast<unsigned char*>(block);
    fPhysicalSize = grown;
    fLogicalSize = n;
    fSizeIncrement = nextIncrement(fSizeIncrement);
    return kOk;
}

long Tarray::insertElement(const void* elements, unsigned index, unsigned count) {
    const uint32_t old = fLogicalSize;
    if (uint64_t{old} + count > UINT32_MAX)
        return kNoStorage;
    // An index past the end appends. Example: inserting 2 elements at index 1 of a length-3 array
    // moves elements 1 and 2 to 3 and 4.
    if (index > old)
        index = old;
    // Elements from this array would move with the growth or the shift:
    // insert a copy of them.
    void* copy = nullptr;
    const size_t bytes = static_cast<size_t>(count) * fElementSize;
    if (count && holds(elements)) {
        copy = containerAllocate(bytes);
        if (!copy)
            return kNoStorage;
        std::memcpy(copy, elements, bytes);
        elements = copy;
    }
    // When the growth fails, the array is unchanged and its code is returned. The temporary copy
    // is still released.
    const long result = expandArray(old + count);
    if (result == kOk && count) {
        if (index < old)
            std::memmove(address(index + count), address(index),
                         static_cast<size_t>(old - index) * fElementSize);
        std::memcpy(address(index), elements, bytes);
    }
    containerRelease(copy);
    return result;
}

long Tarray::removeElement(const void* element) {
    unsigned index;
    // Only the first bytewise match is removed.
    if (findElement(element, index) != kOk)
        return kNotFound;
    return removeAt(index, 1);
}

long Tarray::copyElements(unsigned index, const void* source, unsigned count) {
    if (uint64_t{index} + count > UINT32_MAX)
        return kNoStorage;
    // A source inside this array is found again at its offset after the
    // growth, which keeps the bytes; it may overlap the destination.
    const bool inside = count && holds(source);
    const size_t offset =
        inside ? static_cast<size_t>(static_cast<const unsigned char*>(source) - fData) : 0;
    // The logical size becomes index plus count, which may shrink it. Example: length 10 with
    // copyElements(2, source, 3) gives length 5.
    const long result = expandArray(index + count);
    if (result != kOk || !count)
        return result;
    if (inside)
        std::memmove(address(index), fData + offset, static_cast<size_t>(count) * fElementSize);
    else
        std::memcpy(address(index), source, static_cast<size_t>(count) * fElementSize);
    return kOk;
}

long Tarray::findElement(const void* element, unsigned& index) const {
    for (unsigned i = 0; i < fLogicalSize; ++i) {
        // Equality is a byte comparison of whole elements. On a miss, index is set to the length.
        if (std::memcmp(address(i), element, fElementSize) == 0) {
            index = i;
            return kOk;
        }
    }
    index = fLogicalSize;
    return kNotFound;
}

// The typed arrays pass only the increment to their base.
TdoubleArray::TdoubleArray(unsigned sizeIncrement) : TypedArray<double>(sizeIncrement) {}

TdoubleArray::~TdoubleArray() = default;

TcharPtrArray::TcharPtrArray(unsigned sizeIncrement) : TypedArray<signed char*>(sizeIncrement) {}

TcharPtrArray::~TcharPtrArray() = default;
