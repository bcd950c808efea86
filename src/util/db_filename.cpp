// db_filename.cpp - project state, the path table, name expansion and the file
// operations.
#include "karvo/util/db_filename.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "karvo/platform/ma_memory.h"
#include "os_layer.h"
#include "process_state.h"
#include "karvo/platform/vk_os.h"

namespace {

const char* const kModuleFile = "util/db_filename";

// Each data type appears in one row. The name "." means the project directory, ".." the project
// path and "..\\.." the working directory. Any other name is a subdirectory of the project. The
// null-name row ends the table.
const DB_DefaultDirectory kDefaultDirectories[] = {
    {"anim", 0},
    {"pix", 1},
    {"pix", 21},
    {"mask", 4},
    {"sdl", 2},
    {"rib", 25},
    {".", 6},
    {".", 11},
    {".", 19},
    {"..", 7},
    {"misc_data", 9},
    {"option", 12},
    {"option", 24},
    {"plot", 15},
    {"wire", 3},
    {"wire", 20},
    {"wire", 10},
    {"wire", 8},
    {"sla", 16},
    {"shader", 17},
    {"texture", 18},
    {"light", 26},
    {"environment", 27},
    {"canvas", 28},
    {"stencil", 31},
    {"colors", 38},
    {"shapes", 32},
    {"imageLayers", 39},
    {"textureLayers", 40},
    {"geometryLayers", 41},
    {"brushes", 42},
    {"spTextures", 43},
    {"spTextureScripts", 44},
    {"..\\..", 22},
    {"depth", 29},
    {"sdl", 30},
    {"stageset", 34},
    {"cloud", 35},
    {"wire", 37},
    {"..\\..", 36},
    {nullptr, 0},
};
// The count includes the end row, so a path table allocated with it has room for a null-path
// terminator after the forty directories.
constexpr int kTableEntries = sizeof kDefaultDirectories / sizeof kDefaultDirectories[0];
static_assert(kTableEntries == 41, "forty directories and the end row");

// Indexed by data type number. Null slots and numbers outside the array make Db_data_type_name
// return "UNKNOWN".
const char* const kTypeNames[] = {
    "ANIM_DATA",   "PIX_DATA",       "SDL_DATA",     "WIRE_DATA",
    "MASK_DATA",   "PIXAR_DATA",     "DIR_DATA",     "PROJ_DATA",
    "ANY_DATA",    "MISC_DATA",      "DEFAULT_DATA", "ANYDIR_DATA",
    "OPTION_DATA", "FBI_DATA",       "BROWSE_DATA",  "PLOT_DATA",
    "SLA_DATA",    "SHADER_DATA",    "TEXTURE_DATA", "TEXT_DATA",
    "STAGE_DATA",  "SOURCEPIX_DATA", "DEBUG_DATA",   nullptr,
    "WINDOW_DATA", "RIB_DATA",       "LIGHT_DATA",   "ENVIRONMENT_DATA",
    nullptr,       nullptr,          nullptr,        nullptr,
    nullptr,       nullptr,          nullptr,        nullptr,
    nullptr,       "SOUND_DATA"};
constexpr int kTypeNameCount = sizeof kTypeNames / sizeof kTypeNames[0];

// The project's process-wide state: at load no name, path, working directory
// or extension, and no path table. The extension and the table are owned
// blocks of the memory service.
struct ProjectState {
    char projectName[DB_NAME_SIZE] = {};
    char projectPath[DB_NAME_SIZE] = {};
    char workingDirectory[DB_NAME_SIZE] = {};
    char* projectExtension = nullptr;
    DB_PathEntry* paths = nullptr;
};
ProjectState gProject;

// Copies text into a buffer of DB_NAME_SIZE bytes, cut to fit. The text may
// be the buffer itself or lie inside it (a getter's result passed back).
char* setText(char* buffer, const char* text) {
    if (!text) {
        buffer[0] = '\0';
        return buffer;
    }
    // Text longer than the buffer keeps only its first DB_NAME_SIZE - 1 bytes. memmove rather than
    // memcpy, because the source may overlap the buffer.
    size_t n = std::strlen(text);
    if (n > DB_NAME_SIZE - 1)
        n = DB_NAME_SIZE - 1;
    std::memmove(buffer, text, n);
    buffer[n] = '\0';
    return buffer;
}

// Copies text into out (DB_PATH_BUFFER_SIZE bytes), cut to fit.
void copyToPathBuffer(char* out, const char* text) {
    // text must not be null; both callers pass either a checked name or a path from the table.
    size_t n = std::strlen(text);
    if (n > DB_PATH_BUFFER_SIZE - 1)
        n = DB_PATH_BUFFER_SIZE - 1;
    std::memcpy(out, text, n);
    out[n] = '\0';
}

// Returns a block from the memory service that the caller releases with MA_free, or null if
// allocation fails.
char* copyString(const std::string& text, int line) {
    char* copy =
        static_cast<char*>(MA_malloc(static_cast<uint32_t>(text.size() + 1), line, kModuleFile, 1));
    if (copy)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

std::string format(const char* fmt, ...) KARVO_PRINTF(1, 2);
// The size is measured on a copy of the argument list, because a list consumed by vsnprintf cannot
// be reused for the second pass. The extra byte holds the terminator and is trimmed by the resize.
// A formatting error (negative n) gives an empty string.
std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, fmt, again);
    va_end(again);
    std::string text(n > 0 ? static_cast<size_t>(n) + 1 : 1, '\0');
    if (n > 0)
        std::vsnprintf(&text[0], text.size(), fmt, args);
    va_end(args);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

// The directory of one default row for the current project state.
std::string rowPath(const char* d) {
    // With path "C:\\proj\\" and name "house", "." gives "C:\\proj\\house\\", "pix" gives
    // "C:\\proj\\house\\pix\\" and ".." gives "C:\\proj\\". A path without a drive letter gets the
    // current drive in front: drive 3 gives 'C'.
    const char* P = gProject.projectPath;
    const char* N = gProject.projectName;
    if (std::strcmp(d, ".") == 0)
        return format("%s%s\\", P, N);
    if (std::strcmp(d, "..") == 0)
        return format("%s", P);
    if (std::strcmp(d, "..\\..") == 0)
        return format("%s\\", gProject.workingDirectory);
    if (P[1] != ':')
        return format("%c:%s%s\\%s\\", 'A' + kos_getdrive() - 1, P, N, d);
    return format("%s%s\\%s\\", P, N, d);
}

void releasePathStrings() {
    // Stops at the first null path, which is the end row or the row where a copy failed, so a
    // partly built table is still released correctly.
    for (DB_PathEntry* e = gProject.paths; e && e->path; ++e) {
        MA_free(e->path, __LINE__, kModuleFile);
        e->path = nullptr;
    }
}

// Releases the path table and the extension through the public calls before clearing the names, so
// nothing the memory service handed out is leaked.
void resetState() {
    Db_free_paths();
    Db_set_project_extension(nullptr);
    gProject = ProjectState();
}
const karvo::detail::StateReset kReset(&resetState);

} // namespace

