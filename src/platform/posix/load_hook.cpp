// load_hook.cpp - stands where the DLL entry point is on Windows: runs once when
// the shared library is loaded, after the static objects are constructed.
#include "os_layer.h"

namespace {

__attribute__((constructor)) void karvoLibraryLoaded() {
    kos_disable_thread_library_calls(nullptr);
}

} // namespace
