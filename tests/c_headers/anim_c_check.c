/* anim_c_check.c - the item-list and base-library list headers compile as C
 * and item records can be kept and sorted from C. */
#include <stddef.h>

#include "karvo/anim/an_anim_list.h"
#include "karvo/platform/ma_memory.h"
#include "karvo/platform/ze_list.h"

int karvo_anim_c_check(void);

int karvo_anim_c_check(void) {
    int failures = 0;
    void* list = NULL;
    AN_Item* item;
    void* slot;
    int status = 0;
    if (An_add_to_item_list(0, 3, 0, &list) != 1 || An_add_to_item_list(0, 1, 0, &list) != 1)
        ++failures;
    if (An_sort_item_list(&list, 1) != 1 || ZE_ll_length(list) != 2)
        ++failures;
    if (((AN_ItemRecord*)list)->item != 1)
        ++failures;
    while (list) {
        void* r = list;
        ZE_list_delete(&list, r);
        MA_free(r, __LINE__, __FILE__);
    }
    item = AN_item_create_type(1, &failures, __LINE__, __FILE__, &status);
    if (!item || status != 0 || AN_ds_item_equal(item, item) != 1)
        return failures + 1;
    slot = item;
    if (AN_item_free(&slot, &status) != 1 || slot != NULL)
        ++failures;
    return failures;
}
