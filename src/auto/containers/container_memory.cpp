// container_memory.cpp - the containers' storage, on the runtime allocator
// behind the library's allocation countdown, so that DS_fail_after reaches it.
#include "container_memory.h"

#include <cstdlib>

#include "os_layer.h"

namespace karvo {
namespace detail {

void* containerAllocate(size_t bytes) {
    return kos_allocation_allowed() ? std::malloc(bytes ? bytes : 1) : nullptr;
}

void* containerResize(void* block, size_t bytes) {
    return kos_allocation_allowed() ? std::realloc(block, bytes ? bytes : 1) : nullptr;
}

void containerRelease(void* block) {
    std::free(block);
}

} // namespace detail
} // namespace karvo
