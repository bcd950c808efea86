// vk_os.cpp - the base library's file operations over the OS layer.
#include "karvo/platform/vk_os.h"

#include <cstdio>
#include <cstring>

#include "os_layer.h"

namespace vkUtil {

Error::Error() : fCode(kNone) {}

Error::Error(Code code, const std::string& message) : fCode(code), fMessage(message) {}

} // namespace vkUtil

namespace {

using vkUtil::Error;

Error fail(Error::Code code, const char* what, const char* path) {
    return Error(code, std::string(what) + ": " + path);
}

bool isFile(const char* path) {
    KosStat info;
    return kos_stat(path, &info) == 0 && !info.isDirectory;
}

bool exists(const char* path) {
    return kos_stat(path, nullptr) == 0;
}

// Opens a Windows-style path with the runtime's stream functions.
FILE* openMapped(const char* path, const char* mode) {
    std::string native(std::strlen(path) + 1, '\0');
    if (kos_native_path(path, &native[0], native.size()) != 0)
        return nullptr;
    return std::fopen(native.c_str(), mode);
}

// Copies the bytes of from into the new file to; false when any step fails.
bool copyBytes(const char* from, const char* to, Error* error) {
    FILE* in = openMapped(from, "rb");
    if (!in) {
        *error = fail(Error::kCannotRead, "cannot open for reading", from);
        return false;
    }
    FILE* out = openMapped(to, "wb");
    if (!out) {
        std::fclose(in);
        *error = fail(Error::kCannotWrite, "cannot create", to);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        if (std::fwrite(buffer, 1, n, out) != n) {
            ok = false;
            *error = fail(Error::kCannotWrite, "cannot write", to);
            break;
        }
    }
    if (ok && std::ferror(in)) {
        ok = false;
        *error = fail(Error::kCannotRead, "cannot read", from);
    }
    std::fclose(in);
    if (std::fclose(out) != 0 && ok) {
        ok = false;
        *error = fail(Error::kCannotWrite, "cannot write", to);
    }
    return ok;
}

// The checks a copy and a move share: both paths given, the source a file, and
// the target absent unless it may be overwritten.
Error checkTransfer(const char* from, const char* to, bool overwrite) {
    if (!from || !to)
        return Error(Error::kBadArgument, "no path given");
    if (!isFile(from))
        return fail(Error::kNotFound, "no such file", from);
    if (!overwrite && exists(to))
        return fail(Error::kTargetExists, "target exists", to);
    return Error();
}

} // namespace

namespace vkOS {

Error fileDelete(const char* path) {
    if (!path)
        return Error(Error::kBadArgument, "no path given");
    if (!isFile(path))
        return fail(Error::kNotFound, "no such file", path);
    if (kos_remove(path) != 0)
        return fail(Error::kCannotRemove, "cannot remove", path);
    return Error();
}

Error fileCopy(const char* from, const char* to, bool overwrite) {
    if (Error refused = checkTransfer(from, to, overwrite))
        return refused;
    // The bytes go to a file beside the target that is renamed into place only
    // when complete: a failure never leaves half a file under the target's name,
    // and a file copied onto itself is read whole before it is replaced.
    std::string partial = std::string(to) + ".~copy";
    Error error;
    if (!copyBytes(from, partial.c_str(), &error)) {
        kos_remove(partial.c_str());
        return error;
    }
    if (kos_rename(partial.c_str(), to) != 0) {
        kos_remove(partial.c_str());
        return fail(Error::kCannotWrite, "cannot replace", to);
    }
    return Error();
}

Error fileMove(const char* from, const char* to, bool overwrite) {
    if (Error refused = checkTransfer(from, to, overwrite))
        return refused;
    if (kos_rename(from, to) == 0)
        return Error();
    // A rename cannot cross file systems: copy, then remove the source.
    Error error = fileCopy(from, to, true);
    if (error)
        return error;
    if (kos_remove(from) != 0)
        return fail(Error::kCannotRemove, "copied but cannot remove", from);
    return Error();
}

} // namespace vkOS
