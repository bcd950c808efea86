// aa_debug.cpp - the debug printer: its destination modes and indentation.
#include "karvo/util/aa_debug.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "aa_debug_impl.h"
#include "karvo/platform/ma_memory.h"
#include "process_state.h"

int zelkor_debug = 0;

namespace {

const char* const kModuleFile = "util/aa_debug";
const char* const kIndentUnit = "   ";

// The printer's process-wide state and its defaults: standard error, no
// current entry, no indentation.
struct PrinterState {
    int mode = 1;
    karvo::detail::DebugFileEntry* current = nullptr;
    int indent = 0;
};
PrinterState gPrinter;

karvo::detail::DebugFileEntry* newEntry(int line) {
    return static_cast<karvo::detail::DebugFileEntry*>(
        MA_malloc(sizeof(karvo::detail::DebugFileEntry), line, kModuleFile, 1));
}

// The stream to format into for the current mode, opening a named file lazily.
FILE* destination() {
    switch (gPrinter.mode) {
    case 0:
        return stdout;
    case 2:
        if (gPrinter.current && gPrinter.current->fileName) {
            if (gPrinter.current->state == 1 || gPrinter.current->state == 2) {
                FILE* f = std::fopen(gPrinter.current->fileName,
                                     gPrinter.current->state == 1 ? "w" : "a");
                // A file that cannot be opened keeps its state, so the next print
                // tries again; meanwhile the text goes to standard output.
                if (!f)
                    return stdout;
                gPrinter.current->stream = f;
                gPrinter.current->state = 0;
            }
            if (gPrinter.current->stream)
                return gPrinter.current->stream;
        }
        return stdout;
    case 3:
        return (gPrinter.current && gPrinter.current->stream) ? gPrinter.current->stream : stdout;
    default:
        return stderr;
    }
}

// An entry for a caller's stream is in no list: once it stops being current
// nothing refers to it any more, so it is released rather than lost.
void releaseCallerEntry(karvo::detail::DebugFileEntry* entry) {
    if (entry && entry->state == 3)
        MA_free(entry, __LINE__, kModuleFile);
}

// Back to standard error, the current file closed, the named files forgotten.
void resetState() {
    AA_set_print_out(1, nullptr);
    karvo::detail::debugFilesClear();
    gPrinter = PrinterState();
    zelkor_debug = 0;
}
const karvo::detail::StateReset kReset(&resetState);

} // namespace

namespace karvo {
namespace detail {

DebugFileEntry* debugNewEntry(int line) {
    return newEntry(line);
}

} // namespace detail
} // namespace karvo

extern "C" int AA_get_print_out(char** name) {
    if (gPrinter.mode == 2 && name)
        *name = gPrinter.current ? gPrinter.current->fileName : nullptr;
    return gPrinter.mode;
}

extern "C" void AA_set_print_out(int mode, void* target) {
    using karvo::detail::DebugFileEntry;
    DebugFileEntry* previous = gPrinter.current;

    if (mode == 2) {
        const char* name = static_cast<const char*>(target);
        if (!name) {
            AA_indent();
            AA_debug_print("Cannot open debug output file\n");
            return;
        }
        DebugFileEntry* entry = nullptr;
        switch (karvo::detail::debugFileLookup(name, &entry)) {
        case karvo::detail::DebugLookup::Found:
            break;
        case karvo::detail::DebugLookup::NoList:
            AA_indent();
            AA_debug_print("Cannot create debug file list\n");
            return;
        case karvo::detail::DebugLookup::NoEntry:
            gPrinter.current = nullptr;
            releaseCallerEntry(previous);
            AA_indent();
            AA_debug_print("Cannot create debug file entry\n");
            return;
        }
        gPrinter.current = entry;
        gPrinter.mode = 2;
    } else if (mode == 3) {
        FILE* stream = static_cast<FILE*>(target);
        if (!stream)
            goto closePrevious;
        DebugFileEntry* entry = newEntry(__LINE__);
        if (!entry) {
            AA_indent();
            AA_debug_print("Cannot create debug file entry\n");
            return;
        }
        entry->fileName = nullptr;
        entry->state = 3;
        entry->stream = stream;
        gPrinter.current = entry;
        gPrinter.mode = 3;
    } else {
        gPrinter.mode = mode;
        gPrinter.current = nullptr;
    }

closePrevious:
    if (previous && previous->state == 0) {
        if (previous->stream)
            std::fclose(previous->stream);
        previous->stream = nullptr;
        previous->state = 2;
    }
    if (previous != gPrinter.current)
        releaseCallerEntry(previous);
}

extern "C" int AA_indent(void) {
    for (int i = 0; i < gPrinter.indent; ++i)
        AA_debug_print("%s", kIndentUnit);
    return 1;
}

extern "C" void AA_set_indent(int level) {
    if (level == -1)
        ++gPrinter.indent;
    else if (level == -2)
        --gPrinter.indent;
    else
        gPrinter.indent = level;
}

extern "C" int AA_debug_print(const char* format, ...) {
    FILE* out = destination();
    va_list args;
    va_start(args, format);
    int n = std::vfprintf(out, format, args);
    va_end(args);
    std::fflush(out);
    return n;
}

extern "C" int Aa_print_assert(const char* file, int line, const char* text) {
    AA_indent();
    return AA_debug_print("ASSERT (file %s, line %d): %s", file ? file : "(null)", line,
                          text ? text : "(null)");
}
