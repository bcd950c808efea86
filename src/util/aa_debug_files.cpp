// aa_debug_files.cpp - the list of named debug files, one entry per name, so
// that switching back to a name continues the same file.
#include "util/aa_debug_impl.h"

#include <cstring>

#include "karvo/platform/ma_memory.h"
#include "karvo/platform/os_layer.h"

namespace karvo {
namespace detail {

// Interim: without the structure kinds every switch makes a fresh entry.
DebugLookup debugFileLookup(const char* name, DebugFileEntry** entry) {
    DebugFileEntry* made = debugNewEntry(__LINE__);
    if (!made)
        return DebugLookup::NoEntry;
    made->fileName = kos_strdup(name);
    made->state = 1;
    made->stream = nullptr;
    *entry = made;
    return DebugLookup::Found;
}

} // namespace detail
} // namespace karvo
