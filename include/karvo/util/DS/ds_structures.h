/* ds_structures.h - the generic structure: one record, four storage kinds.
 *
 * A DS_Structure holds untyped item words (void*, one machine word each) in
 * one of four interchangeable storage kinds: doubly linked list (kind 1),
 * singly linked list (kind 2), binary tree (kind 3) and array with a cursor
 * (kind 4). Every operation on the items goes through the kind's method table
 * (DS_Methods); a kind becomes usable when the host registers its table with
 * Ds_register_structure, normally all four at start-up.
 *
 * Order and visibility. The comparator fixes where an added item goes: the
 * new item goes before the first element (hidden ones included) for which
 * comparator(&new_item, &element_item) is not exactly 1, or last when there is
 * none; without a comparator the item is appended and "CANNOT SORT" is
 * written. The filter hides items: head, tail, next, prev, find,
 * contains_item, enumerate, walk, duplicate, difference, intersect and remove
 * see only items the filter accepts; add, sort, get_data, set_data and
 * destructor see all.
 *
 * Ownership. A structure owns its record, nodes and kind storage (all from
 * malloc), never its items: items are released only through the release
 * callback passed to remove, destructor, DS_empty_list and DS_destructor.
 *
 * Callbacks with an optional argument: when the argument given to the
 * operation is null, the callback is called without it (a walk callback as
 * fn(item, status), a release callback as fn(slot), a copy callback as
 * fn(item), a match callback as fn(item)); otherwise with it.
 *
 * Status locations: every function that can fail takes a last int* that may
 * be null; it receives 0 on entry and a status code (aa_debug.h) on failure.
 *
 * Dispatch rule: the DS_ functions call a kind's entry only when the
 * structure, its method table and the entry are all present; otherwise the
 * call yields 0 or null and does nothing.
 *
 * Nothing here is synchronised; a structure is used by one thread at a time. */
#ifndef KARVO_UTIL_DS_DS_STRUCTURES_H
#define KARVO_UTIL_DS_DS_STRUCTURES_H

#include "karvo/export.h"

KARVO_BEGIN_C

/* Kind numbers: each kind's get_type result and the id its table is
 * registered under. 0 is never registered and gives a bare record. */
enum {
    DS_KIND_NONE = 0,
    DS_KIND_DLIST = 1,
    DS_KIND_SLIST = 2,
    DS_KIND_BINTREE = 3,
    DS_KIND_ARRAY = 4
};

/* Walk directions of the list and array kinds. */
enum { DS_WALK_FORWARD = 0, DS_WALK_BACKWARD = 1 };

/* Order flags of the tree walk: one order, optionally mirrored. No order
 * flag means in-order. */
enum { DS_WALK_MIRROR = 1, DS_WALK_POSTORDER = 4, DS_WALK_PREORDER = 8, DS_WALK_INORDER = 16 };

/* Returns 1 when the word at a goes after the word at b, 0 when equal, -1
 * when before (the qsort convention: a and b point at item words). */
typedef int (*DS_Comparator)(const void* a, const void* b);
/* Returns non-zero when the item is visible. */
typedef int (*DS_Filter)(void* item);
/* Walk callback; a zero result counts as a failure of the walk. Called as
 * fn(item, status) when the walk's arg is null. */
typedef int (*DS_WalkFunction)(void* item, void* arg, int* status);
/* Release callback, given the item's slot inside the structure before its
 * node goes away. Called as fn(slot) when arg is null. It must not touch the
 * structure. */
typedef int (*DS_ReleaseFunction)(void** item_slot, void* arg);
/* Copy callback of duplicate: returns the word to store in the copy. Called
 * as fn(item) when arg is null. */
typedef void* (*DS_CopyFunction)(void* item, void* arg);
/* Match callback of find: non-zero means found. Called as fn(item) when the
 * key is null. */
typedef int (*DS_MatchFunction)(void* item, void* key);
/* Print callback of the dump. */
typedef void (*DS_PrintFunction)(void* item, void* arg);
/* Keep predicate of the bulk removal: non-zero keeps the item. */
typedef int (*DS_KeepFunction)(void* item);

typedef struct DS_Methods DS_Methods;

