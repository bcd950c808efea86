// karvo_paths.cpp - Windows-style path helpers for tests.
#include "karvo_paths.h"

#include <cstdio>

#include "platform/os_layer.h"
#include "karvo_test.h"

namespace karvo_test {

std::string hostPath(const std::string& native) {
    std::string out = native;
#ifndef _WIN32
    for (char& c : out)
        if (c == '/')
            c = '\\';
#endif
    return out;
}

std::string nativePath(const std::string& host) {
    std::string out(host.size() + 1, '\0');
    if (kos_native_path(host.c_str(), &out[0], out.size()) != 0)
        return std::string();
    out.resize(out.find('\0'));
    return out;
}

bool writeHostFile(const std::string& host, const std::string& text) {
    FILE* f = std::fopen(nativePath(host).c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

std::string readHostFile(const std::string& host) {
    return readFile(nativePath(host));
}

namespace {

// The Windows runtime's status query fails on a directory named with a
// trailing backslash, so the tests ask for it without one.
std::string withoutTrailingSeparator(const std::string& host) {
    if (host.size() > 1 && host.back() == '\\' && host[host.size() - 2] != ':')
        return host.substr(0, host.size() - 1);
    return host;
}

} // namespace

bool hostExists(const std::string& host) {
    return kos_stat(withoutTrailingSeparator(host).c_str(), nullptr) == 0;
}

bool hostIsDirectory(const std::string& host) {
    KosStat info;
    return kos_stat(withoutTrailingSeparator(host).c_str(), &info) == 0 && info.isDirectory;
}

std::string makeHostTempDir() {
    return hostPath(makeTempDir());
}

} // namespace karvo_test