extern "C" {

const char* Db_data_type_name(int type) {
    if (type < 0 || type >= kTypeNameCount || !kTypeNames[type])
        return "UNKNOWN";
    return kTypeNames[type];
}

DB_PathEntry* Db_get_paths(void) {
    return gProject.paths;
}

const DB_DefaultDirectory* Db_get_default_paths(void) {
    return kDefaultDirectories;
}

char* Db_get_project_name(void) {
    return gProject.projectName;
}
char* Db_get_project_path(void) {
    return gProject.projectPath;
}
char* Db_get_ze_cwd(void) {
    return gProject.workingDirectory;
}
const char* Db_get_project_extension(void) {
    return gProject.projectExtension;
}

char* Db_set_project_name(const char* text) {
    return setText(gProject.projectName, text);
}
char* Db_set_project_path(const char* text) {
    return setText(gProject.projectPath, text);
}
char* Db_set_ze_cwd(const char* text) {
    return setText(gProject.workingDirectory, text);
}

void Db_set_project_extension(const char* text) {
    // Copied before the old one is released: text may be that string.
    char* copy = text ? copyString(text, __LINE__) : nullptr;
    if (gProject.projectExtension)
        MA_free(gProject.projectExtension, __LINE__, kModuleFile);
    gProject.projectExtension = copy;
}

int Db_init_paths(void) {
    // A second call reuses the same block and only replaces its strings. The rows are rebuilt from
    // the current project path, name and working directory, so call it again after changing them.
    if (gProject.paths) {
        releasePathStrings();
    } else {
        gProject.paths = static_cast<DB_PathEntry*>(
            MA_malloc(sizeof(DB_PathEntry) * kTableEntries, __LINE__, kModuleFile, 1));
        if (!gProject.paths)
            return 0;
    }
    // Every row, the end row included, is cleared first; the end row keeps a null path as the
    // terminator that the lookups stop at.
    for (int i = 0; i < kTableEntries; ++i) {
        gProject.paths[i].path = nullptr;
        gProject.paths[i].type = 0;
    }
    for (int i = 0; kDefaultDirectories[i].name; ++i) {
        gProject.paths[i].path = copyString(rowPath(kDefaultDirectories[i].name), __LINE__);
        if (!gProject.paths[i].path) {
            // A table cut short would hide every later type: drop it whole.
            Db_free_paths();
            return 0;
        }
        gProject.paths[i].type = kDefaultDirectories[i].type;
    }
    return 1;
}

void Db_free_paths(void) {
    if (!gProject.paths)
        return;
    releasePathStrings();
    MA_free(gProject.paths, __LINE__, kModuleFile);
    gProject.paths = nullptr;
}

const char* Db_default_path(int type) {
    // Builds the table on first use. It returns null only when that build fails or no row has the
    // type.
    if (!gProject.paths && !Db_init_paths())
        return nullptr;
    for (const DB_PathEntry* e = gProject.paths; e->path; ++e)
        if (e->type == type)
            return e->path;
    return nullptr;
}

// Keeps the text up to and including the last backslash: "C:\\a\\b.txt" gives "C:\\a\\". With no
// backslash only the first character stays, so "abc" gives "a". out must hold the whole of path.
int Db_make_dirname(char* out, const char* path) {
    if (!out || !path)
        return 0;
    std::strcpy(out, path);
    char* last = std::strrchr(out, '\\');
    if (last)
        last[1] = '\0';
    else if (out[0])
        out[1] = '\0';
    return 1;
}

int expand_filename(char* out, const char* name, int type) {
    if (!out)
        return 0;
    // A leading backslash or a drive letter marks an absolute name, which is copied unchanged; it
    // returns 1 only if the name fit. name[1] is read only after name[0] is found nonzero.
    if (name && name[0] && (name[0] == '\\' || name[1] == ':')) {
        copyToPathBuffer(out, name);
        return std::strlen(name) < DB_PATH_BUFFER_SIZE ? 1 : 0;
    }
    const char* entry = Db_default_path(type);
    if (!entry) {
        out[0] = '\0';
        return 0;
    }
    // Table paths end in a backslash, so the directory part is the whole path. The directory is
    // created when kos_stat fails on it.
    std::string directory(std::strlen(entry) + 1, '\0');
    Db_make_dirname(&directory[0], entry);
    directory.resize(std::strlen(directory.c_str()));
    if (kos_stat(directory.c_str(), nullptr) != 0)
        kos_mkdir(directory.c_str());
    // A name that fits is appended: "C:\\proj\\house\\pix\\" with "a.pic" gives
    // "C:\\proj\\house\\pix\\a.pic".
    if (name && directory.size() + std::strlen(name) < DB_PATH_BUFFER_SIZE) {
        std::snprintf(out, DB_PATH_BUFFER_SIZE, "%s%s", directory.c_str(), name);
        return 1;
    }
    // The directory alone: the expansion asked for when there is no name,
    // otherwise only the fallback of a name that does not fit, which must not
    // pass for the file itself.
    copyToPathBuffer(out, entry);
    return !name && std::strlen(entry) < DB_PATH_BUFFER_SIZE ? 1 : 0;
}

// vkOS reports success as true; these three wrappers turn that into 0 for success and 1 for
// failure.
int vkFileDelete(const char* path) {
    return vkOS::fileDelete(path) ? 0 : 1;
}

int vkFileCopy(const char* from, const char* to, bool overwrite) {
    return vkOS::fileCopy(from, to, overwrite) ? 0 : 1;
}

int vkFileMove(const char* from, const char* to, bool overwrite) {
    return vkOS::fileMove(from, to, overwrite) ? 0 : 1;
}

} // extern "C"
