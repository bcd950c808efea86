// an_anim_list.cpp - typed items in generic structures, item records in the
// base library's linked lists.
#include "karvo/anim/an_anim_list.h"

#include <cinttypes>
#include <cstdint>
#include <cstdlib>

#include "karvo/platform/ma_memory.h"
#include "karvo/util/aa_debug.h"

namespace {

const char* const kModuleFile = "anim/an_anim_list";

void setStatus(int* st, int code) {
    if (st)
        *st = code;
}

uintptr_t address(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

// AN_item_free with the exact type of a release callback; the structures
// always call it with the status location given as its argument.
int releaseItem(void** slot, void* st) {
    return AN_item_free(slot, static_cast<int*>(st));
}

// The node of list holding the typed item whose data is data, or null. A
// structure without items is not a failure: its head may report a code
// (the doubly linked list, the tree and the array do), which is dropped. A
// later step that fails leaves its code in st.
void* findNode(void* data, DS_Structure* list, int* st) {
    void* node = DS_head(list, nullptr);
    setStatus(st, ZE_NO_ERROR);
    int local = 0;
    while (node) {
        auto* item = static_cast<AN_Item*>(DS_get_data(list, node, &local));
        if (local == ZE_NO_ERROR && item && item->data == data)
            return node;
        if (local == ZE_NO_ERROR)
            node = DS_next(list, node, &local);
        if (local != ZE_NO_ERROR) {
            setStatus(st, local);
            return nullptr;
        }
    }
    return nullptr;
}

AN_ItemRecord* newRecord(uintptr_t type, uintptr_t item, uintptr_t value) {
    auto* r =
        static_cast<AN_ItemRecord*>(MA_malloc(sizeof(AN_ItemRecord), __LINE__, kModuleFile, 1));
    if (r) {
        r->link.next = nullptr;
        r->link.prev = nullptr;
        r->type = type;
        r->item = item;
        r->value = value;
    }
    return r;
}

int linkNewRecord(uintptr_t type, uintptr_t item, uintptr_t value, void** list) {
    AN_ItemRecord* r = newRecord(type, item, value);
    if (!r)
        return 0;
    ZE_ll_insert(list, *list, r);
    return 1;
}

// The null rule shared by both comparisons: null goes after non-null.
bool compareNulls(const void* a, const void* b, int* result) {
    if (a && b)
        return false;
    *result = a ? -1 : (b ? 1 : 0);
    return true;
}

int compareWords(uintptr_t a, uintptr_t b) {
    return a > b ? 1 : (a < b ? -1 : 0);
}

} // namespace

// ---- Typed items in a structure --------------------------------------------

extern "C" AN_Item* AN_item_create_type(int type, void* data, int line, const char* file, int* st) {
    setStatus(st, ZE_NO_ERROR);
    auto* item = static_cast<AN_Item*>(MA_malloc(sizeof(AN_Item), line, file, 1));
    if (!item) {
        setStatus(st, ZE_MEMORY_FAULT);
        return nullptr;
    }
    item->type = type;
    item->data = data;
    item->next = nullptr;
    return item;
}

extern "C" int AN_item_free(void** slot, int* st) {
    setStatus(st, ZE_NO_ERROR);
    if (!slot) {
        setStatus(st, ZE_ARGUMENT_ERROR);
        return 0;
    }
    MA_free(*slot, __LINE__, kModuleFile);
    *slot = nullptr;
    return 1;
}

extern "C" int AN_item_list_free(void** first, int* st) {
    setStatus(st, ZE_NO_ERROR);
    if (!first) {
        setStatus(st, ZE_ARGUMENT_ERROR);
        return 0;
    }
    auto* item = static_cast<AN_Item*>(*first);
    while (item) {
        AN_Item* next = item->next;
        MA_free(item, __LINE__, kModuleFile);
        item = next;
    }
    *first = nullptr;
    return 1;
}

extern "C" AN_Item* AN_is_item_in_item_list(void* data, DS_Structure* list, int* st) {
    setStatus(st, ZE_NO_ERROR);
    if (!data || !list) {
        setStatus(st, ZE_ARGUMENT_ERROR);
        return nullptr;
    }
    int local = 0;
    void* node = findNode(data, list, st);
    return node ? static_cast<AN_Item*>(DS_get_data(list, node, &local)) : nullptr;
}

extern "C" int AN_add_to_item_list(int type, void* data, DS_Structure* list, int* st) {
    int local = 0;
    int* status = st ? st : &local;
    if (AN_is_item_in_item_list(data, list, status) || *status != ZE_NO_ERROR)
        return 0;
    AN_Item* item = AN_item_create_type(type, data, __LINE__, kModuleFile, status);
    if (!item)
        return 0;
    // A stored item belongs to the list. Without a comparator it is stored
    // last and the add writes "CANNOT SORT", which a caller with a status
    // location sees as a 0 result.
    if (DS_add(list, item, status))
        return (!st || *st == ZE_NO_ERROR) ? 1 : 0;
    // Nothing was stored: the item is nobody's.
    if (*status == ZE_NO_ERROR)
        *status = ZE_INVALID_FUNCTION;
    MA_free(item, __LINE__, kModuleFile);
    return 0;
}

extern "C" int AN_remove_from_item_list(void* data, DS_Structure* list, int* st) {
    setStatus(st, ZE_NO_ERROR);
    if (!data || !list) {
        setStatus(st, ZE_ARGUMENT_ERROR);
        return 0;
    }
    AN_Item* item = AN_is_item_in_item_list(data, list, st);
    if (!item) {
        setStatus(st, ZE_ITEM_NOT_FOUND);
        return 1;
    }
    // The release callback writes into its argument: without a status
    // location of the caller's it gets a local one.
    int local = 0;
    int* status = st ? st : &local;
    DS_remove(list, item, releaseItem, status, status);
    return (!st || *st == ZE_NO_ERROR) ? 1 : 0;
}

extern "C" int AN_ds_item_equal(void* a, void* b) {
    auto* x = static_cast<const AN_Item*>(a);
    auto* y = static_cast<const AN_Item*>(b);
    return (x && y && x->type == y->type && x->data == y->data) ? 1 : 0;
}

extern "C" int AN_print_item(const AN_Item* item, int* st) {
    setStatus(st, ZE_NO_ERROR);
    AA_indent();
    if (!item) {
        AA_debug_print("Item: NULL\n");
        return 0;
    }
    AA_debug_print("Item: %#" PRIxPTR "\n", address(item));
    AA_indent();
    AA_debug_print("{\n");
    AA_set_indent(-1);
    AA_indent();
    AA_debug_print("Type: %d\n", item->type);
    AA_indent();
    AA_debug_print("Data: %#" PRIxPTR "\n", address(item->data));
    AA_indent();
    AA_debug_print("Next: %#" PRIxPTR "\n", address(item->next));
    AA_set_indent(-2);
    AA_indent();
    AA_debug_print("}\n");
    return 1;
}

// ---- Item records in a base-library list -------------------------------------

extern "C" int An_add_to_item_list(uintptr_t type, uintptr_t item, uintptr_t value, void** list) {
    if (!item || !list)
        return 0;
    return linkNewRecord(type, item, value, list);
}

extern "C" int An_addUnique_to_item_list(uintptr_t type, uintptr_t item, uintptr_t value,
                                         void** list) {
    if (!item || !list)
        return 0;
    AN_ItemRecord key = {{nullptr, nullptr}, type, item, value};
    if (ZE_ll_find(*list, &key, An_compareItemList, 0))
        return 1;
    return linkNewRecord(type, item, value, list);
}

extern "C" int An_compareItem(const void* a, const void* b) {
    int result;
    if (compareNulls(a, b, &result))
        return result;
    return compareWords(static_cast<const AN_ItemTriple*>(a)->item,
                        static_cast<const AN_ItemTriple*>(b)->item);
}

extern "C" int An_compareItemList(const void* a, const void* b) {
    int result;
    if (compareNulls(a, b, &result))
        return result;
    auto* x = static_cast<const AN_ItemRecord*>(a);
    auto* y = static_cast<const AN_ItemRecord*>(b);
    result = compareWords(x->item, y->item);
    return result ? result : compareWords(x->value, y->value);
}

extern "C" int An_sort_item_list(void** list, int unique) {
    if (!list || !*list)
        return 0;
    const int n = ZE_ll_length(*list);
    if (static_cast<uint64_t>(n) * sizeof(AN_ItemTriple) > UINT32_MAX)
        return 0;
    auto* work = static_cast<AN_ItemTriple*>(
        MA_malloc(static_cast<uint32_t>(n * sizeof(AN_ItemTriple)), __LINE__, kModuleFile, 1));
    if (!work)
        return 0;
    int i = 0;
    for (void* r = *list; r; r = ZE_ll_next(r), ++i) {
        const auto* rec = static_cast<const AN_ItemRecord*>(r);
        work[i] = {rec->type, rec->item, rec->value};
    }
    std::qsort(work, static_cast<size_t>(n), sizeof(AN_ItemTriple), An_compareItem);
    // Write the triples back from the first record on; with unique, a triple
    // whose item repeats the one written before it is skipped.
    void* r = *list;
    for (i = 0; i < n; ++i) {
        if (unique && i > 0 && work[i].item == work[i - 1].item)
            continue;
        auto* rec = static_cast<AN_ItemRecord*>(r);
        rec->type = work[i].type;
        rec->item = work[i].item;
        rec->value = work[i].value;
        r = ZE_ll_next(r);
    }
    // The records left over, one per skipped triple, go.
    while (r) {
        void* next = ZE_ll_next(r);
        ZE_list_delete(list, r);
        MA_free(r, __LINE__, kModuleFile);
        r = next;
    }
    MA_free(work, __LINE__, kModuleFile);
    return 1;
}
