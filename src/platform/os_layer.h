/* os_layer.h - the operating-system calls the libraries make, in one place.
 *
 * No other file includes an operating-system header. On Windows these are the
 * runtime's own calls (_stat, _mkdir, _getdrive, _strdup,
 * DisableThreadLibraryCalls). On POSIX systems a Windows-style path is mapped
 * onto the file system before use: a leading drive letter and its colon are
 * dropped and every backslash becomes a slash ("C:\proj\pix" names
 * "/proj/pix"); the current drive is reported as 3 (C).
 *
 * The layer is linked statically into each library that needs it and is not
 * part of any library's public interface. */
#ifndef KARVO_SRC_PLATFORM_OS_LAYER_H
#define KARVO_SRC_PLATFORM_OS_LAYER_H

#include <stddef.h>

#include "karvo/export.h"

KARVO_BEGIN_C

/* What kos_stat reports of an existing file or directory. */
typedef struct KosStat {
    int isDirectory; /* non-zero for a directory */
    long long size;  /* size in bytes */
} KosStat;

/* Fills *info (when not null) and returns 0 when path names an existing file
 * or directory; returns -1 otherwise or when path is null. */
int kos_stat(const char* path, KosStat* info);
/* Creates one directory (its parent must exist); 0 on success, -1 otherwise. */
int kos_mkdir(const char* path);
/* The current drive: 1 for A, 2 for B, 3 for C, ... */
int kos_getdrive(void);
/* A copy of text made with the runtime allocator (release it with free), or
 * null when text is null or no memory is available. */
char* kos_strdup(const char* text);
/* Maps a Windows-style path to the native form into out (at most size bytes,
 * always terminated). Returns 0, or -1 when it does not fit. On Windows the
 * path is copied unchanged. */
int kos_native_path(const char* path, char* out, size_t size);
/* Removes a file; 0 on success, -1 otherwise. */
int kos_remove(const char* path);
/* Renames a file, replacing an existing target; 0 on success, -1 otherwise. */
int kos_rename(const char* from, const char* to);
/* Asks the system not to notify the library of thread starts and ends. */
void kos_disable_thread_library_calls(void* module);

/* The scheduled allocation failure, for tests: after kos_fail_after(count)
 * the next count allocations succeed and every later one fails; a negative
 * count cancels the schedule (the state at load). Every allocator of a library
 * asks kos_allocation_allowed() before it allocates. As this layer is linked
 * into each library on its own, each library has one countdown: libMemory_s's
 * serves MA_fail_after, libKarvoBase's serves DS_fail_after (the structures
 * and the containers' storage). */
void kos_fail_after(long count);
/* Counts one allocation: 1 when it may proceed, 0 when it is to fail. */
int kos_allocation_allowed(void);

KARVO_END_C

#endif /* KARVO_SRC_PLATFORM_OS_LAYER_H */
