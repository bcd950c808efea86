// ds_structures.cpp - the structure core: kind registration and the object
// table, creating, emptying and destroying structures, bulk removal, the
// built-in comparators, the filter and comparator registries, and the dump.
#include "karvo/util/DS/ds_structures.h"

#include <cinttypes>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "karvo/platform/rpt_report.h"
#include "karvo/util/DS/ze_register.h"
#include "ds_impl.h"
#include "os_layer.h"
#include "process_state.h"

namespace {

using namespace karvo::detail;

// The subsystem's process-wide state (besides the OS layer's allocation
// countdown): the three registries, each of which lives from its first
// registration on.
DS_Structure* gObjectTable = nullptr;
DS_Structure* gFilterRegistry = nullptr;
DS_Structure* gComparatorRegistry = nullptr;

void resetState() {
    kos_fail_after(-1);
    DS_reset_registries();
}
const StateReset kReset(&resetState);

// Every entry but intersect and allocate is required of a kind.
bool isComplete(const DS_Methods* m) {
    return m->walk && m->enumerate && m->add && m->remove && m->sort && m->merge && m->find &&
           m->difference && m->contains_item && m->get_data && m->set_data && m->duplicate &&
           m->head && m->tail && m->next && m->prev && m->destructor && m->get_type;
}

// Empties S through its kind's destructor; 1 when there is nothing to do.
int emptyStorage(DS_Structure* S, DS_ReleaseFunction release, void* arg, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S || !S->methods)
        return 1;
    auto destructor = S->methods->destructor;
    return (destructor && destructor(S, release, arg, status)) ? 1 : 0;
}

int keepNonNull(void* item) {
    return item != nullptr;
}

// Installs fn when no registry exists, when fn is null, or when it is
// registered; otherwise "ITEM NOT FOUND" and the slot keeps its value.
template <typename F>
F installRegistered(F* slot, F fn, DS_Structure* registry, int* status) {
    F previous = *slot;
    int local = 0;
    if (!registry || !fn || ZE_get_items_registration_id(functionWord(fn), registry, &local) != -1)
        *slot = fn;
    else
        setStatus(status, ZE_ITEM_NOT_FOUND);
    return previous;
}

} // namespace

namespace karvo {
namespace detail {

void* dsAllocate(size_t size) {
    return kos_allocation_allowed() ? std::malloc(size) : nullptr;
}

void* dsReallocate(void* block, size_t size) {
    return kos_allocation_allowed() ? std::realloc(block, size) : nullptr;
}

} // namespace detail
} // namespace karvo

extern "C" void DS_fail_after(long count) {
    kos_fail_after(count);
}

// ---- Kinds and the object table -------------------------------------------

extern "C" int Ds_register_structure(int kind, DS_Methods* methods, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!methods) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return 0;
    }
    if (!isComplete(methods)) {
        setStatus(status, ZE_INVALID_DATA);
        return 0;
    }
    if (!gObjectTable) {
        // The table cannot be made by DS_create_type, which looks kinds up in
        // it: it is built by hand as a structure of the kind being registered.
        DS_Structure* table = allocZeroed<DS_Structure>();
        if (!table) {
            setStatus(status, ZE_MEMORY_FAULT);
            return 0;
        }
        table->ordered = 1;
        table->comparator = Ds_default_comparator;
        table->methods = methods;
        if (methods->allocate) {
            table->data = methods->allocate(table, &Ze_err_ignore);
            if (!table->data) {
                std::free(table);
                setStatus(status, ZE_MEMORY_FAULT);
                return 0;
            }
        }
        gObjectTable = table;
    }
    return ZE_register_item(kind, methods, &gObjectTable, status);
}

extern "C" DS_Structure* Ds_get_object_table(void) {
    return gObjectTable;
}

extern "C" void DS_reset_registries(void) {
    for (DS_Structure** registry : {&gObjectTable, &gFilterRegistry, &gComparatorRegistry})
        DS_destructor(registry, freeingRelease(), nullptr, nullptr);
}

// ---- Structures -------------------------------------------------------------

