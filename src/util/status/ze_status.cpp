// ze_status.cpp - status names and the error printer: the layer every other
// module reports through, below the structures and the debug printer.
#include "karvo/platform/rpt_report.h"
#include "karvo/util/aa_debug.h"
#include "process_state.h"

// The status location given by callers that do not look at the status.
int Ze_err_ignore = 0;

namespace {

// Puts the ignored-status location back to zero. It is handed to kReset below, so a reset of
// process state restores the value it had at load.
void resetState() {
    Ze_err_ignore = 0;
}
const karvo::detail::StateReset kReset(&resetState);

// Indexed by status code: entry n is the text Ze_status_name returns for code n. Adding or
// reordering a code means adding or reordering its entry here, and ZE_STATUS_COUNT sets the
// table's size.
const char* const kStatusNames[ZE_STATUS_COUNT] = {"NO ERROR",
                                                   "ARGUMENT ERROR",
                                                   "UNKNOWN",
                                                   "MEMORY FAULT",
                                                   "INVALID FUNCTION",
                                                   "INVALID DATA",
                                                   "ALTERNATE RESULT",
                                                   "INCOMPATIBILITY",
                                                   "NO ANIMATION",
                                                   "WALK ERROR",
                                                   "WALK TERMINATED",
                                                   "WALK INCOMPLETE",
                                                   "ITEM NOT FOUND",
                                                   "REMOVAL ERROR",
                                                   "CANNOT SORT",
                                                   "UNEXPECTED NULL STRUCTURE",
                                                   "ITEM FILTERED",
                                                   "UNEXPECTED SWITCH CASE",
                                                   "STORE",
                                                   "RETRIEVE",
                                                   "WDL ERROR",
                                                   "INVALID OPTIONS",
                                                   "FILE ERROR",
                                                   "PICKLIST ERROR",
                                                   "QUELTRAX METHOD ERROR",
                                                   "ALREADY EXISTS",
                                                   "MISSING CURVE(S)",
                                                   "MISSING SURFACE(S)",
                                                   "MISSING SKELETON",
                                                   "SECURITY",
                                                   "ABORTED",
                                                   "EXPRESSION ERROR"};

} // namespace

extern "C" const char* Ze_status_name(int status) {
    // Codes outside 0 to ZE_STATUS_COUNT-1, negative ones included, get a fixed text instead of an
    // index past the table. For example, both -1 and ZE_STATUS_COUNT give "INVALID STATUS CODE".
    if (status < 0 || status >= ZE_STATUS_COUNT)
        return "INVALID STATUS CODE";
    return kStatusNames[status];
}

extern "C" int Ze_print_error(int status, const char* file, int line, const char* message) {
    rptError("ERROR %s (file %s, line %d): %s", Ze_status_name(status), file ? file : "(null)",
             line, message ? message : "(null)");
    // The result is 1 in every case, so it never tells the caller whether anything was written.
    return 1;
}

extern "C" int Ze_print_conditional(int status, const char* file, int line, const char* message) {
    // A success status prints nothing and still returns 1, the same result as a printed error.
    if (status == ZE_NO_ERROR)
        return 1;
    return Ze_print_error(status, file, line, message);
}
