/* c_check.c - the plain-function headers compile as C and their functions can
 * be called from C. */
#include <string.h>

#include "karvo/platform/ma_memory.h"
#include "karvo/platform/rpt_report.h"
#include "karvo/util/aa_debug.h"

int karvo_c_check(void);

int karvo_c_check(void) {
    int failures = 0;
    void* block;
    if (strcmp(Ze_status_name(ZE_ITEM_NOT_FOUND), "ITEM NOT FOUND") != 0)
        ++failures;
    if (Ze_print_conditional(ZE_NO_ERROR, "c_check.c", __LINE__, "silent") != 1)
        ++failures;
    if (AA_get_print_out(0) != 1)
        ++failures;
    block = MA_malloc(4, __LINE__, "c_check.c", 1);
    if (!block)
        ++failures;
    MA_free(block, __LINE__, "c_check.c");
    if (rptCheckAbort() != 0)
        ++failures;
    Ze_err_ignore = 0;
    return failures;
}