/* The structure record. */
typedef struct DS_Structure {
    int ordered;              /* 1 when the items are known to be in comparator order */
    void* data;               /* the kind's storage: first node, root, or array record */
    DS_Comparator comparator; /* Ds_fifo_comparator at creation; may be null */
    DS_Filter filter;         /* null at creation: everything visible */
    DS_Methods* methods;      /* the kind's shared table; null for an unregistered kind */
} DS_Structure;

/* The method table: the calling contract every kind meets. S is the
 * structure, status the status location. A node handle is an opaque position
 * (a node, or the array record whose cursor holds the position). */
struct DS_Methods {
    int (*walk)(DS_Structure* S, DS_WalkFunction fn, void* arg, int count, int direction,
                int* status);
    int (*enumerate)(DS_Structure* S, int* status);
    int (*add)(DS_Structure* S, void* item, int* status);
    void* (*remove)(DS_Structure* S, void* item, DS_ReleaseFunction release, void* arg,
                    int* status);
    int (*sort)(DS_Structure* S, int* status);
    void* (*merge)(DS_Structure* S1, DS_Structure* S2, int* status);
    void* (*find)(DS_Structure* S, DS_MatchFunction match, void* key, int* status);
    void* (*difference)(DS_Structure* S1, DS_Structure* S2, int* status);
    void* (*intersect)(DS_Structure* S1, DS_Structure* S2, int* status);
    int (*contains_item)(DS_Structure* S, void* item, int* status);
    void* (*get_data)(void* node, int* status);
    void* (*set_data)(void* node, void* item, int* status);
    void* (*duplicate)(DS_Structure* S, DS_CopyFunction copy, void* arg, int* status);
    void* (*head)(DS_Structure* S, int* status);
    void* (*tail)(DS_Structure* S, int* status);
    void* (*next)(DS_Structure* S, void* node, int* status);
    void* (*prev)(DS_Structure* S, void* node, int* status);
    int (*destructor)(DS_Structure* S, DS_ReleaseFunction release, void* arg, int* status);
    void* (*allocate)(DS_Structure* S, int* status);
    int (*get_type)(void);
};

/* Storage layouts. A node's address is also the address of its item slot. */
typedef struct DS_SListNode {
    void* item;
    struct DS_SListNode* next;
} DS_SListNode;

typedef struct DS_DListNode {
    void* item;
    struct DS_DListNode* next;
    struct DS_DListNode* prev;
} DS_DListNode;

typedef struct DS_TreeNode {
    void* item;
    unsigned char mark;          /* cleared at creation, used by no operation */
    struct DS_TreeNode* greater; /* items that compared as going after this one */
    struct DS_TreeNode* lesser;  /* items that did not */
    struct DS_TreeNode* parent;  /* null at the root */
} DS_TreeNode;

/* The array kind's storage and its only position. Items 0 to count-1 are the
 * stored words; cursor runs from -1 (before the first) to count (after the
 * last). The buffer grows by 5 words when full and is cut back to count when
 * a removal leaves 6 or more spare. */
typedef struct DS_ArrayRecord {
    int capacity;
    int count;
    int cursor;
    void** items; /* null while capacity is 0 */
} DS_ArrayRecord;

/* ---- Kinds and the object table ------------------------------------------ */

/* Registers a kind's method table under its kind number. Every entry except
 * intersect and allocate must be present. The first registration creates the
 * object table as a structure of the registered kind. Null table: "ARGUMENT
 * ERROR"; incomplete table: "INVALID DATA"; kind already registered or
 * negative: "INVALID FUNCTION"; all with result 0. Returns 1 on success. */
KARVO_API int Ds_register_structure(int kind, DS_Methods* methods, int* status);
/* The object table (kind number -> method table), or null before the first
 * registration. */
KARVO_API DS_Structure* Ds_get_object_table(void);
/* Frees the object table and the filter and comparator registries with their
 * records and forgets them, as at load. Existing structures keep their
 * (static) method tables and stay usable. For hosts that restart their
 * start-up sequence, and for tests. */
KARVO_API void DS_reset_registries(void);

/* Test support: the next count allocations of this subsystem (records,
 * nodes, buffers) and of the containers' storage (arrays, the scratch buffer,
 * list groups) succeed and every later one fails, until DS_fail_after(-1)
 * restores normal service. */
KARVO_API void DS_fail_after(long count);

