// RWBlock.cpp - storage blocks and the small-object cache of their records.
#include "karvo/math/RWBlock.h"

#include <cstdlib>
#include <new>

#include "karvo/math/RWMathError.h"

namespace {

// The cache keeps freed records in five size classes of kGrain bytes each.
// With two-byte classes (1-2, 3-4, ..., 9-10) on a 32-bit target the block
// record (8 bytes) falls in the fourth; the grain grows with the pointer size
// so that the record (16 bytes on 64-bit targets) stays in a class there too.
constexpr std::size_t kGrain = 2 * (sizeof(void*) / 4);
constexpr std::size_t kClasses = 5;
constexpr std::size_t kKeepPerClass = 5;
static_assert(sizeof(RWBlock) <= kGrain * kClasses, "the block record must fall in a cache class");

// A freed object keeps the link to the next free object of its class in its
// own first bytes.
struct FreeObject {
    FreeObject* next;
};

struct SizeClass {
    FreeObject* head;
    std::size_t count;
};

// Process-wide, never emptied, zero-initialised before any constructor runs.
SizeClass gClasses[kClasses];

std::size_t classOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

void* cacheAllocate(std::size_t size) {
    if (size == 0)
        size = 1;
    const std::size_t c = classOf(size);
    if (c < kClasses && gClasses[c].head != nullptr) {
        FreeObject* object = gClasses[c].head;
        gClasses[c].head = object->next;
        --gClasses[c].count;
        return object;
    }
    // Rounding up to the class size lets any freed object of the class serve
    // a later request of that class; a free object must hold its link.
    std::size_t rounded = (c + 1) * kGrain;
    if (rounded < sizeof(FreeObject))
        rounded = sizeof(FreeObject);
    return std::malloc(rounded);
}

void cacheFree(void* p, std::size_t size) {
    if (p == nullptr)
        return;
    const std::size_t c = classOf(size == 0 ? 1 : size);
    if (c < kClasses && gClasses[c].count < kKeepPerClass) {
        FreeObject* object = static_cast<FreeObject*>(p);
        object->next = gClasses[c].head;
        gClasses[c].head = object;
        ++gClasses[c].count;
        return;
    }
    std::free(p);
}

[[noreturn]] void outOfMemory() {
    RWRaise(RWErrorDescriptor{RWMATH_NOMEM, RW_TERMINATE, RWTAG_RWBLOCK}, "RWBlock");
    // The default handler never returns from a terminating error.
    std::abort();
}

// The element array of n elements of elementSize bytes; null for n = 0.
void* allocateElements(unsigned n, std::size_t elementSize) {
    if (n == 0)
        return nullptr;
    // On a 32-bit target n * elementSize can exceed size_t; a wrapped product
    // would allocate too little and every later write would corrupt memory.
    // (The common element sizes are tested against a constant, sparing the
    // division on every small allocation.)
    constexpr std::size_t kMaxBytes = static_cast<std::size_t>(-1);
    constexpr std::size_t kCommonSize = 16;
    const bool fits = (elementSize <= kCommonSize && n <= kMaxBytes / kCommonSize) ||
                      elementSize == 0 || n <= kMaxBytes / elementSize;
    if (!fits)
        outOfMemory();
    void* data = std::malloc(static_cast<std::size_t>(n) * elementSize);
    if (data == nullptr)
        outOfMemory();
    return data;
}

void* allocateRecord() {
    void* p = cacheAllocate(sizeof(RWBlock));
    if (p == nullptr)
        outOfMemory();
    return p;
}

} // namespace

RWBlock::RWBlock(unsigned n, std::size_t elementSize)
    : fRefs(1), fData(allocateElements(n, elementSize)) {}

RWBlock* RWBlock::create(unsigned n, std::size_t elementSize) {
    // One call does the whole job: creating a small vector is dominated by
    // call overhead.
    void* elements = allocateElements(n, elementSize);
    return ::new (allocateRecord()) RWBlock(elements);
}

void RWBlock::destroy() {
    std::free(fData);
    cacheFree(this, sizeof(RWBlock));
}

void* RWBlock::operator new(std::size_t size) {
    void* p = cacheAllocate(size);
    if (p == nullptr)
        outOfMemory();
    return p;
}

void RWBlock::operator delete(void* p) {
    cacheFree(p, sizeof(RWBlock));
}
