// RWBlock.h - the reference-counted storage block shared by the numeric
// vectors and the matrices built on them.
#ifndef KARVO_MATH_RWBLOCK_H
#define KARVO_MATH_RWBLOCK_H

#include <cstddef>
#include <cstdint>

#include "karvo/export.h"

/// A block of element storage shared by every vector record that views it.
///
/// A block is created with one reference for n elements of a given size: it
/// allocates exactly n * elementSize bytes, uninitialised, and none at all
/// (data() null) for n = 0. Each vector record holds one reference; the last
/// removeReference() frees the elements and the block record. The count is
/// 16 bits wide: a block that reaches 65535 references stays at that count
/// and is never freed, so that further sharing cannot wrap the count and free
/// storage that is still in use.
///
/// Block records come from a small-object cache that keeps up to 5 freed
/// records per size class, so creating and destroying a vector costs one heap
/// call (for the elements) rather than two.
///
/// Running out of memory (or a byte count that does not fit in size_t)
/// raises RWMATH_NOMEM with the name "RWBlock" and terminating severity.
class KARVO_API RWBlock final {
  public:
    /// The largest reference count; a block at this count is never freed.
    static constexpr std::uint16_t kMaxReferences = 0xFFFF;

    /// Creates a block with one reference and n uninitialised elements of
    /// elementSize bytes each.
    RWBlock(unsigned n, std::size_t elementSize);
    /// The same as new RWBlock(n, elementSize), in one call.
    static RWBlock* create(unsigned n, std::size_t elementSize);
    RWBlock(const RWBlock&) = delete;
    RWBlock& operator=(const RWBlock&) = delete;

    /// Takes one more reference.
    void addReference() {
        if (fRefs != kMaxReferences)
            ++fRefs;
    }
    /// Drops one reference; the last one deletes the block (this pointer is
    /// invalid afterwards).
    void removeReference() {
        // A block whose count saturated is shared beyond counting: kept.
        if (fRefs != kMaxReferences && --fRefs == 0)
            destroy();
    }
    /// The current reference count.
    unsigned references() const { return fRefs; }
    /// The element array; null for a block of 0 elements.
    void* data() const { return fData; }

    /// Block records are allocated through the small-object cache.
    static void* operator new(std::size_t size);
    static void operator delete(void* p);

  private:
    explicit RWBlock(void* data) : fRefs(1), fData(data) {}
    ~RWBlock() = default;
    // Frees the elements and returns the record to the cache.
    void destroy();

    std::uint16_t fRefs;
    void* fData;
};

#endif // KARVO_MATH_RWBLOCK_H