/* The four kinds' static method tables and kind numbers (4, 3, 1, 2). */
KARVO_API DS_Methods* Ds_array_get_methods(void);
KARVO_API DS_Methods* Ds_bintree_get_methods(void);
KARVO_API DS_Methods* Ds_dlist_get_methods(void);
KARVO_API DS_Methods* Ds_slist_get_methods(void);
KARVO_API int Ds_array_get_type(void);
KARVO_API int Ds_bintree_get_type(void);
KARVO_API int Ds_dlist_get_type(void);
KARVO_API int Ds_slist_get_type(void);

/* ---- Dispatch ------------------------------------------------------------
 * The dispatch rule as functions, for layers that reach a structure without
 * knowing its kind: each clears the status, then calls the kind's entry when
 * S, its method table and the entry are all present, else returns null (0)
 * and does nothing more. The entries' own results and statuses pass through
 * (see the kinds below). */
KARVO_API void* DS_head(DS_Structure* S, int* status);
KARVO_API void* DS_next(DS_Structure* S, void* node, int* status);
/* The item of a node of S (get_data is a kind's entry, so S picks it). */
KARVO_API void* DS_get_data(DS_Structure* S, void* node, int* status);
KARVO_API int DS_add(DS_Structure* S, void* item, int* status);
KARVO_API void* DS_remove(DS_Structure* S, void* item, DS_ReleaseFunction release, void* arg,
                          int* status);

/* ---- Structures ----------------------------------------------------------- */

/* Creates a structure of the given kind: ordered 1, comparator
 * Ds_fifo_comparator, no filter, the kind's storage when it has an allocate
 * entry. An unregistered kind (or kind 0) gives a bare record without methods
 * and storage; the status then holds what the lookup wrote ("ARGUMENT ERROR"
 * when no kind was ever registered). Null, with no status, when the record
 * cannot be allocated. line and file name the caller and are not used. */
KARVO_API DS_Structure* DS_create_type(int kind, int* status, int line, const char* file);
/* Empties the structure through its kind's destructor, releasing every item
 * (hidden ones too) through release. The record stays and can take items
 * again: a kind with an allocate entry gets fresh, empty storage. Returns 1,
 * also for a null structure or one without methods; 0 when the destructor
 * failed. */
KARVO_API int DS_empty_list(DS_Structure* S, DS_ReleaseFunction release, void* arg, int* status);
/* Empties the structure, frees its record and sets *S to null. A null S:
 * "ARGUMENT ERROR" and 0; a null *S: 1, nothing done. Returns 0 and frees
 * nothing when the emptying fails. */
KARVO_API int DS_destructor(DS_Structure** S, DS_ReleaseFunction release, void* arg, int* status);
/* A release callback that frees the pointer in the slot (from malloc) and
 * stores null there. Returns 1, also for a null slot or a null pointer. */
KARVO_API int DS_memory_free(void** slot);
/* Removes every item for which keep returns 0 (every item when keep is null),
 * releasing each through release. Filter and comparator are taken off while
 * it runs and put back; ordered ends 0. Null S: "ARGUMENT ERROR" and 0; else
 * 1. */
KARVO_API int DS_remove_unfiltered_items(DS_Structure* S, DS_KeepFunction keep,
                                         DS_ReleaseFunction release, void* arg, int* status);
/* Removes every null item word. Null S: "ARGUMENT ERROR" and 0; else 1. */
KARVO_API int DS_remove_nulls(DS_Structure* S, int* status);

/* ---- Comparators, filters and their registries ------------------------- */

/* Compares the two item words as unsigned numbers of the pointer width; 0
 * when either pointer is null. */
KARVO_API int Ds_default_comparator(const void* a, const void* b);
/* Always 1: every new item goes last (first in, first out). */
KARVO_API int Ds_fifo_comparator(const void* a, const void* b);
/* Always -1: every new item goes first (first in, last out). */
KARVO_API int Ds_filo_comparator(const void* a, const void* b);
/* a and b point at char* words: strcmp of the two strings; 0 when either
 * pointer is null. */
KARVO_API int Ds_string_comparator(const void* a, const void* b);
/* Match callback: 1 when item and key are non-null strings equal by strcmp. */
KARVO_API int Ds_string_find(void* item, void* key);
/* Walk callback: adds one to *counter when counter is not null; returns 1.
 * Pass the counter as the walk's arg. */
