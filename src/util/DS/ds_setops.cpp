// ds_setops.cpp - duplicate, merge, difference and intersection of whole
// structures. These check the arguments and build the new record; the item
// work is the kinds' (merge goes through add).
#include <cstdlib>

#include "ds_impl.h"

namespace {

using namespace karvo::detail;

const char* const kModuleFile = "util/DS/ds_setops";

// A bare record (no methods, no storage) taking S's settings.
DS_Structure* newRecordLike(const DS_Structure* S, int* status) {
    int local = 0;
    DS_Structure* R = DS_create_type(DS_KIND_NONE, &local, __LINE__, kModuleFile);
    if (!R) {
        setStatus(status, ZE_MEMORY_FAULT);
        return nullptr;
    }
    R->methods = S->methods;
    R->filter = S->filter;
    R->comparator = S->comparator;
    return R;
}

// Adds the visible items of S to R in S's order; false when an add failed.
bool addVisibleItems(DS_Structure* R, DS_Structure* S, int* status) {
    int local = 0;
    for (void* node = dsHead(S, &local); node; node = dsNext(S, node, &local))
        if (!dsAdd(R, dsGetData(S, node, &local), status))
            return false;
    return true;
}

DS_Structure* selectInto(DS_Structure* S1, DS_Structure* S2,
                         void* (*DS_Methods::*entry)(DS_Structure*, DS_Structure*, int*),
                         int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S1 || !S2 || !S1->methods || !S2->methods) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return nullptr;
    }
    auto fn = S1->methods->*entry;
    if (fn != S2->methods->*entry || S1->comparator != S2->comparator) {
        setStatus(status, ZE_INCOMPATIBILITY);
        return nullptr;
    }
    if (!fn) { // a kind may lack intersect
        setStatus(status, ZE_INVALID_FUNCTION);
        return nullptr;
    }
    DS_Structure* R = newRecordLike(S1, status);
    if (!R)
        return nullptr;
    R->data = fn(S1, S2, status);
    if (!R->data) {
        std::free(R);
        return nullptr;
    }
    R->ordered = (status && *status != ZE_CANNOT_SORT && S1->ordered && S2->ordered) ? 1 : 0;
    return R;
}

} // namespace

extern "C" DS_Structure* DS_duplicate(DS_Structure* S, DS_CopyFunction copy, void* arg,
                                      int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S || !S->methods || !S->methods->duplicate) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return nullptr;
    }
    DS_Structure* R = newRecordLike(S, status);
    if (!R)
        return nullptr;
    R->ordered = S->ordered;
    R->data = S->methods->duplicate(S, copy, arg, status);
    if (!R->data) {
        std::free(R);
        return nullptr;
    }
    return R;
}

extern "C" DS_Structure* DS_merge(DS_Structure* S1, DS_Structure* S2, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if ((!S1 && !S2) || (S1 && !S1->methods) || (S2 && !S2->methods)) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return nullptr;
    }
    if (S1 && S2 &&
        (S1->methods->merge != S2->methods->merge || S1->comparator != S2->comparator)) {
        setStatus(status, ZE_INCOMPATIBILITY);
        return nullptr;
    }
    DS_Structure* source = S1 ? S1 : S2;
    DS_Structure* R = newRecordLike(source, status);
    if (!R)
        return nullptr;
    R->ordered = R->comparator ? 1 : 0;
    if (R->methods->allocate) {
        R->data = R->methods->allocate(R, status);
        if (!R->data) {
            std::free(R);
            setStatus(status, ZE_MEMORY_FAULT);
            return nullptr;
        }
    }
    // A failed add (an item the copied filter refuses, no memory) leaves
    // its code in the status: the null result alone would not say why.
    if (!addVisibleItems(R, S1, status) || !addVisibleItems(R, S2, status)) {
        DS_destructor(&R, nullptr, nullptr, &Ze_err_ignore);
        return nullptr;
    }
    setStatus(status, ZE_NO_ERROR);
    return R;
}

extern "C" DS_Structure* DS_difference(DS_Structure* S1, DS_Structure* S2, int* status) {
    return selectInto(S1, S2, &DS_Methods::difference, status);
}

extern "C" DS_Structure* DS_intersect(DS_Structure* S1, DS_Structure* S2, int* status) {
    return selectInto(S1, S2, &DS_Methods::intersect, status);
}
