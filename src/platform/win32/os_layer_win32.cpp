// os_layer_win32.cpp - the operating-system calls on Windows: the runtime's
// own functions, paths used as given.
#include "os_layer.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <direct.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>

// The path is copied unchanged, with the same size rule and empty output on failure as the POSIX
// mapping.
extern "C" int kos_native_path(const char* path, char* out, size_t size) {
    if (!path || !out || size == 0)
        return -1;
    size_t n = std::strlen(path);
    if (n + 1 > size) {
        out[0] = '\0';
        return -1;
    }
    std::memcpy(out, path, n + 1);
    return 0;
}

extern "C" int kos_stat(const char* path, KosStat* info) {
    if (!path)
        return -1;
    // The runtime's _stat refuses a directory named with a trailing separator
    // ("C:\\dir\\"), except a drive's root.
    std::string name(path);
    // Every trailing separator is trimmed, but a drive root keeps its one: "C:\dir\\" becomes
    // "C:\dir", while "C:\" and a lone "\" stay as they are.
    while (name.size() > 1 && (name.back() == '\\' || name.back() == '/') &&
           !(name.size() == 3 && name[1] == ':'))
        name.pop_back();
    struct _stat st;
    if (::_stat(name.c_str(), &st) != 0)
        return -1;
    if (info) {
        // Only the directory bit of the mode is tested.
        info->isDirectory = (st.st_mode & _S_IFDIR) ? 1 : 0;
        info->size = static_cast<long long>(st.st_size);
    }
    return 0;
}

extern "C" int kos_mkdir(const char* path) {
    if (!path)
        return -1;
    return ::_mkdir(path) == 0 ? 0 : -1;
}

extern "C" int kos_getdrive(void) {
    return ::_getdrive();
}

extern "C" char* kos_strdup(const char* text) {
    // _strdup allocates with the runtime's allocator, so the copy is released with free.
    return text ? ::_strdup(text) : nullptr;
}

extern "C" int kos_remove(const char* path) {
    if (!path)
        return -1;
    return std::remove(path) == 0 ? 0 : -1;
}

extern "C" int kos_rename(const char* from, const char* to) {
    if (!from || !to)
        return -1;
    // REPLACE_EXISTING overwrites a target that already exists, and COPY_ALLOWED lets a move
    // between volumes go ahead by copying and then deleting.
    return ::MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) ? 0 : -1;
}

extern "C" void kos_disable_thread_library_calls(void* module) {
    // A null module, which is what the POSIX load hook passes, is ignored.
    if (module)
        ::DisableThreadLibraryCalls(static_cast<HMODULE>(module));
}
