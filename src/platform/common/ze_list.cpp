// ze_list.cpp - the base library's linked lists of caller-owned records.
#include "karvo/platform/ze_list.h"

namespace {

// Each record pointer is used as its own link, so every record given to these functions must start
// with a ZE_ListLink.
ZE_ListLink* link(void* record) {
    return static_cast<ZE_ListLink*>(record);
}

} // namespace

extern "C" int ZE_ll_insert(void** list, void* first, void* record) {
    // Insertion happens only at the front, and is refused (0) when first is not the list's current
    // head.
    if (!list || !record || *list != first)
        return 0;
    ZE_ListLink* r = link(record);
    r->prev = nullptr;
    r->next = link(first);
    if (first)
        link(first)->prev = r;
    *list = r;
    return 1;
}

// Only matching records count against skip, through the short-circuit: skip 1 passes the first
// match and returns the second, while 0 or a negative skip returns the first.
extern "C" void* ZE_ll_find(void* first, const void* key, ZE_ListCompare compare, int skip) {
    if (!compare)
        return nullptr;
    for (ZE_ListLink* r = link(first); r; r = r->next)
        if (compare(r, key) == 0 && skip-- <= 0)
            return r;
    return nullptr;
}

extern "C" int ZE_ll_length(const void* first) {
    int n = 0;
    for (auto* r = static_cast<const ZE_ListLink*>(first); r; r = r->next)
        ++n;
    return n;
}

extern "C" void* ZE_ll_next(const void* record) {
    return record ? static_cast<const ZE_ListLink*>(record)->next : nullptr;
}

extern "C" int ZE_list_delete(void** list, void* record) {
    if (!list || !record)
        return 0;
    ZE_ListLink* r = link(record);
    // A record without a predecessor must be the first one of this list.
    if (!r->prev && *list != record)
        return 0;
    // Neighbours are patched around the record; with no predecessor the list's head moves to the
    // follower, or to null for a one-record list.
    if (r->prev)
        r->prev->next = r->next;
    else
        *list = r->next;
    if (r->next)
        r->next->prev = r->prev;
    // Cleared links let the record be inserted again; deleting it a second time is refused unless
    // it is the head.
    r->next = nullptr;
    r->prev = nullptr;
    return 1;
}
