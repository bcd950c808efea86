// aa_debug_files.cpp - the list of named debug files, one entry per name, so
// that switching back to a name continues the same file. The list is a
// singly linked list structure; entries stay in it until the process ends.
#include "aa_debug_impl.h"

#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "karvo/platform/ma_memory.h"
#include "karvo/util/DS/ds_structures.h"
#include "os_layer.h"

namespace {

const char* const kModuleFile = "util/aa_debug";

DS_Structure* gDebugFiles = nullptr;

int sameName(void* item, void* key) {
    const auto* entry = static_cast<const karvo::detail::DebugFileEntry*>(item);
    return entry && entry->fileName &&
           std::strcmp(entry->fileName, static_cast<const char*>(key)) == 0;
}

// Release callback of the list: closes the entry's file and frees it.
int releaseEntry(void** slot, void*) {
    auto* entry = static_cast<karvo::detail::DebugFileEntry*>(*slot);
    if (entry) {
        if (entry->stream)
            std::fclose(entry->stream);
        std::free(entry->fileName);
        MA_free(entry, __LINE__, kModuleFile);
    }
    *slot = nullptr;
    return 1;
}

} // namespace

namespace karvo {
namespace detail {

DebugLookup debugFileLookup(const char* name, DebugFileEntry** entry) {
    int local = 0;
    // The list is used through its kind's method table, which is known to be
    // present once the list exists (checked below at creation).
    if (gDebugFiles) {
        const DS_Methods* methods = gDebugFiles->methods;
        void* node = methods->find(gDebugFiles, sameName, const_cast<char*>(name), &local);
        if (node) {
            *entry = static_cast<DebugFileEntry*>(methods->get_data(node, &local));
            return DebugLookup::Found;
        }
    } else {
        gDebugFiles = DS_create_type(DS_KIND_SLIST, &local, __LINE__, kModuleFile);
        if (!gDebugFiles)
            return DebugLookup::NoList;
        // Without the list kind registered the list could keep no entry, and
        // every switch back to a name would truncate its file again.
        if (!gDebugFiles->methods) {
            DS_destructor(&gDebugFiles, nullptr, nullptr, nullptr);
            return DebugLookup::NoList;
        }
    }
    DebugFileEntry* made = debugNewEntry(__LINE__);
    if (!made)
        return DebugLookup::NoEntry;
    made->fileName = kos_strdup(name);
    made->state = 1;
    made->stream = nullptr;
    // An entry whose name could not be copied, or that the list cannot take,
    // would be lost as soon as another destination is chosen.
    if (!made->fileName || !gDebugFiles->methods->add(gDebugFiles, made, &local)) {
        std::free(made->fileName);
        MA_free(made, __LINE__, kModuleFile);
        return DebugLookup::NoEntry;
    }
    *entry = made;
    return DebugLookup::Found;
}

void debugFilesClear() {
    if (!gDebugFiles)
        return;
    // The release callback takes its argument only when one is given.
    int unused = 0;
    DS_destructor(&gDebugFiles, releaseEntry, &unused, nullptr);
    gDebugFiles = nullptr;
}

} // namespace detail
} // namespace karvo
