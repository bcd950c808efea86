// memory_service.cpp - the tagged memory service on the runtime allocator.
// The tags are accepted and ignored; a live-block count and a scheduled
// failure serve the tests.
#include "karvo/platform/ma_memory.h"

#include <cstdlib>

#include "os_layer.h"

namespace {

long gLiveBlocks = 0;

} // namespace

extern "C" void* MA_malloc(uint32_t size, int32_t, const char*, int32_t) {
    if (!kos_allocation_allowed())
        return nullptr;
    // malloc(0) may return null; every successful request gets a real block.
    void* block = std::malloc(size ? size : 1);
    if (block)
        ++gLiveBlocks;
    return block;
}

extern "C" void MA_free(void* pointer, int32_t, const char*) {
    if (!pointer)
        return;
    --gLiveBlocks;
    std::free(pointer);
}

extern "C" long MA_live_blocks(void) {
    return gLiveBlocks;
}

extern "C" void MA_fail_after(long count) {
    kos_fail_after(count);
}
