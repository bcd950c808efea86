/* aa_debug.h - status codes, the error printer and the debug printer.
 *
 * Status codes: the plain-function interface reports failures as an int from
 * 0 to 31, written into the caller's status location: the last parameter of a
 * function that can fail, an int* that may be null. A function writes 0 there
 * on entry and the code of the failure when it fails. Callers that do not care
 * pass null or &Ze_err_ignore.
 *
 * Debug printer: printf-style output with an indentation level and a
 * switchable destination, the print-out mode:
 *   0      standard output
 *   1      standard error (the mode at load)
 *   2      a named debug file, opened on the first print after a switch:
 *          truncated ("w") the first time the name is used in the process,
 *          appended to ("a") afterwards; standard output when there is no
 *          current entry or the file cannot be opened
 *   3      a stream the caller opened (never opened or closed here)
 *   other  standard error
 * All state is process-wide and unsynchronised. */
#ifndef KARVO_UTIL_AA_DEBUG_H
#define KARVO_UTIL_AA_DEBUG_H

#include "karvo/export.h"

KARVO_BEGIN_C

/* The status codes, named as the error printer names them. */
enum {
    ZE_NO_ERROR = 0,
    ZE_ARGUMENT_ERROR = 1,
    ZE_UNKNOWN = 2,
    ZE_MEMORY_FAULT = 3,
    ZE_INVALID_FUNCTION = 4,
    ZE_INVALID_DATA = 5,
    ZE_ALTERNATE_RESULT = 6,
    ZE_INCOMPATIBILITY = 7,
    ZE_NO_ANIMATION = 8,
    ZE_WALK_ERROR = 9,
    ZE_WALK_TERMINATED = 10,
    ZE_WALK_INCOMPLETE = 11,
    ZE_ITEM_NOT_FOUND = 12,
    ZE_REMOVAL_ERROR = 13,
    ZE_CANNOT_SORT = 14,
    ZE_UNEXPECTED_NULL_STRUCTURE = 15,
    ZE_ITEM_FILTERED = 16,
    ZE_UNEXPECTED_SWITCH_CASE = 17,
    ZE_STORE = 18,
    ZE_RETRIEVE = 19,
    ZE_WDL_ERROR = 20,
    ZE_INVALID_OPTIONS = 21,
    ZE_FILE_ERROR = 22,
    ZE_PICKLIST_ERROR = 23,
    ZE_QUELTRAX_METHOD_ERROR = 24,
    ZE_ALREADY_EXISTS = 25,
    ZE_MISSING_CURVES = 26,
    ZE_MISSING_SURFACES = 27,
    ZE_MISSING_SKELETON = 28,
    ZE_SECURITY = 29,
    ZE_ABORTED = 30,
    ZE_EXPRESSION_ERROR = 31,
    ZE_STATUS_COUNT = 32
};

/* A status location whose content nobody reads; zero at load. */
KARVO_API extern int Ze_err_ignore;
/* An exported variable the library itself never reads or writes; zero at load. */
KARVO_API extern int zelkor_debug;

/* The upper-case name of a status code ("NO ERROR", "ITEM NOT FOUND", ...).
 * A code outside 0 to 31 is named "INVALID STATUS CODE". */
KARVO_API const char* Ze_status_name(int status);

/* Reports one line through rptError:
 * "ERROR <status name> (file <file>, line <line>): <message>".
 * Null file or message texts are shown as "(null)". Always returns 1. */
KARVO_API int Ze_print_error(int status, const char* file, int line, const char* message);
/* Status 0: prints nothing. Otherwise the same as Ze_print_error. Returns 1. */
KARVO_API int Ze_print_conditional(int status, const char* file, int line, const char* message);

/* Returns the current print-out mode. In mode 2, when name is not null, stores
 * there the current entry's file name (null without a current entry); in
 * other modes *name is left untouched. */
KARVO_API int AA_get_print_out(char** name);
/* Switches the destination: target is the file name (const char*) for mode 2,
 * the caller's FILE* for mode 3, ignored otherwise. Mode 2 with a null name
 * prints "Cannot open debug output file\n" and changes nothing; mode 3 with a
 * null stream keeps the mode and the current entry. When the previously
 * current file is open it is closed, so that the next print into it appends.
 * Allocation failures print "Cannot create debug file list\n" or
 * "Cannot create debug file entry\n" to the destination in force and abandon
 * the switch. */
KARVO_API void AA_set_print_out(int mode, void* target);
/* Prints the indent unit (three blanks) once per indentation level; nothing
 * at level 0 or below. Returns 1. */
KARVO_API int AA_indent(void);
/* -1 raises the level by one, -2 lowers it by one, any other value becomes the
 * level. There is no bound. */
KARVO_API void AA_set_indent(int level);
/* printf-style output to the current destination, then a flush. Returns the
 * formatted print's result (characters written, negative on output error). */
KARVO_API int AA_debug_print(const char* format, ...) KARVO_PRINTF(1, 2);
/* Prints the indentation, then "ASSERT (file %s, line %d): %s" (no newline).
 * Returns the result of AA_debug_print. */
KARVO_API int Aa_print_assert(const char* file, int line, const char* text);

KARVO_END_C

#endif /* KARVO_UTIL_AA_DEBUG_H */
