// container_memory.cpp - the containers' storage, on the structures layer's
// allocator so that DS_fail_after reaches it.
#include "auto/containers/container_memory.h"

#include <cstdlib>

#include "util/DS/ds_impl.h"

namespace karvo {
namespace detail {

void* containerAllocate(size_t bytes) {
    return dsAllocate(bytes ? bytes : 1);
}

void* containerResize(void* block, size_t bytes) {
    return dsReallocate(block, bytes ? bytes : 1);
}

void containerRelease(void* block) {
    std::free(block);
}

} // namespace detail
} // namespace karvo
