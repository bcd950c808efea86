// os_layer_posix.cpp - the operating-system calls on POSIX systems, with the
// Windows-style path mapping.
#include "os_layer.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace {

// Drops a leading drive ("C:") and turns backslashes into slashes.
std::string mapPath(const char* path) {
    // A null path is never passed here, because every caller checks for null first.
    std::string out;
    // Only a letter and colon at the very start count as a drive: "C:\proj\pix" becomes
    // "/proj/pix" and "pix\a" stays relative as "pix/a". For an empty path path[1] is never read.
    if (std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':')
        path += 2;
    for (const char* p = path; *p; ++p)
        out += (*p == '\\') ? '/' : *p;
    return out;
}

} // namespace

extern "C" int kos_native_path(const char* path, char* out, size_t size) {
    if (!path || !out || size == 0)
        return -1;
    std::string mapped = mapPath(path);
    // The size includes the terminator, so a 9-character mapping needs size 10; when it does not
    // fit, out is left as an empty string.
    if (mapped.size() + 1 > size) {
        out[0] = '\0';
        return -1;
    }
    std::memcpy(out, mapped.c_str(), mapped.size() + 1);
    return 0;
}

extern "C" int kos_stat(const char* path, KosStat* info) {
    if (!path)
        return -1;
    struct stat st;
    if (::stat(mapPath(path).c_str(), &st) != 0)
        return -1;
    if (info) {
        info->isDirectory = S_ISDIR(st.st_mode) ? 1 : 0;
        info->size = static_cast<long long>(st.st_size);
    }
    return 0;
}

extern "C" int kos_mkdir(const char* path) {
    if (!path)
        return -1;
    // The process umask still trims the requested mode.
    return ::mkdir(mapPath(path).c_str(), 0777) == 0 ? 0 : -1;
}

extern "C" int kos_getdrive(void) {
    // POSIX has no drives, so this always reports C.
    return 3;
}

extern "C" char* kos_strdup(const char* text) {
    if (!text)
        return nullptr;
    size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy)
        std::memcpy(copy, text, n);
    return copy;
}

extern "C" int kos_remove(const char* path) {
    if (!path)
        return -1;
    return std::remove(mapPath(path).c_str()) == 0 ? 0 : -1;
}

extern "C" int kos_rename(const char* from, const char* to) {
    if (!from || !to)
        return -1;
    // Both names are mapped; POSIX rename replaces an existing target, as the header requires.
    return std::rename(mapPath(from).c_str(), mapPath(to).c_str()) == 0 ? 0 : -1;
}

// There is nothing to do here; the load hook calls it so both platforms run the same startup step.
extern "C" void kos_disable_thread_library_calls(void*) {}