KARVO_API int Ds_enumerate(void* item, int* counter);

/* Register a filter or comparator under an id (>= 0, not yet taken). Both
 * registries are singly linked lists, so kind 2 must be registered first;
 * otherwise "INVALID FUNCTION" and 0. Returns 1 on success. */
KARVO_API int DS_register_filter(int id, DS_Filter filter, int* status);
KARVO_API int DS_register_comparator(int id, DS_Comparator comparator, int* status);
/* The function registered under id, or null. An unknown comparator id writes
 * "ITEM NOT FOUND"; an unknown filter id leaves the status 0. No registry:
 * "ARGUMENT ERROR" and null. */
KARVO_API DS_Filter DS_get_filter_function(int id, int* status);
KARVO_API DS_Comparator DS_get_comparator_function(int id, int* status);
/* The id of a registered function, or -1. No registry: "ARGUMENT ERROR". */
KARVO_API int DS_get_filter_index(DS_Filter filter, int* status);
KARVO_API int DS_get_comparator_index(DS_Comparator comparator, int* status);
/* Installs a filter and returns the previous one. While a filter registry
 * exists, a non-null filter must be registered, else "ITEM NOT FOUND" and the
 * old filter stays. Always clears ordered. Null S: "ARGUMENT ERROR", null. */
KARVO_API DS_Filter DS_set_filter(DS_Structure* S, DS_Filter filter, int* status);
/* The same for the comparator against the comparator registry; ordered is
 * left alone. */
KARVO_API DS_Comparator DS_set_comparator(DS_Structure* S, DS_Comparator comparator, int* status);

/* Dumps the structure through rptDebug, one call per string: the header
 * ("Structure 0x...", ">>>", filter, comparator, "Ordered = TRUE|FALSE",
 * "Filtered Member list =", ">>>"), then per visible item "Item 0x...:" and
 * either ">>>", print(item, arg), "<<<" or, without print, the item word;
 * then "<<<" twice. Addresses use the full pointer width. A null S prints
 * "Null structure\n" alone. DS_print is the same function. Returns 1. */
KARVO_API int DS_print_structure(DS_Structure* S, DS_PrintFunction print, void* arg, int* status);
KARVO_API int DS_print(DS_Structure* S, DS_PrintFunction print, void* arg, int* status);

/* ---- Set operations -------------------------------------------------------
 * Each result is a new structure owned by the caller (DS_destructor); items
 * are shared with the sources unless a copy callback copies them. The sources
 * are never changed, apart from the cursor of an array. */

/* A copy of S with the same methods, filter, comparator and ordered, holding
 * S's visible items, each through copy when given. S null or without methods:
 * "ARGUMENT ERROR" and null; an S with no visible items also gives null. */
KARVO_API DS_Structure* DS_duplicate(DS_Structure* S, DS_CopyFunction copy, void* arg, int* status);
/* A new structure holding the visible items of both (either may be null),
 * added by the insertion rule under S1's comparator and filter (S2's when S1
 * is null). Both null or one without methods: "ARGUMENT ERROR"; different
 * kinds or comparators: "INCOMPATIBILITY"; an add that fails (an item the
 * copied filter refuses, no memory) leaves its code and gives null. */
KARVO_API DS_Structure* DS_merge(DS_Structure* S1, DS_Structure* S2, int* status);
/* The visible items of S1 that S2 does not contain / does contain. Both must
 * be given, with methods ("ARGUMENT ERROR"), of one kind and comparator
 * ("INCOMPATIBILITY"). An empty result is null with status 0. ordered is 1
 * only when a status location was given, no "CANNOT SORT" arose and both
 * sources are ordered. */
KARVO_API DS_Structure* DS_difference(DS_Structure* S1, DS_Structure* S2, int* status);
KARVO_API DS_Structure* DS_intersect(DS_Structure* S1, DS_Structure* S2, int* status);

