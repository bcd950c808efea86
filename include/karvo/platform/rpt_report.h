/* rpt_report.h - the reporting service of the host's base library (libBase).
 *
 * The library never prints to the user itself: error reports, debug text,
 * status-line and user-area messages go through these functions, and the
 * user's stop request is read through rptCheckAbort.
 *
 * This stand-in writes rptError, rptVError and rptDebug to standard error and
 * rptStatus and rptUser to standard output, exactly as formatted (nothing is
 * added), and flushes after every call.
 *
 * Routing: a host or a test replaces the destination of a channel with
 * rptSetSink(channel, fn, context). The sink receives the fully formatted
 * text of one call; passing a null fn restores the standard stream. A stop
 * request is raised with rptRequestAbort(1) and cleared with
 * rptRequestAbort(0). */
#ifndef KARVO_PLATFORM_RPT_REPORT_H
#define KARVO_PLATFORM_RPT_REPORT_H

#include <stdarg.h>

#include "karvo/export.h"

KARVO_BEGIN_C

/* The channels a sink can be installed on. */
enum {
    RPT_CHANNEL_ERROR = 0,  /* rptError, rptVError (standard error) */
    RPT_CHANNEL_DEBUG = 1,  /* rptDebug (standard error) */
    RPT_CHANNEL_STATUS = 2, /* rptStatus (standard output) */
    RPT_CHANNEL_USER = 3,   /* rptUser (standard output) */
    RPT_CHANNEL_COUNT = 4
};

/* A sink gets the channel, the formatted text of one call and the context
 * given to rptSetSink. It may not call the reporting service itself. */
typedef void (*rptSink)(int channel, const char* text, void* context);

/* Reports one error message. */
KARVO_BASE_API void rptError(const char* format, ...) KARVO_PRINTF(1, 2);
/* rptError for a forwarded argument list. */
KARVO_BASE_API void rptVError(const char* format, va_list args);
/* Writes one debug message. */
KARVO_BASE_API void rptDebug(const char* format, ...) KARVO_PRINTF(1, 2);
/* Shows a message on the status line. */
KARVO_BASE_API void rptStatus(const char* format, ...) KARVO_PRINTF(1, 2);
/* Shows a message in the user message area. */
KARVO_BASE_API void rptUser(const char* format, ...) KARVO_PRINTF(1, 2);
/* Returns 1 while a stop request is raised, else 0. */
KARVO_BASE_API int rptCheckAbort(void);
/* Pauses the caller for the given number of milliseconds. */
KARVO_BASE_API void rptSleep(unsigned int milliseconds);

/* Installs fn as the destination of channel (null: the standard stream
 * again). A channel outside 0 to RPT_CHANNEL_COUNT-1 is ignored. */
KARVO_BASE_API void rptSetSink(int channel, rptSink fn, void* context);
/* Raises (non-zero) or clears (0) the stop request that rptCheckAbort reads. */
KARVO_BASE_API void rptRequestAbort(int raised);

KARVO_END_C

#endif /* KARVO_PLATFORM_RPT_REPORT_H */
