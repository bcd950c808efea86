/* ma_memory.h - the tagged memory service of the host's memory library
 * (libMemory_s).
 *
 * Every request names the source line and file that made it. This stand-in
 * allocates with the runtime allocator and keeps a count of live blocks, so
 * that tests can prove that the plain-function modules release what they
 * allocate. It can also be told to fail allocations, so that the callers'
 * out-of-memory paths can be exercised. */
#ifndef KARVO_PLATFORM_MA_MEMORY_H
#define KARVO_PLATFORM_MA_MEMORY_H

#include <stdint.h>

#include "karvo/export.h"

KARVO_BEGIN_C

/* Returns size bytes of storage, or null when none is available (or a failure
 * was scheduled with MA_fail_after). A size of 0 yields a valid unique block.
 * flag is passed as 1 by every caller and otherwise ignored. */
KARVO_MEMORY_API void* MA_malloc(uint32_t size, int32_t line, const char* file, int32_t flag);
/* Releases storage obtained from MA_malloc. Null is ignored. */
KARVO_MEMORY_API void MA_free(void* pointer, int32_t line, const char* file);

/* Test support: the number of blocks obtained from MA_malloc and not yet
 * released. */
KARVO_MEMORY_API long MA_live_blocks(void);
/* Test support: the next `count` allocations succeed and every one after them
 * fails, until MA_fail_after(-1) restores normal service. */
KARVO_MEMORY_API void MA_fail_after(long count);

KARVO_END_C

#endif /* KARVO_PLATFORM_MA_MEMORY_H */