/* ---- Singly linked list (kind 2) ------------------------------------------
 * data is the first node. Add, find, remove, contains_item and tail scan from
 * the first node; prev rescans; the backward walk is quadratic.
 *
 * walk: visits count visible items (-1: all) forward (direction 0) or, with
 *   count -1 only, backward (1); every callback is called even after one
 *   returned 0, then "WALK TERMINATED" and 0. Null S or fn, an empty list, a
 *   bad direction, or backward with a count other than -1: "ARGUMENT ERROR"
 *   and 0.
 * enumerate: the number of visible items; null S: "ARGUMENT ERROR", -1.
 * add: the insertion rule. Null S: "ARGUMENT ERROR"; refused by the filter:
 *   "ITEM FILTERED"; no node: "MEMORY FAULT"; all 0 with the list unchanged.
 * remove: removes the first visible node holding exactly item, after giving
 *   its slot to release, and returns the next visible node (null at the end).
 *   Null S: "ARGUMENT ERROR"; not held by a visible node: "ITEM NOT FOUND";
 *   an empty list: null with status 0.
 * sort: qsorts every item (hidden ones too) with the comparator; nodes stay,
 *   items move between them. Null S or empty: "ARGUMENT ERROR"; no
 *   comparator: "CANNOT SORT"; no work buffer: "MEMORY FAULT"; all 0.
 * find: the first visible node for which match(item, key) (match(item) when
 *   key is null; item == key without match) holds. Null S, or null match and
 *   null key: "ARGUMENT ERROR".
 * contains_item: 1 when a visible node holds exactly item; otherwise "ITEM
 *   NOT FOUND" and 0 (an empty list: 0 with status 0).
 * get_data / set_data: the node's item / store and return the old one (no
 *   re-sort). Null node: "ARGUMENT ERROR", null.
 * head: first visible node (empty: null, status 0); tail: last visible node
 *   (empty: "UNEXPECTED NULL STRUCTURE"); next: the next visible node (null S
 *   or node: "ARGUMENT ERROR"); prev: the previous visible node (null S or
 *   node, or an empty list: "ARGUMENT ERROR").
 * destructor: releases every item, frees every node, data becomes null;
 *   1, or "ARGUMENT ERROR" and 0 for a null S. */
KARVO_API int Ds_slist_walk(DS_Structure* S, DS_WalkFunction fn, void* arg, int count,
                            int direction, int* status);
KARVO_API int Ds_slist_enumerate(DS_Structure* S, int* status);
KARVO_API int Ds_slist_add(DS_Structure* S, void* item, int* status);
KARVO_API void* Ds_slist_remove(DS_Structure* S, void* item, DS_ReleaseFunction release, void* arg,
                                int* status);
KARVO_API int Ds_slist_sort(DS_Structure* S, int* status);
KARVO_API void* Ds_slist_merge(DS_Structure* S1, DS_Structure* S2, int* status);
KARVO_API void* Ds_slist_find(DS_Structure* S, DS_MatchFunction match, void* key, int* status);
KARVO_API void* Ds_slist_difference(DS_Structure* S1, DS_Structure* S2, int* status);
KARVO_API void* Ds_slist_intersect(DS_Structure* S1, DS_Structure* S2, int* status);
KARVO_API int Ds_slist_contains_item(DS_Structure* S, void* item, int* status);
KARVO_API void* Ds_slist_get_data(void* node, int* status);
KARVO_API void* Ds_slist_set_data(void* node, void* item, int* status);
KARVO_API void* Ds_slist_duplicate(DS_Structure* S, DS_CopyFunction copy, void* arg, int* status);
KARVO_API void* Ds_slist_head(DS_Structure* S, int* status);
KARVO_API void* Ds_slist_tail(DS_Structure* S, int* status);
KARVO_API void* Ds_slist_next(DS_Structure* S, void* node, int* status);
KARVO_API void* Ds_slist_prev(DS_Structure* S, void* node, int* status);
KARVO_API int Ds_slist_destructor(DS_Structure* S, DS_ReleaseFunction release, void* arg,
                                  int* status);

/* ---- Doubly linked list (kind 1) ------------------------------------------
 * As the singly linked list, with prev links kept by every change, and:
 * walk: backward walks step along prev from the last visible item in linear
 *   time; with a count other than -1 they visit up to count visible items
 *   from the last one backwards.
 * head: an empty list gives "ARGUMENT ERROR".
 * prev: follows prev links (null S or node: "ARGUMENT ERROR").
 * remove: unlinks through prev without a scan. */
