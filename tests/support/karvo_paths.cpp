// karvo_paths.cpp - Windows-style path helpers for tests.
#include "karvo_paths.h"

#include <cstdio>

#include "host_paths.h"
#include "karvo_test.h"

namespace karvo_test {

std::string hostPath(const std::string& native) {
    return karvo_host::hostPath(native);
}

std::string nativePath(const std::string& host) {
    return karvo_host::nativePath(host);
}

bool writeHostFile(const std::string& host, const std::string& text) {
    // Binary mode writes the text byte for byte with no line-end translation, and "w" truncates
    // any file already there.
    FILE* f = std::fopen(nativePath(host).c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The file is closed even after a short write. The result is true only when both the whole
    // write and the close succeeded.
    return std::fclose(f) == 0 && ok;
}

std::string readHostFile(const std::string& host) {
    return readFile(nativePath(host));
}

bool hostExists(const std::string& host) {
    return karvo_host::exists(host);
}

bool hostIsDirectory(const std::string& host) {
    return karvo_host::isDirectory(host);
}

std::string makeHostTempDir() {
    // This is the per-test directory from makeTempDir, given in the Windows-style form the project
    // services expect.
    return hostPath(makeTempDir());
}

} // namespace karvo_test
