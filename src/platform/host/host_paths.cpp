// host_paths.cpp - host-side path helpers over the OS layer.
#include "host_paths.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "os_layer.h"

namespace karvo_host {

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
    out.resize(std::strlen(out.c_str()));
    return out;
}

namespace {

// The Windows runtime's status query fails on a directory named with a
// trailing backslash, so directories are asked for without one.
std::string withoutTrailingSeparator(const std::string& host) {
    if (host.size() > 1 && host.back() == '\\' && host[host.size() - 2] != ':')
        return host.substr(0, host.size() - 1);
    return host;
}

} // namespace

bool exists(const std::string& host) {
    return kos_stat(withoutTrailingSeparator(host).c_str(), nullptr) == 0;
}

bool isDirectory(const std::string& host) {
    KosStat info;
    return kos_stat(withoutTrailingSeparator(host).c_str(), &info) == 0 && info.isDirectory;
}

bool makeDirectory(const std::string& host) {
    return kos_mkdir(host.c_str()) == 0;
}

int currentDrive() {
    return kos_getdrive();
}

std::string systemTempDirectory() {
    const char* dir = std::getenv("TMPDIR");
#ifdef _WIN32
    if (!dir)
        dir = std::getenv("TEMP");
    if (!dir)
        dir = std::getenv("TMP");
    std::string root = dir ? dir : ".";
    while (root.size() > 1 && (root.back() == '\\' || root.back() == '/'))
        root.pop_back();
#else
    std::string root = dir ? dir : "/tmp";
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
#endif
    return root;
}

std::string makeTempDirectory(const std::string& stem, const std::string& parent) {
    std::string host = hostPath(parent.empty() ? systemTempDirectory() : parent);
    if (!host.empty() && host.back() != '\\')
        host += '\\';
    // A counter makes names unique within the process; the clock separates
    // processes started from the same folder.
    static std::atomic<unsigned> counter{0};
    auto clock = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string dir = host + stem + "_" + std::to_string(clock % 1000000007ULL) + "_" +
                          std::to_string(++counter);
        if (makeDirectory(dir))
            return dir + "\\";
    }
    return std::string();
}

} // namespace karvo_host
