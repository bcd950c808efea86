/* an_anim_list.h - item lists of the animation code.
 *
 * Two small services:
 *
 * AN_ functions keep typed items (AN_Item: a type number and a data pointer)
 * in a DS_Structure of any kind, reached only through the dispatch functions
 * of ds_structures.h. A list holds at most one typed item per data pointer;
 * it owns its typed items (they leave it through AN_item_free).
 *
 * An_ functions keep item records (AN_ItemRecord: type, item and value
 * words) in a linked list of the base library (ze_list.h). The list handle
 * is the address of the variable that holds the first record (null for an
 * empty list). They report failure only by a 0 result and write no status.
 *
 * Every record comes from MA_malloc and goes back through MA_free, tagged
 * with the source position. Nothing is synchronised. */
#ifndef KARVO_ANIM_AN_ANIM_LIST_H
#define KARVO_ANIM_AN_ANIM_LIST_H

#include <stdint.h>

#include "karvo/export.h"
#include "karvo/platform/ze_list.h"
#include "karvo/util/DS/ds_structures.h"

KARVO_BEGIN_C

/* A typed item. next is null when made and read only by AN_item_list_free. */
typedef struct AN_Item {
    int type;
    void* data;
    struct AN_Item* next;
} AN_Item;

/* The words of an item record, in the order of the record's fields. */
typedef struct AN_ItemTriple {
    uintptr_t type;
    uintptr_t item; /* never null in a record; the first sort key */
    uintptr_t value;
} AN_ItemTriple;

/* An item record: the base library's two link words, then the triple. */
typedef struct AN_ItemRecord {
    ZE_ListLink link; /* set by the ze_list.h functions only */
    uintptr_t type;
    uintptr_t item;
    uintptr_t value;
} AN_ItemRecord;

/* ---- Typed items in a structure ------------------------------------------ */

/* A new typed item {type, data, next null}, allocated under the caller's
 * source position. No memory: "MEMORY FAULT" and null. */
KARVO_API AN_Item* AN_item_create_type(int type, void* data, int line, const char* file, int* st);
/* Frees the typed item in *slot (when there is one), stores null there and
 * returns 1. A null slot: "ARGUMENT ERROR" and 0. Has the form of a release
 * callback whose argument is the status location. */
KARVO_API int AN_item_free(void** slot, int* st);
/* Frees the chain of typed items that starts at *first and follows next,
 * stores null in *first and returns 1. A null first: "ARGUMENT ERROR", 0. */
KARVO_API int AN_item_list_free(void** first, int* st);
/* The first visible typed item of list whose data is data, or null. Null
 * data or list: "ARGUMENT ERROR" and null. A list without items gives null
 * with status 0; a step of the traversal that fails gives null with its
 * code. Walks the list (and moves an array's cursor). */
KARVO_API AN_Item* AN_is_item_in_item_list(void* data, DS_Structure* list, int* st);
/* Adds a new typed item {type, data} to list unless data is already in it.
 * Returns 1 when the item was stored. 0 otherwise, with the list unchanged:
 * null data or list, "ARGUMENT ERROR"; data already in the list, status 0;
 * a failed search, its code; no memory, "MEMORY FAULT"; an add that stores
 * nothing (the filter refuses the item, no memory for a node), the add's
 * code; a list without methods, "INVALID FUNCTION". An item that was not
 * stored is freed. */
KARVO_API int AN_add_to_item_list(int type, void* data, DS_Structure* list, int* st);
/* Removes the typed item whose data is data from list and frees it. Null data
 * or list: "ARGUMENT ERROR" and 0. No such item: "ITEM NOT FOUND" and 1.
 * Otherwise the list's remove runs with AN_item_free as release callback; the
 * result is 1 when it left status 0, else 0 with its code. */
KARVO_API int AN_remove_from_item_list(void* data, DS_Structure* list, int* st);
/* 1 when a and b (typed items) are both non-null with equal type and data,
 * else 0. A match callback for the find entry, with a typed item as key. */
KARVO_API int AN_ds_item_equal(void* a, void* b);
/* Prints the typed item through the debug printer, each line after the
 * indentation: "Item: <address>", "{", then one level deeper "Type: %d",
 * "Data: <address>", "Next: <address>", then "}" at the original level.
 * Addresses in full width with a 0x prefix (0 for null). Returns 1; a null
 * item prints "Item: NULL" and returns 0. The status is set to 0. */
KARVO_API int AN_print_item(const AN_Item* item, int* st);

/* ---- Item records in a base-library list ----------------------------------- */

/* Links a new record {type, item, value} at the front of *list (duplicates
 * are allowed). Returns 1; a null item or list, or no memory, gives 0. */
KARVO_API int An_add_to_item_list(uintptr_t type, uintptr_t item, uintptr_t value, void** list);
/* As An_add_to_item_list, unless a record with equal item and value (type
 * takes no part) is already in the list: then 1 and nothing is added. */
KARVO_API int An_addUnique_to_item_list(uintptr_t type, uintptr_t item, uintptr_t value,
                                        void** list);
/* qsort comparison of two triples (AN_ItemTriple*) by item, as unsigned
 * words: 1, -1 or 0. A null a goes after a non-null b (1), a non-null a
 * before a null b (-1); two nulls are equal. */
KARVO_API int An_compareItem(const void* a, const void* b);
/* The same for two records (AN_ItemRecord*), by item and then value; a
 * ZE_ListCompare. */
KARVO_API int An_compareItemList(const void* a, const void* b);
/* Sorts the records of *list by item, ascending (the order among equal items
 * is undefined). With unique non-zero, one record per item word survives and
 * the others are unlinked and freed. Returns 1; a null list, an empty list or
 * no memory for the work array gives 0 with the list unchanged. */
KARVO_API int An_sort_item_list(void** list, int unique);

KARVO_END_C

#endif /* KARVO_ANIM_AN_ANIM_LIST_H */
