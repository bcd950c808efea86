/* services_check.c - the application services' plain-function headers compile
 * as C and their functions can be called from C. */
#include <string.h>

#include "karvo/platform/ma_memory.h"
#include "karvo/util/FontProperties.h"
#include "karvo/util/db_filename.h"
#include "karvo/util/rtb_hooks.h"
#include "karvo/util/ze_colour_channels.h"
#include "karvo/util/ze_tolerance.h"

int karvo_services_c_check(void);

/* Hook for rtbInit_getNext: once it is installed, RI_getNext(21) must give 42. */
static RTB_Value twice(RTB_Value a) {
    return 2 * a;
}

int karvo_services_c_check(void) {
    int failures = 0;
    unsigned char pixel[4] = {1, 2, 3, 4};
    FontProperties* font;
    char out[DB_PATH_BUFFER_SIZE];

    /* Exact comparisons: the tolerance must be exactly 0.01 and the up vector's third component
       exactly 1.0. */
    if (get_crv_fit_tolerance() != 0.01 || ZE_get_up_vector()[2] != 1.0)
        ++failures;
    /* The object's size as C sees it must be 68 bytes. */
    if (sizeof initial_pov != 68)
        ++failures;

    if (strcmp(Db_data_type_name(PIX_DATA), "PIX_DATA") != 0)
        ++failures;
    /* The directory part keeps its trailing backslash, so "D:\a\b" gives "D:\a\". */
    if (Db_make_dirname(out, "D:\\a\\b") != 1 || strcmp(out, "D:\\a\\") != 0)
        ++failures;
    /* Both file calls must return 0 when given null paths. */
    if (vkFileDelete(NULL) != 0 || vkFileCopy(NULL, NULL, false) != 0)
        ++failures;

    rtbInit_getNext(twice);
    if (RI_getNext(21) != 42)
        ++failures;
    /* With no hook installed, RI_getNext must return 0. */
    rtbInit_getNext(NULL);
    if (RI_getNext(21) != 0 || get_NewPolyset_defaultVertDisplay())
        ++failures;
    redraw_add_model_planes();
    if (redraw_get_pending_planes() != REDRAW_MODEL_PLANES)
        ++failures;
    /* Clears the pending planes set above. */
    redraw_reset_pending();

    font = FontProperties_alloc();
    FontProperties_setFontSize(font, 36);
    if (FontProperties_getFontSize(font) != 36)
        ++failures;
    FontProperties_free(font);

    /* For the single four-byte pixel {1, 2, 3, 4}, the test expects the first and fourth bytes to
       be exchanged. */
    ZE_SwapColourChannels(1, 1, 5121, pixel, NULL);
    if (pixel[0] != 4 || pixel[3] != 1)
        ++failures;
    return failures;
}