extern "C" DS_Structure* DS_create_type(int kind, int* status, int, const char*) {
    setStatus(status, ZE_NO_ERROR);
    DS_Structure* S = allocZeroed<DS_Structure>();
    if (!S)
        return nullptr;
    S->ordered = 1;
    S->comparator = Ds_fifo_comparator;
    auto* methods = static_cast<DS_Methods*>(ZE_get_id_registration(kind, gObjectTable, status));
    if (methods) {
        setStatus(status, ZE_NO_ERROR);
        S->methods = methods;
        if (methods->allocate) {
            S->data = methods->allocate(S, status);
            // A structure of a storage kind without storage could take no item.
            if (!S->data) {
                std::free(S);
                setStatus(status, ZE_MEMORY_FAULT);
                return nullptr;
            }
        }
    }
    return S;
}

// ---- Dispatch -------------------------------------------------------------

extern "C" void* DS_head(DS_Structure* S, int* status) {
    return dsHead(S, status);
}

extern "C" void* DS_next(DS_Structure* S, void* node, int* status) {
    return dsNext(S, node, status);
}

extern "C" void* DS_get_data(DS_Structure* S, void* node, int* status) {
    return dsGetData(S, node, status);
}

extern "C" int DS_add(DS_Structure* S, void* item, int* status) {
    return dsAdd(S, item, status);
}

extern "C" void* DS_remove(DS_Structure* S, void* item, DS_ReleaseFunction release, void* arg,
                           int* status) {
    return dsRemove(S, item, release, arg, status);
}

extern "C" int DS_empty_list(DS_Structure* S, DS_ReleaseFunction release, void* arg, int* status) {
    if (!emptyStorage(S, release, arg, status))
        return 0;
    // A kind whose destructor frees its storage gets fresh storage, so that
    // the emptied structure can take items again.
    if (S && S->methods && S->methods->allocate && !S->data)
        S->data = S->methods->allocate(S, &Ze_err_ignore);
    return 1;
}

extern "C" int DS_destructor(DS_Structure** S, DS_ReleaseFunction release, void* arg, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return 0;
    }
    if (!*S)
        return 1;
    if (!emptyStorage(*S, release, arg, status))
        return 0;
    std::free(*S);
    *S = nullptr;
    return 1;
}

extern "C" int DS_memory_free(void** slot) {
    if (slot) {
        std::free(*slot);
        *slot = nullptr;
    }
    return 1;
}

extern "C" int DS_remove_unfiltered_items(DS_Structure* S, DS_KeepFunction keep,
                                          DS_ReleaseFunction release, void* arg, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return 0;
    }
    // Every item must be visible while the removal runs. Filter and
    // comparator go back directly: going through DS_set_filter would refuse
    // a filter that was installed before the filter registry existed.
    DS_Filter savedFilter = S->filter;
    DS_Comparator savedComparator = S->comparator;
    S->filter = nullptr;
    S->comparator = nullptr;
    int local = 0;
    void* node = dsHead(S, &local);
    while (node) {
        void* item = dsGetData(S, node, &local);
        if (keep && keep(item))
            node = dsNext(S, node, &local);
        else
            node = dsRemove(S, item, release, arg, &local);
    }
    S->filter = savedFilter;
    S->comparator = savedComparator;
    S->ordered = 0;
    return 1;
}

extern "C" int DS_remove_nulls(DS_Structure* S, int* status) {
    return DS_remove_unfiltered_items(S, keepNonNull, nullptr, nullptr, status);
}

// ---- Comparators -------------------------------------------------------------

extern "C" int Ds_default_comparator(const void* a, const void* b) {
    if (!a || !b)
        return 0;
    const uintptr_t x = reinterpret_cast<uintptr_t>(*static_cast<void* const*>(a));
    const uintptr_t y = reinterpret_cast<uintptr_t>(*static_cast<void* const*>(b));
    return x > y ? 1 : (x < y ? -1 : 0);
}

extern "C" int Ds_fifo_comparator(const void*, const void*) {
    return 1;
}

extern "C" int Ds_filo_comparator(const void*, const void*) {
    return -1;
}

