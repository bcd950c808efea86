// TobjArray.cpp - the object array base: sizes, growth and the hook calls.
#include "karvo/auto/containers/TobjArray.h"

#include <stdexcept>

#include "container_memory.h"

using namespace karvo::detail;

static_assert(sizeof(void*) != 4 || sizeof(TobjArray) == 24, "TobjArray is 24 bytes on 32-bit");

// An increment of 0 becomes 1, as in setSizeIncrement. No storage exists until the first growth.
TobjArray::TobjArray(unsigned elementSize, unsigned sizeIncrement)
    : fLogicalSize(0), fPhysicalSize(0), fSizeIncrement(sizeIncrement ? sizeIncrement : 1),
      fElementSize(elementSize), fData(nullptr) {}

TobjArray::~TobjArray() {
    containerRelease(fData);
}

// The test covers the whole physical block, not only the logical part.
bool TobjArray::holds(const void* p) const {
    return blockHolds(fData, fPhysicalSize, fElementSize, p);
}

// byteCount failing on n times fElementSize and a failed allocation both throw bad_alloc. The
// block's elements are not constructed.
unsigned char* TobjArray::newBlock(unsigned n) const {
    size_t bytes;
    void* block = byteCount(n, fElementSize, &bytes) ? containerAllocate(bytes) : nullptr;
    if (!block)
        throw std::bad_alloc();
    return static_cast<unsigned char*>(block);
}

// initialize fills the new block from the old one, then destroy ends the old elements before the
// old block is released. In this base class both hooks are empty, so a derived class must supply
// them for contents to move. fLogicalSize is not touched here.
void TobjArray::moveTo(unsigned char* block, unsigned physical, unsigned count) {
    if (fData && count) {
        initialize(fData, block, count);
        destroy(fData, count);
    }
    containerRelease(fData);
    fData = block;
    fPhysicalSize = physical;
}

// Everything held is dropped first; then exactly n elements are allocated and all n are
// constructed.
void TobjArray::create(unsigned n, unsigned increment) {
    changePhysicalSizeTo(0);
    setSizeIncrement(increment);
    allocateArray(n);
    construct(0, n);
}

// removalRun gives the number of elements actually removed. When the run is not at the end,
// shuffle with 0 closes the gap, which leaves the last run slots to destruct.
void TobjArray::removeAt(unsigned index, unsigned count) {
    const uint32_t run = removalRun(fLogicalSize, index, count);
    if (run == 0)
        return;
    if (index < fLogicalSize - run)
        shuffle(index, 0, run);
    destruct(fLogicalSize - run, fLogicalSize);
    fLogicalSize -= run;
}

// Removing all elements or more goes through reset, which destructs them but keeps the block.
void TobjArray::removeLast(unsigned count) {
    if (count >= fLogicalSize) {
        reset();
        return;
    }
    destruct(fLogicalSize - count, fLogicalSize);
    fLogicalSize -= count;
}

// Exactly enough room for extra more elements is reserved, with no increment added, so the next
// insertions do not reallocate.
void TobjArray::buffer(unsigned extra) {
    const uint64_t need = uint64_t{fLogicalSize} + extra;
    if (need > UINT32_MAX)
        throw std::bad_alloc();
    if (need > fPhysicalSize)
        changePhysicalSizeTo(static_cast<unsigned>(need));
}

// With no elements left this releases the block entirely, through the zero-size case.
void TobjArray::pack() {
    if (fPhysicalSize > fLogicalSize)
        changePhysicalSizeTo(fLogicalSize);
}

void TobjArray::reset() {
    changeLogicalSizeTo(0);
}

// Elements are destructed before the size shrinks and constructed only after expandArray has made
// room.
void TobjArray::changeLogicalSizeTo(unsigned n) {
    const unsigned old = fLogicalSize;
    if (n < old)
        destruct(n, old);
    expandArray(n);
    if (n > old)
        construct(old, n);
}

// changedLength sorts d into three cases: below zero throws length_error, too big throws
// bad_alloc, and otherwise total is the new size.
void TobjArray::changeLogicalSizeBy(long d) {
    uint32_t total = 0;
    switch (changedLength(fLogicalSize, d, &total)) {
    case SizeChange::kBelowZero:
        throw std::length_error("TobjArray: logical size below 0");
    case SizeChange::kTooBig:
        throw std::bad_alloc();
    case SizeChange::kOk:
        break;
    }
    changeLogicalSizeTo(total);
}

// Size 0 destructs every element and frees the block. A smaller size destructs the elements past n
// before the rest move over.
void TobjArray::changePhysicalSizeTo(unsigned n) {
    if (n == 0) {
        if (fData)
            destruct(0, fLogicalSize);
        containerRelease(fData);
        fData = nullptr;
        fLogicalSize = 0;
        fPhysicalSize = 0;
        return;
    }
    // The new block first, so that a failure changes nothing.
    unsigned char* block = newBlock(n);
    if (fLogicalSize > n) {
        destruct(n, fLogicalSize);
        fLogicalSize = n;
    }
    moveTo(block, n, fLogicalSize);
}

void TobjArray::setSizeIncrement(unsigned n) {
    // The growth rule divides by the increment.
    fSizeIncrement = n ? n : 1;
}

// Every hook is empty in this base class.
void TobjArray::construct(unsigned, unsigned) {}
void TobjArray::destruct(unsigned, unsigned) {}
void TobjArray::shuffle(unsigned, int, unsigned) {}
void TobjArray::initialize(void*, void*, unsigned) {}
void TobjArray::destroy(void*, unsigned) {}

// The index is clipped to the end: inserting at 9 into 5 elements uses index 5 and needs no
// shuffle. The new slots are constructed at the end first, then shuffle with 1 moves them into
// place, and the index actually used is returned.
unsigned TobjArray::insertElement(unsigned index, unsigned count) {
    const unsigned old = fLogicalSize;
    if (uint64_t{old} + count > UINT32_MAX)
        throw std::bad_alloc();
    if (index > old)
        index = old;
    if (count == 0)
        return index;
    expandArray(old + count);
    construct(old, old + count);
    if (index != old)
        shuffle(index, 1, count);
    return index;
}

// Both sizes become n. With n = 0, fData is left as it was.
void TobjArray::allocateArray(unsigned n) {
    if (n == 0) {
        fLogicalSize = 0;
        fPhysicalSize = 0;
        return;
    }
    fData = newBlock(n);
    fLogicalSize = n;
    fPhysicalSize = n;
}

// Within capacity only the logical size changes. Otherwise grownSize picks the new capacity from
// the old one, the increment and n. The increment advances only after a move, not on the first
// allocation.
void TobjArray::expandArray(unsigned n) {
    if (n <= fPhysicalSize) {
        fLogicalSize = n;
        return;
    }
    const uint32_t grown = grownSize(fPhysicalSize, fSizeIncrement, n);
    if (!fData) {
        allocateArray(grown);
        fLogicalSize = n;
        return;
    }
    moveTo(newBlock(grown), grown, fLogicalSize);
    fLogicalSize = n;
    fSizeIncrement = nextIncrement(fSizeIncrement);
}
