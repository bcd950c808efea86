// ze_filename.cpp - parsing of frame-numbered names and lookup of their files.
#include "karvo/util/ze_filename.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "karvo/platform/ma_memory.h"
#include "os_layer.h"
#include "karvo/util/db_filename.h"
#include "karvo/util/rtb_hooks.h"

namespace {

const char* const kModuleFile = "util/ze_filename";

// The zero run every name starts with.
constexpr int kMinimumZeroRun = 3;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

bool hasSeparator(const char* begin, const char* end) {
    for (const char* p = begin; p < end; ++p)
        if (isSeparator(*p))
            return true;
    return false;
}

char* copyText(const char* text, size_t length) {
    char* copy =
        static_cast<char*>(MA_malloc(static_cast<uint32_t>(length + 1), __LINE__, kModuleFile, 1));
    if (copy) {
        std::memcpy(copy, text, length);
        copy[length] = '\0';
    }
    return copy;
}

void freeText(char*& text) {
    if (text)
        MA_free(text, __LINE__, kModuleFile);
    text = nullptr;
}

// The value of the leading decimal digits, held at INT_MAX when larger.
int leadingNumber(const char* text) {
    long long value = 0;
    for (const char* p = text; isDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}

bool fileExists(const char* path) {
    return path[0] != '\0' && kos_stat(path, nullptr) == 0;
}

// The walk callback of the frame range: counts the frames it is shown.
int countFrame(void*, void* counter, int*) {
    ++*static_cast<int*>(counter);
    return 1;
}

} // namespace

ZE_Filename::ZE_Filename() : ZE_Filename("", 1) {}

ZE_Filename::ZE_Filename(const char* name, int type)
    : fFullName(nullptr), fBaseName(nullptr), fSequence(0), fFrame(-1), fType(type),
      fZeroRun(kMinimumZeroRun) {
    setFilename(name);
}

ZE_Filename::ZE_Filename(const ZE_Filename& other)
    : fFullName(nullptr), fBaseName(nullptr), fSequence(0), fFrame(-1), fType(1),
      fZeroRun(kMinimumZeroRun) {
    *this = other;
}

ZE_Filename& ZE_Filename::operator=(const ZE_Filename& other) {
    if (this == &other)
        return *this;
    release();
    if (other.fFullName)
        fFullName = copyText(other.fFullName, std::strlen(other.fFullName));
    if (other.fBaseName)
        fBaseName = copyText(other.fBaseName, std::strlen(other.fBaseName));
    fSequence = other.fSequence;
    fFrame = other.fFrame;
    fType = other.fType;
    fZeroRun = other.fZeroRun;
    return *this;
}

ZE_Filename::~ZE_Filename() {
    release();
}

void ZE_Filename::release() {
    freeText(fFullName);
    freeText(fBaseName);
}

const char* ZE_Filename::Filename() const {
    return fFullName;
}

const char* ZE_Filename::BaseFilename() const {
    return fBaseName ? fBaseName : fFullName;
}

int ZE_Filename::Frame() const {
    return fFrame;
}

int ZE_Filename::Sequence() const {
    return fSequence;
}

long ZE_Filename::setFilename(const char* name) {
    if (fFullName && name && std::strcmp(name, fFullName) == 0)
        return 1;
    // The name may be one of the strings held here (BaseFilename() passed
    // back to strip the frame number) or lie inside one: copy it before they
    // are released, and parse the copy.
    const size_t length = name ? std::strlen(name) : 0;
    char* copy = name ? copyText(name, length) : nullptr;
    release();
    if (!name)
        return 1;
    fFullName = copy;
    if (!fFullName) {
        fSequence = 0;
        return 1;
    }
    name = fFullName;

    const char* separator = std::strrchr(name, '.');
    if (separator && hasSeparator(separator, name + length))
        separator = nullptr;
    if (separator && isDigit(separator[1])) {
        if (separator == name) {
            separator = nullptr;
        } else {
            int zeros = 0;
            while (separator[1 + zeros] == '0')
                ++zeros;
            if (zeros > fZeroRun)
                fZeroRun = zeros;
        }
    } else if (separator && separator[1] == 'Z') {
        // A compressed frame: the frame number is the field before ".Z". When
        // that field is not a number (a.b.Z) or lies in a directory
        // (dir.1\file.Z) the name is not a sequence.
        const char* previous = separator - 1;
        while (previous > name && *previous != '.')
            --previous;
        if (previous > name && *previous == '.' && isDigit(previous[1]) &&
            !hasSeparator(previous, separator))
            separator = previous;
        else
            separator = nullptr;
    } else {
        separator = nullptr;
    }

    if (!separator) {
        fSequence = 0;
        return 1;
    }
    fBaseName = copyText(name, static_cast<size_t>(separator - name));
    if (!fBaseName) {
        fSequence = 0; // keep the name whole rather than lose it
        return 1;
    }
    fFrame = leadingNumber(separator + 1);
    fSequence = 1;
    freeText(fFullName);
    return 1;
}

int ZE_Filename::setFrame(int frame) {
    int previous = fFrame;
    if (frame != fFrame) {
        fFrame = frame;
        fSequence = 1;
        // A name kept whole becomes the base name of its frames; without one
        // the lookup would have nothing to try.
        if (!fBaseName && fFullName)
            fBaseName = copyText(fFullName, std::strlen(fFullName));
    }
    return previous;
}

long ZE_Filename::tryName(char* out, const char* name) const {
    // An empty name, a data type without a directory, or a name that does not
    // fit the path buffer has no path of its own: what expand_filename leaves
    // is a directory (or a cut path), which must not be found in its place.
    if (name[0] == '\0' || !expand_filename(out, name, fType)) {
        out[0] = '\0';
        return 0;
    }
    if (fileExists(out))
        return 1;
    size_t length = std::strlen(out);
    bool compressed = length + 2 < DB_PATH_BUFFER_SIZE;
    if (compressed) {
        std::memcpy(out + length, ".Z", 3);
        if (fileExists(out))
            return 1;
        out[length] = '\0';
    }
    if (fType != PIX_DATA && fType != MASK_DATA)
        return 0;
    char* expanded = Ar_expand_pixname(out, 1);
    if (!expanded)
        return 0;
    long found = fileExists(expanded) ? 1 : 0;
    if (found)
        std::snprintf(out, DB_PATH_BUFFER_SIZE, "%s", expanded);
    MA_free(expanded, __LINE__, kModuleFile);
    return found;
}

long ZE_Filename::Filename(char* out) {
    if (!out)
        return 0;
    if (!fSequence)
        return fFullName ? tryName(out, fFullName) : 0;
    if (!fBaseName)
        return 0;
    std::string frameName;
    for (int width = 1; width <= fZeroRun + 1; ++width) {
        int n = std::snprintf(nullptr, 0, "%s.%0*d", fBaseName, width, fFrame);
        frameName.assign(static_cast<size_t>(n) + 1, '\0');
        std::snprintf(&frameName[0], frameName.size(), "%s.%0*d", fBaseName, width, fFrame);
        if (tryName(out, frameName.c_str()))
            return 1;
    }
    if (!expand_filename(out, fBaseName, fType))
        out[0] = '\0';
    return 0;
}

long ZE_Filename::CheckStatus() {
    if (!fFullName && !fBaseName)
        return 0;
    char scratch[DB_PATH_BUFFER_SIZE];
    return Filename(scratch);
}

long ZE_Filename::getFrameRange(DS_Structure**) {
    return 1;
}

long ZE_Filename::getFrameRange(int* first, int* last, int*) {
    DS_Structure* frames = DS_create_type(DS_KIND_SLIST, nullptr, __LINE__, kModuleFile);
    getFrameRange(&frames);
    if (first)
        *first = -1;
    if (last)
        *last = INT_MAX;
    int visited = 0;
    if (frames && frames->methods && frames->methods->walk)
        frames->methods->walk(frames, countFrame, &visited, -1, DS_WALK_FORWARD, nullptr);
    DS_destructor(&frames, nullptr, nullptr, nullptr);
    return 1;
}

void ZE_Filename::debug() {
    char expanded[DB_PATH_BUFFER_SIZE];
    long found = Filename(expanded);
    std::printf("TYPE: ZE_Filename\n");
    std::printf("  Filename:  %s\n", fFullName ? fFullName : "NULL");
    std::printf("  Basename:  %s\n", fBaseName ? fBaseName : "NULL");
    if (found)
        std::printf("  Expanded:  %s\n", expanded);
    else
        std::printf("  Expanded:  (none)\n");
    std::printf("  Sequence:  %s\n", fSequence ? "YES" : "NO");
    std::printf("  Type:      %s\n", Db_data_type_name(fType));
    std::printf("  Frame:     %d\n", fFrame);
}