KARVO_API int Ds_dlist_walk(DS_Structure* S, DS_WalkFunction fn, void* arg, int count,
                            int direction, int* status);
KARVO_API int Ds_dlist_enumerate(DS_Structure* S, int* status);
KARVO_API int Ds_dlist_add(DS_Structure* S, void* item, int* status);
KARVO_API void* Ds_dlist_remove(DS_Structure* S, void* item, DS_ReleaseFunction release, void* arg,
                                int* status);
KARVO_API int Ds_dlist_sort(DS_Structure* S, int* status);
KARVO_API void* Ds_dlist_merge(DS_Structure* S1, DS_Structure* S2, int* status);
KARVO_API void* Ds_dlist_find(DS_Structure* S, DS_MatchFunction match, void* key, int* status);
KARVO_API void* Ds_dlist_difference(DS_Structure* S1, DS_Structure* S2, int* status);
KARVO_API void* Ds_dlist_intersect(DS_Structure* S1, DS_Structure* S2, int* status);
KARVO_API int Ds_dlist_contains_item(DS_Structure* S, void* item, int* status);
KARVO_API void* Ds_dlist_get_data(void* node, int* status);
KARVO_API void* Ds_dlist_set_data(void* node, void* item, int* status);
KARVO_API void* Ds_dlist_duplicate(DS_Structure* S, DS_CopyFunction copy, void* arg, int* status);
KARVO_API void* Ds_dlist_head(DS_Structure* S, int* status);
KARVO_API void* Ds_dlist_tail(DS_Structure* S, int* status);
KARVO_API void* Ds_dlist_next(DS_Structure* S, void* node, int* status);
KARVO_API void* Ds_dlist_prev(DS_Structure* S, void* node, int* status);
KARVO_API int Ds_dlist_destructor(DS_Structure* S, DS_ReleaseFunction release, void* arg,
                                  int* status);

/* ---- Array (kind 4) -------------------------------------------------------
 * data is a DS_ArrayRecord made by allocate. The node handle is the record
 * itself: get_data and set_data act on the item under the cursor, and head,
 * tail, next, prev, find, contains_item, remove, enumerate and walk move it,
 * so two traversals of one array cannot be interleaved. A structure without
 * storage (after its destructor) gives "ARGUMENT ERROR" to add, remove,
 * sort, enumerate, contains_item and walk.
 *
 * walk: count -1 visits every visible item from the first (forward) or the
 *   last (backward); another count starts at the cursor and visits at most
 *   count visible items (none when the cursor is off the items). A null item
 *   word ends the walk. No visible items: 1, nothing called.
 * add: the insertion rule; the cursor ends on the new item. A buffer that
 *   cannot grow: "MEMORY FAULT", 0, the array unchanged.
 * remove: the cursor ends on the item that followed (or at count); returns
 *   the record when a visible item followed, else null.
 * sort: no items gives 0 without a status.
 * get_data / set_data: "ARGUMENT ERROR" and null when the cursor is not on
 *   an item (or the node is null).
 * head / tail: no storage or no items: "UNEXPECTED NULL STRUCTURE".
 * destructor: releases every item from the last to the first, then frees the
 *   buffer and the record; data becomes null. */
KARVO_API int Ds_array_walk(DS_Structure* S, DS_WalkFunction fn, void* arg, int count,
                            int direction, int* status);
KARVO_API int Ds_array_enumerate(DS_Structure* S, int* status);
KARVO_API int Ds_array_add(DS_Structure* S, void* item, int* status);
KARVO_API void* Ds_array_remove(DS_Structure* S, void* item, DS_ReleaseFunction release, void* arg,
                                int* status);
