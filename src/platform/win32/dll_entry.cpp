// dll_entry.cpp - the DLL entry point of libKarvoBase on Windows. The static
// objects of every module are constructed by the runtime before it runs; on
// process attach it only asks not to be told of thread starts and ends.
#include "os_layer.h"

#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        kos_disable_thread_library_calls(module);
    return TRUE;
}
