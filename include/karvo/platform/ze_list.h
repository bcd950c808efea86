/* ze_list.h - the linked-list functions of the host's base library (libBase).
 *
 * A list is a chain of records that each begin with two link words, next and
 * prev (ZE_ListLink); the rest of a record is its owner's. A list is held in
 * a variable that points at its first record, null when the list is empty;
 * the functions that change the list take that variable's address, the list
 * handle. The first record's prev and the last record's next are null.
 *
 * The functions link and unlink records; they never allocate or free one.
 * Nothing is synchronised. */
#ifndef KARVO_PLATFORM_ZE_LIST_H
#define KARVO_PLATFORM_ZE_LIST_H

#include "karvo/export.h"

KARVO_BEGIN_C

/* The two link words at the start of every record. */
typedef struct ZE_ListLink {
    struct ZE_ListLink* next;
    struct ZE_ListLink* prev;
} ZE_ListLink;

/* Comparison of ZE_ll_find: 0 when record and key are equal. */
typedef int (*ZE_ListCompare)(const void* record, const void* key);

/* Links record in front of first, which must be the list's current first
 * record (*list), and makes it the first record. Returns 1; a null list or
 * record, or a first that is not *list, gives 0 with the list unchanged.
 * The record's links are overwritten: it must not be in a list. */
KARVO_BASE_API int ZE_ll_insert(void** list, void* first, void* record);
/* The first record from first on for which compare(record, key) is 0, after
 * passing over skip such records (0: the first match). Null when there is
 * none, or when compare is null. Cost: a walk from first. */
KARVO_BASE_API void* ZE_ll_find(void* first, const void* key, ZE_ListCompare compare, int skip);
/* The number of records from first to the end; 0 for null. Walks the list. */
KARVO_BASE_API int ZE_ll_length(const void* first);
/* The record after record; null at the end or for a null record. */
KARVO_BASE_API void* ZE_ll_next(const void* record);
/* Unlinks record from the list and clears its links; the record itself is
 * the caller's to free. Returns 1; a null list or record, or a record
 * without a predecessor that is not *list, gives 0 with the list unchanged. */
KARVO_BASE_API int ZE_list_delete(void** list, void* record);

KARVO_END_C

#endif /* KARVO_PLATFORM_ZE_LIST_H */
