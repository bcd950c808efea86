/* db_filename.h - the current project's location, the directory of each data
 * type inside it, and file operations.
 *
 * Paths are Windows-style throughout: a drive letter and colon, backslashes
 * between directories. On Windows they are used as they are; elsewhere the OS
 * layer maps them onto the file system when a file is touched ("C:\proj\pix\"
 * names "/proj/pix/"), so a POSIX host gives its directories with backslashes
 * ("\tmp\proj\").
 *
 * Project state: three static texts of at most 259 characters (the project
 * path, the project name and the working directory) and an allocated project
 * extension. The path table holds one directory per row of the default
 * directory table, built from the project state by Db_init_paths or on first
 * use; changing the project state does not rebuild it.
 *
 * Strings kept by this module are allocated and released through the memory
 * service (MA_malloc / MA_free). All state is process-wide and unsynchronised. */
#ifndef KARVO_UTIL_DB_FILENAME_H
#define KARVO_UTIL_DB_FILENAME_H

#ifndef __cplusplus
#include <stdbool.h>
#endif

#include "karvo/export.h"

KARVO_BEGIN_C

/* The size of the project texts, terminator included, and of the buffers that
 * receive expanded paths (expand_filename, ZE_Filename). */
enum { DB_NAME_SIZE = 260, DB_PATH_BUFFER_SIZE = 261 };

/* Data types: the kinds of file, each stored in a directory of its own. Values
 * 28 to 36 and 38 to 44 name further directories of the default table and have
 * no printed name. */
enum {
    ANIM_DATA = 0,
    PIX_DATA = 1,
    SDL_DATA = 2,
    WIRE_DATA = 3,
    MASK_DATA = 4,
    PIXAR_DATA = 5,
    DIR_DATA = 6,
    PROJ_DATA = 7,
    ANY_DATA = 8,
    MISC_DATA = 9,
    DEFAULT_DATA = 10,
    ANYDIR_DATA = 11,
    OPTION_DATA = 12,
    FBI_DATA = 13,
    BROWSE_DATA = 14,
    PLOT_DATA = 15,
    SLA_DATA = 16,
    SHADER_DATA = 17,
    TEXTURE_DATA = 18,
    TEXT_DATA = 19,
    STAGE_DATA = 20,
    SOURCEPIX_DATA = 21,
    DEBUG_DATA = 22,
    WINDOW_DATA = 24,
    RIB_DATA = 25,
    LIGHT_DATA = 26,
    ENVIRONMENT_DATA = 27,
    SOUND_DATA = 37
};

/* One row of the default directory table: a subdirectory name and the data
 * type stored there. The table ends with a row whose name is null. */
typedef struct DB_DefaultDirectory {
    const char* name;
    int type;
} DB_DefaultDirectory;

/* One entry of the path table: the full directory of a data type, ending with
 * a backslash (owned by the table), and the type. The table ends with an entry
 * whose path is null. */
typedef struct DB_PathEntry {
    char* path;
    int type;
} DB_PathEntry;

/* The name diagnostic output prints for a data type ("PIX_DATA", ...), or
 * "UNKNOWN" for a value without one. */
KARVO_API const char* Db_data_type_name(int type);

/* The path table, or null before it is first built (or after Db_free_paths). */
KARVO_API DB_PathEntry* Db_get_paths(void);
/* The constant default directory table (40 rows and the end row). */
KARVO_API const DB_DefaultDirectory* Db_get_default_paths(void);

/* The project texts; empty at load. */
KARVO_API char* Db_get_project_name(void);
KARVO_API char* Db_get_project_path(void);
KARVO_API char* Db_get_ze_cwd(void);
/* The project extension, or null. */
KARVO_API const char* Db_get_project_extension(void);

/* Each copies text into its buffer and returns the buffer. A text of 260 bytes
 * or more is cut to its first 259 characters; a null text empties the buffer. */
KARVO_API char* Db_set_project_name(const char* text);
KARVO_API char* Db_set_project_path(const char* text);
KARVO_API char* Db_set_ze_cwd(const char* text);
/* Releases the previous extension and keeps a copy of text (null for a null
 * text, or when no memory is available). */
KARVO_API void Db_set_project_extension(const char* text);

/* Builds the path table from the project state, or rebuilds it, releasing the
 * previous paths. With P the project path, N the project name, W the working
 * directory and d a row's subdirectory, a row's path is:
 *   d "."      P N "\"
 *   d ".."     P
 *   d "..\.."  W "\"
 *   other d    P N "\" d "\", preceded by the current drive letter and a colon
 *              when the second character of P is not a colon.
 * Returns 1, or 0 when memory ran out; the table is then released and the next
 * use tries again. */
KARVO_API int Db_init_paths(void);
/* Releases the path table and its paths; the next use rebuilds it. */
KARVO_API void Db_free_paths(void);

/* The directory of the first path-table entry of that data type, building the
 * table first when there is none; null when no entry has the type (5, 13, 14,
 * 23 and 33 among the small values) or the table cannot be built. */
KARVO_API const char* Db_default_path(int type);

/* Copies path into out and cuts it just after its last backslash; a path
 * without a backslash keeps only its first character. out needs room for the
 * whole of path. Returns 1, or 0 with out untouched for a null path or out. */
KARVO_API int Db_make_dirname(char* out, const char* path);

/* Writes the full path of name for a data type into out, which holds at least
 * DB_PATH_BUFFER_SIZE bytes:
 *   - a name whose first character is a backslash or whose second is a colon
 *     is copied unchanged (cut to 260 characters), and nothing is created;
 *   - otherwise the data type's directory (Db_default_path) is created when it
 *     does not exist (one level; the result is not checked), and out receives
 *     the directory followed by name, or the directory alone when name is null
 *     or the two together exceed 260 characters (a directory that long is cut
 *     to 260 characters).
 * Returns 1 when out holds the whole expansion; 0 when out was cut or holds
 * the directory in place of a name too long for it (never a path to look up
 * as the file), and 0 with an empty string, creating nothing, for a data type
 * without a directory. */
KARVO_API int expand_filename(char* out, const char* name, int type);

/* File operations over the base library: each returns 1 on success and 0 on
 * failure (a null path, a missing source, a target that exists when overwrite
 * is false, or a failure of the file system). */
KARVO_API int vkFileDelete(const char* path);
KARVO_API int vkFileCopy(const char* from, const char* to, bool overwrite);
KARVO_API int vkFileMove(const char* from, const char* to, bool overwrite);

KARVO_END_C

#endif /* KARVO_UTIL_DB_FILENAME_H */
