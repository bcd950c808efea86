// TgroupDLLists.cpp - list slots, their selection and its total length.
#include "karvo/auto/containers/TgroupDLLists.h"

#include <cstring>

#include "container_memory.h"

using namespace karvo::detail;

// The n slots start empty (null), and the selection covers every slot. If n is not positive or
// allocation fails, fUsing is left as constructed.
TgroupDLLists::TgroupDLLists(int n) : fLists(nullptr), fCount(0) {
    makeSlots(n);
    if (fCount > 0)
        fUsing.reference(IntVec(static_cast<unsigned>(fCount), 0, 1));
}

// Unlike setUsing, the indices are taken without a range check; totalActiveLength skips any that
// fall outside the slots.
TgroupDLLists::TgroupDLLists(int n, const IntVec& indices) : fLists(nullptr), fCount(0) {
    makeSlots(n);
    // A copy-constructed IntVec would share the caller's storage.
    fUsing.reference(indices.copy());
}

TgroupDLLists::~TgroupDLLists() {
    clear();
}

// byteCount returning false (a size too large) is treated like a failed allocation, and clear then
// leaves fCount at -1. The zero fill makes every slot null.
void TgroupDLLists::makeSlots(int n) {
    if (n <= 0)
        return;
    size_t bytes;
    void* slots = byteCount(static_cast<uint64_t>(n), sizeof(TrestrictedLinkedList*), &bytes)
                      ? containerAllocate(bytes)
                      : nullptr;
    if (!slots) {
        clear();
        return;
    }
    std::memset(slots, 0, bytes);
    fLists = static_cast<TrestrictedLinkedList**>(slots);
    fCount = n;
}

// An empty list, or any index outside 0 to fCount - 1, is refused and leaves the selection
// unchanged.
int TgroupDLLists::setUsing(const IntVec& indices) {
    if (indices.length() == 0)
        return 0;
    for (unsigned i = 0; i < indices.length(); ++i)
        if (indices(static_cast<int>(i)) < 0 || indices(static_cast<int>(i)) >= fCount)
            return 0;
    // Assignment would end the process on a length mismatch, and a copy
    // construction would share the caller's storage.
    fUsing.reference(indices.copy());
    return 1;
}

// Both ends are inclusive: from 2 to 4 selects slots 2, 3 and 4.
int TgroupDLLists::setUsing(int from, int to) {
    if (from < 0 || from > to || to >= fCount)
        return 0;
    fUsing.reference(IntVec(static_cast<unsigned>(to - from + 1), from, 1));
    return 1;
}

// An index listed twice counts its list twice. Slots without a list and out-of-range indices add
// nothing.
int TgroupDLLists::totalActiveLength() const {
    int total = 0;
    for (unsigned i = 0; i < fUsing.length(); ++i) {
        const int k = fUsing(static_cast<int>(i));
        if (k >= 0 && k < fCount && fLists[k])
            total += fLists[k]->length();
    }
    return total;
}

// Each list is deleted before the slot array is released. fCount -1 then makes later loops do
// nothing and makes setUsing refuse every index.
void TgroupDLLists::clear() {
    for (int i = 0; i < fCount; ++i)
        delete fLists[i];
    containerRelease(fLists);
    fLists = nullptr;
    fCount = -1;
}