// strcmp's sign, as -1, 0 or 1: the insertion rule takes only exactly 1 as
// "goes after". A null string sorts before every string.
extern "C" int Ds_string_comparator(const void* a, const void* b) {
    if (!a || !b)
        return 0;
    const char* x = *static_cast<const char* const*>(a);
    const char* y = *static_cast<const char* const*>(b);
    if (!x || !y)
        return (x != nullptr) - (y != nullptr);
    const int c = std::strcmp(x, y);
    return (c > 0) - (c < 0);
}

extern "C" int Ds_string_find(void* item, void* key) {
    return item && key &&
                   std::strcmp(static_cast<const char*>(item), static_cast<const char*>(key)) == 0
               ? 1
               : 0;
}

extern "C" int Ds_enumerate(void*, int* counter) {
    if (counter)
        ++*counter;
    return 1;
}

// ---- Filter and comparator registries ------------------------------------

extern "C" int DS_register_filter(int id, DS_Filter filter, int* status) {
    return ZE_register_item(id, functionWord(filter), &gFilterRegistry, status);
}

extern "C" int DS_register_comparator(int id, DS_Comparator comparator, int* status) {
    return ZE_register_item(id, functionWord(comparator), &gComparatorRegistry, status);
}

extern "C" DS_Filter DS_get_filter_function(int id, int* status) {
    return wordFunction<DS_Filter>(ZE_get_id_registration(id, gFilterRegistry, status));
}

extern "C" DS_Comparator DS_get_comparator_function(int id, int* status) {
    void* word = ZE_get_id_registration(id, gComparatorRegistry, status);
    if (!word && gComparatorRegistry)
        setStatus(status, ZE_ITEM_NOT_FOUND);
    return wordFunction<DS_Comparator>(word);
}

extern "C" int DS_get_filter_index(DS_Filter filter, int* status) {
    return ZE_get_items_registration_id(functionWord(filter), gFilterRegistry, status);
}

extern "C" int DS_get_comparator_index(DS_Comparator comparator, int* status) {
    return ZE_get_items_registration_id(functionWord(comparator), gComparatorRegistry, status);
}

extern "C" DS_Filter DS_set_filter(DS_Structure* S, DS_Filter filter, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return nullptr;
    }
    S->ordered = 0;
    return installRegistered(&S->filter, filter, gFilterRegistry, status);
}

extern "C" DS_Comparator DS_set_comparator(DS_Structure* S, DS_Comparator comparator, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return nullptr;
    }
    return installRegistered(&S->comparator, comparator, gComparatorRegistry, status);
}

// ---- Dump ----------------------------------------------------------------------

namespace {

// Addresses are printed with the full width of a pointer.
uintptr_t address(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

} // namespace

extern "C" int DS_print_structure(DS_Structure* S, DS_PrintFunction print, void* arg, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S) {
        rptDebug("Null structure\n");
        return 1;
    }
    rptDebug("Structure 0x%" PRIxPTR "\n", address(S));
    rptDebug(">>>");
    rptDebug("Filter = 0x%" PRIxPTR "\n", address(functionWord(S->filter)));
    rptDebug("Comparator = 0x%" PRIxPTR "\n", address(functionWord(S->comparator)));
    rptDebug("Ordered = %s\n", S->ordered ? "TRUE" : "FALSE");
    rptDebug("Filtered Member list =\n");
    rptDebug(">>>");
    int local = 0;
    for (void* node = dsHead(S, &local); node; node = dsNext(S, node, &local)) {
        void* item = dsGetData(S, node, &local);
        rptDebug("Item %#" PRIxPTR ":\n", address(node));
        if (print) {
            rptDebug(">>>");
            print(item, arg);
            rptDebug("<<<");
        } else {
            rptDebug("0x%" PRIxPTR "\n", address(item));
        }
    }
    rptDebug("<<<");
    rptDebug("<<<");
    return 1;
}

extern "C" int DS_print(DS_Structure* S, DS_PrintFunction print, void* arg, int* status) {
    return DS_print_structure(S, print, arg, status);
}
