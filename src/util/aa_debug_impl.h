// aa_debug_impl.h - the debug printer's file entries, shared with the
// debug-file list that keeps the named ones.
#ifndef KARVO_SRC_UTIL_AA_DEBUG_IMPL_H
#define KARVO_SRC_UTIL_AA_DEBUG_IMPL_H

#include <cstdio>

namespace karvo {
namespace detail {

// One debug destination. state: 0 open, 1 not opened yet (the first print
// truncates), 2 closed (the next print appends), 3 a caller's stream.
struct DebugFileEntry {
    char* fileName; // owned copy; null for a caller's stream
    int state;
    FILE* stream;
};

// A new, unfilled entry from the memory service, or null.
DebugFileEntry* debugNewEntry(int line);

enum class DebugLookup { Found, NoList, NoEntry };

// Finds the entry of a file name in the debug-file list, or makes one (state 1,
// no stream, a copy of the name) and adds it. NoList: the list could not be
// created; NoEntry: a new entry could not be made.
DebugLookup debugFileLookup(const char* name, DebugFileEntry** entry);

// Closes every named file, releases every entry and the list itself. The
// printer must not be using a named file.
void debugFilesClear();

} // namespace detail
} // namespace karvo

#endif // KARVO_SRC_UTIL_AA_DEBUG_IMPL_H