KARVO_API int Ds_array_sort(DS_Structure* S, int* status);
KARVO_API void* Ds_array_merge(DS_Structure* S1, DS_Structure* S2, int* status);
KARVO_API void* Ds_array_find(DS_Structure* S, DS_MatchFunction match, void* key, int* status);
KARVO_API void* Ds_array_difference(DS_Structure* S1, DS_Structure* S2, int* status);
KARVO_API void* Ds_array_intersect(DS_Structure* S1, DS_Structure* S2, int* status);
KARVO_API int Ds_array_contains_item(DS_Structure* S, void* item, int* status);
KARVO_API void* Ds_array_get_data(void* node, int* status);
KARVO_API void* Ds_array_set_data(void* node, void* item, int* status);
KARVO_API void* Ds_array_duplicate(DS_Structure* S, DS_CopyFunction copy, void* arg, int* status);
KARVO_API void* Ds_array_head(DS_Structure* S, int* status);
KARVO_API void* Ds_array_tail(DS_Structure* S, int* status);
KARVO_API void* Ds_array_next(DS_Structure* S, void* node, int* status);
KARVO_API void* Ds_array_prev(DS_Structure* S, void* node, int* status);
KARVO_API int Ds_array_destructor(DS_Structure* S, DS_ReleaseFunction release, void* arg,
                                  int* status);
/* A new array record with every field zero (no buffer), or null. */
KARVO_API void* Ds_array_allocate(DS_Structure* S, int* status);
/* Prints "Current is %d\n" with the cursor to standard output; returns 1. A
 * structure without storage prints nothing. */
KARVO_API int Ds_array_print_current(DS_Structure* S);

/* ---- Binary tree (kind 3) -------------------------------------------------
 * An unbalanced search tree with parent links; data is the root. The
 * in-order sequence (lesser, node, greater) is the structure's order. A new
 * item descends to greater where comparator(&new, &node) is exactly 1, else
 * to lesser (without a comparator: "CANNOT SORT" and it goes last). Depth is
 * that of the insertion order; find and contains_item are linear scans.
 *
 * walk: flags pick the order (DS_WALK_PREORDER, _INORDER, _POSTORDER; none:
 *   in-order) and DS_WALK_MIRROR visits greater before lesser; another
 *   combination: "WALK ERROR" and 0. Visits up to count visible items (-1:
 *   all). A callback stops the walk by writing "WALK TERMINATED" into the
 *   status it receives. Result 1 when every call returned non-zero, else 0
 *   (no status of its own). Null S or fn, or an empty tree: "ARGUMENT ERROR".
 * remove: the remaining nodes keep their in-order sequence and handles;
 *   returns the visible in-order successor of the removed node.
 * head / tail: an empty tree gives "UNEXPECTED NULL STRUCTURE".
 * contains_item: an empty tree gives "ITEM NOT FOUND".
 * next / prev: a null node gives null. */
KARVO_API int Ds_bintree_walk(DS_Structure* S, DS_WalkFunction fn, void* arg, int count, int flags,
                              int* status);
KARVO_API int Ds_bintree_enumerate(DS_Structure* S, int* status);
KARVO_API int Ds_bintree_add(DS_Structure* S, void* item, int* status);
KARVO_API void* Ds_bintree_remove(DS_Structure* S, void* item, DS_ReleaseFunction release,
                                  void* arg, int* status);
KARVO_API int Ds_bintree_sort(DS_Structure* S, int* status);
KARVO_API void* Ds_bintree_merge(DS_Structure* S1, DS_Structure* S2, int* status);
KARVO_API void* Ds_bintree_find(DS_Structure* S, DS_MatchFunction match, void* key, int* status);
KARVO_API void* Ds_bintree_difference(DS_Structure* S1, DS_Structure* S2, int* status);
KARVO_API void* Ds_bintree_intersect(DS_Structure* S1, DS_Structure* S2, int* status);
KARVO_API int Ds_bintree_contains_item(DS_Structure* S, void* item, int* status);
KARVO_API void* Ds_bintree_get_data(void* node, int* status);
KARVO_API void* Ds_bintree_set_data(void* node, void* item, int* status);
KARVO_API void* Ds_bintree_duplicate(DS_Structure* S, DS_CopyFunction copy, void* arg, int* status);
KARVO_API void* Ds_bintree_head(DS_Structure* S, int* status);
KARVO_API void* Ds_bintree_tail(DS_Structure* S, int* status);
KARVO_API void* Ds_bintree_next(DS_Structure* S, void* node, int* status);
KARVO_API void* Ds_bintree_prev(DS_Structure* S, void* node, int* status);
KARVO_API int Ds_bintree_destructor(DS_Structure* S, DS_ReleaseFunction release, void* arg,
                                    int* status);

KARVO_END_C

#endif /* KARVO_UTIL_DS_DS_STRUCTURES_H */
