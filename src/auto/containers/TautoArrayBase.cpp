// TautoArrayBase.cpp - the shared scratch buffer.
#include "karvo/auto/containers/TautoArrayBase.h"

#include <cstring>
#include <new>

#include "container_memory.h"
#include "process_state.h"

using namespace karvo::detail;

// On 32-bit builds the object is pinned at 20 bytes, so adding or widening a field fails the build
// there.
static_assert(sizeof(void*) != 4 || sizeof(TautoArrayBase) == 20,
              "TautoArrayBase is 20 bytes on 32-bit");

namespace {

// The granule the buffer grows by until setIncrementSize changes it.
constexpr uint32_t kDefaultIncrement = 8192;

} // namespace

// One buffer is shared by every scratch array: fsBufferSize bytes are allocated, and the first
// fsCurrentUse of them are held by live arrays.
unsigned char* TautoArrayBase::fsBuffer = nullptr;
int32_t TautoArrayBase::fsBufferSize = 0;
int32_t TautoArrayBase::fsCurrentUse = 0;
uint32_t TautoArrayBase::fsBufIncSize = kDefaultIncrement;
// Old blocks that were replaced while arrays still pointed into them wait here until use drops
// back to zero.
TcharPtrArray TautoArrayBase::fsToBeCleared(32);

namespace karvo {
namespace detail {

struct ScratchState {
    // Back to no buffer and the first granule. Live scratch arrays point into
    // the buffer, so while any exists nothing is released.
    static void reset() {
        if (TautoArrayBase::fsCurrentUse != 0)
            return;
        for (unsigned i = 0; i < TautoArrayBase::fsToBeCleared.length(); ++i)
            containerRelease(TautoArrayBase::fsToBeCleared[i]);
        TautoArrayBase::fsToBeCleared.reset();
        containerRelease(TautoArrayBase::fsBuffer);
        TautoArrayBase::fsBuffer = nullptr;
        TautoArrayBase::fsBufferSize = 0;
        TautoArrayBase::fsBufIncSize = kDefaultIncrement;
    }
};

} // namespace detail
} // namespace karvo

namespace {

const StateReset kReset(&ScratchState::reset);

} // namespace

// The buffer grows by whole granules, always at least one more than the shortfall strictly needs.
// For example, with size 8192, use 8000 and need 300, the shortfall is 108, which gives 108 / 8192
// + 1 = 1 granule and a new size of 16384. A shortfall of exactly 8192 gives two granules.
void TautoArrayBase::growAndTake(uint32_t pad, uint64_t need) {
    const int64_t free = int64_t{fsBufferSize} - fsCurrentUse;
    // The counters are int32_t, so any total use past INT32_MAX is refused before anything is
    // allocated.
    if (uint64_t{static_cast<uint32_t>(fsCurrentUse)} + need > INT32_MAX)
        throw std::bad_alloc();
    const uint64_t grow =
        (static_cast<uint64_t>(static_cast<int64_t>(need) - free) / fsBufIncSize + 1) *
        fsBufIncSize;
    const uint64_t size = uint64_t{static_cast<uint32_t>(fsBufferSize)} + grow;
    if (size > INT32_MAX)
        throw std::bad_alloc();
    auto* block = static_cast<unsigned char*>(containerAllocate(static_cast<size_t>(size)));
    if (!block)
        throw std::bad_alloc();
    // The old block is kept, not released, and its used bytes are copied over. Arrays already
    // handed out keep valid pointers, and the copy gives the new block the same prefix.
    if (fsBuffer && fsCurrentUse) {
        // Live scratch arrays still point into the old block.
        if (fsToBeCleared.addLast(reinterpret_cast<signed char*>(fsBuffer)) != 0) {
            // If the old block cannot be recorded, the new one is released and the buffer stays as
            // it was.
            containerRelease(block);
            throw std::bad_alloc();
        }
        std::memcpy(block, fsBuffer, static_cast<size_t>(fsCurrentUse));
    } else {
        containerRelease(fsBuffer);
    }
    fsBuffer = block;
    fsBufferSize = static_cast<int32_t>(size);
    // The free space now covers need, so take gets the same arguments that were passed in.
    take(pad, need);
}

TautoArrayBase::~TautoArrayBase() {
    if (fCount == 0)
        return;
    // The array gives back fElementSize times fCount plus fPad bytes. An array with no elements
    // gives back nothing.
    fsCurrentUse -= static_cast<int32_t>(uint32_t{fElementSize} * fCount + fPad);
    // With no array live, no pointer into a retired block remains, so all retired blocks are
    // released together.
    if (fsCurrentUse == 0 && !fsToBeCleared.isEmpty()) {
        for (unsigned i = 0; i < fsToBeCleared.length(); ++i)
            containerRelease(fsToBeCleared[i]);
        fsToBeCleared.reset();
    }
}
