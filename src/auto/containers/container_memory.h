// container_memory.h - where the arrays' storage comes from, and the size
// arithmetic that guards it.
//
// Every block of the arrays, the scratch buffer and the list groups comes
// from the runtime allocator through these functions, which honour the
// failure countdown of DS_fail_after so that tests can reach every
// out-of-storage path.
#ifndef KARVO_SRC_AUTO_CONTAINERS_CONTAINER_MEMORY_H
#define KARVO_SRC_AUTO_CONTAINERS_CONTAINER_MEMORY_H

#include <cstddef>
#include <cstdint>

namespace karvo {
namespace detail {

// malloc / realloc / free; null when the storage cannot be had. A failed
// resize leaves the old block as it was.
void* containerAllocate(size_t bytes);
void* containerResize(void* block, size_t bytes);
void containerRelease(void* block);

// n × size as a byte count, or false when it does not fit a size_t.
inline bool byteCount(uint64_t n, uint64_t size, size_t* bytes) {
    if (size && n > SIZE_MAX / size)
        return false;
    *bytes = static_cast<size_t>(n * size);
    return true;
}

// The growth rule: the physical size that holds n elements when physical
// do not, the shortfall rounded up to whole increments. Capped at the
// largest 32-bit size (n itself always fits).
inline uint32_t grownSize(uint32_t physical, uint32_t increment, uint32_t n) {
    uint64_t grown = increment >= n ? uint64_t{physical} + increment
                                    : uint64_t{physical} +
                                          (uint64_t{n - physical - 1} / increment + 1) * increment;
    return grown > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(grown);
}

// The increment after storage moved: ⌊increment × 1.25⌋ + 1, computed in
// floating point, until it reaches 2147483647.
inline uint32_t nextIncrement(uint32_t increment) {
    if (increment >= 2147483647u)
        return increment;
    return static_cast<uint32_t>(static_cast<double>(increment) * 1.25) + 1;
}

// Whether p points into the places of a block of `places` elements of
// `size` bytes at data. Compared as addresses: pointers into unrelated blocks
// do not order.
inline bool blockHolds(const unsigned char* data, uint32_t places, uint32_t size, const void* p) {
    const auto a = reinterpret_cast<uintptr_t>(p);
    const auto begin = reinterpret_cast<uintptr_t>(data);
    return data && a >= begin && a - begin < uint64_t{places} * size;
}

// length + d as a new logical size, checked without overflow.
enum class SizeChange { kOk, kBelowZero, kTooBig };
inline SizeChange changedLength(uint32_t length, long d, uint32_t* out) {
    if (d < 0 && static_cast<uint64_t>(-(d + 1)) + 1 > length)
        return SizeChange::kBelowZero;
    if (d > 0 && static_cast<uint64_t>(d) > UINT32_MAX - length)
        return SizeChange::kTooBig;
    *out = static_cast<uint32_t>(static_cast<int64_t>(length) + d);
    return SizeChange::kOk;
}

// A removal run cut to the elements that exist: the count of elements from
// index on that removeAt takes away (0 when index is at or past length).
inline uint32_t removalRun(uint32_t length, uint32_t index, uint32_t count) {
    if (index >= length)
        return 0;
    return count > length - index ? length - index : count;
}

} // namespace detail
} // namespace karvo

#endif // KARVO_SRC_AUTO_CONTAINERS_CONTAINER_MEMORY_H
