// TautoArrayBase.h - scratch arrays on one process-wide stack-like buffer.
//
// A scratch array takes its elements from a shared buffer instead of the
// heap: construction hands out the next count × elementSize bytes (after a
// pad that puts the first element a multiple of elementSize bytes from the
// buffer start), destruction gives them back. Scratch arrays must therefore
// be destroyed in the reverse order of their creation, as locals are.
//
// When the buffer is too small it grows by whole granules (8192 bytes at
// first; setIncrementSize): the bytes in use are copied into a new block and
// the old block is kept in fsToBeCleared, because live scratch arrays still
// point into it, until the use falls back to 0; the buffer itself is kept
// for reuse. When the buffer cannot grow, or the request does not fit a
// 32-bit count of bytes, construction throws std::bad_alloc and the shared
// state is unchanged.
//
// The state is process-wide and unsynchronised. Scratch arrays are not
// copyable.
#ifndef KARVO_AUTO_CONTAINERS_TAUTOARRAYBASE_H
#define KARVO_AUTO_CONTAINERS_TAUTOARRAYBASE_H

#include <cstdint>
#include <type_traits>

#include "karvo/auto/containers/TcharPtrArray.h"
#include "karvo/export.h"

namespace karvo {
namespace detail {
struct ScratchState;
} // namespace detail
} // namespace karvo

/// The scratch-array base; see the file comment.
class KARVO_API TautoArrayBase {
    friend struct karvo::detail::ScratchState; // returns the buffer to its state at load
  public:
    /// Gives the bytes back; the old buffers are freed when the use is 0.
    virtual ~TautoArrayBase();
    TautoArrayBase(const TautoArrayBase&) = delete;
    TautoArrayBase& operator=(const TautoArrayBase&) = delete;

    /// The number of elements.
    unsigned size() const { return fCount; }

    /// Bytes in the shared buffer.
    static int bufferSize() { return fsBufferSize; }
    /// Bytes handed out, pads included.
    static int currentUse() { return fsCurrentUse; }
    /// The granule by which the buffer grows.
    static unsigned incrementalSize() { return fsBufIncSize; }
    /// Sets the granule; 0 is taken as 1.
    static void setIncrementSize(unsigned n) { fsBufIncSize = n ? n : 1; }

  protected:
    /// Takes count elements of elementSize bytes from the shared buffer
    /// (none for a count of 0, base() null); throws std::bad_alloc.
    TautoArrayBase(unsigned short elementSize, unsigned int count)
        : fBase(nullptr), fElementSize(elementSize), fCount(count), fPad(0) {
        if (count == 0)
            return;
        // Each element starts a multiple of its size from the buffer start.
        uint32_t pad = elementSize ? static_cast<uint32_t>(fsCurrentUse) % elementSize : 0;
        if (pad)
            pad = elementSize - pad;
        const uint64_t need = uint64_t{elementSize} * count + pad;
        if (need <= static_cast<uint64_t>(int64_t{fsBufferSize} - fsCurrentUse))
            take(pad, need);
        else
            growAndTake(pad, need);
    }
    /// The first element; null when the count is 0.
    unsigned char* base() const { return fBase; }

  private:
    // Hands out need bytes after pad bytes at the end of the use.
    void take(uint32_t pad, uint64_t need) {
        fPad = pad;
        fBase = fsBuffer + fsCurrentUse + pad;
        fsCurrentUse += static_cast<int32_t>(need);
    }
    // Grows the buffer until need bytes are free, then takes them.
    void growAndTake(uint32_t pad, uint64_t need);

    unsigned char* fBase;
    unsigned short fElementSize;
    uint32_t fCount;
    uint32_t fPad;

    static unsigned char* fsBuffer;
    static int32_t fsBufferSize;
    static int32_t fsCurrentUse;
    static uint32_t fsBufIncSize;
    static TcharPtrArray fsToBeCleared;
};

/// A scratch array of count elements of T, uninitialised (T must be
/// trivially copyable and destructible, at most 65535 bytes).
template <class T>
class TautoArray : public TautoArrayBase {
    static_assert(std::is_trivially_copyable<T>::value && std::is_trivially_destructible<T>::value,
                  "scratch elements are raw bytes");
    static_assert(sizeof(T) <= 65535, "the element size is 16 bits");

  public:
    explicit TautoArray(unsigned count)
        : TautoArrayBase(static_cast<unsigned short>(sizeof(T)), count) {}
    /// Element i (unchecked).
    T& operator[](unsigned i) { return data()[i]; }
    const T& operator[](unsigned i) const { return data()[i]; }
    /// The first element; null when the count is 0.
    T* data() const { return reinterpret_cast<T*>(base()); }
};

#endif // KARVO_AUTO_CONTAINERS_TAUTOARRAYBASE_H
