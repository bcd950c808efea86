// ds_array.cpp - the array kind (kind 4): one growable buffer of item words
// in insertion-rule order, and a cursor in the record as the only position.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ds_impl.h"

namespace {

using namespace karvo::detail;

// An empty buffer of capacity 0 gets 5 words on the first add, and a full one of 5 grows to 10.
constexpr int kGrowth = 5; // words added when the buffer is full
// Removing from 5 items in 10 words leaves 10-4=6 spare, which is more than 5, so the buffer
// shrinks to exactly 4 words.
constexpr int kSlack = 5;  // spare words tolerated after a removal

// A null structure yields a null record, which callers report as an argument error.
DS_ArrayRecord* storage(const DS_Structure* S) {
    return S ? static_cast<DS_ArrayRecord*>(S->data) : nullptr;
}

// Moves the cursor to the next visible item; false when it reaches count.
bool stepForward(const DS_Structure* S, DS_ArrayRecord* a) {
    // The cursor runs from -1 (before the first item) to count (past the end). Stepping from -1
    // therefore tests index 0 first, and a step at or past the end stays at count.
    if (a->cursor >= a->count) {
        a->cursor = a->count;
        return false;
    }
    ++a->cursor;
    // Items that isVisible rejects are stepped over, so the cursor only stops on visible items or
    // at count.
    while (a->cursor < a->count && !isVisible(S, a->items[a->cursor]))
        ++a->cursor;
    return a->cursor < a->count;
}

// Moves the cursor to the previous visible item; false (cursor -1) when
// there is none.
bool stepBack(const DS_Structure* S, DS_ArrayRecord* a) {
    // A cursor past count is pulled back to count first, so the first step down lands on index
    // count-1.
    if (a->cursor > a->count)
        a->cursor = a->count;
    do
        --a->cursor;
    while (a->cursor >= 0 && !isVisible(S, a->items[a->cursor]));
    if (a->cursor < 0)
        a->cursor = -1;
    return a->cursor >= 0;
}

int visibleCount(const DS_Structure* S) {
    const DS_ArrayRecord* a = storage(S);
    int n = 0;
    for (int i = 0; a && i < a->count; ++i)
        n += isVisible(S, a->items[i]) ? 1 : 0;
    return n;
}

// Sets the buffer to exactly `capacity` words; false (nothing changed) when
// it cannot be had.
bool resize(DS_ArrayRecord* a, int capacity) {
    // Zero is handled by freeing, so a buffer of zero size is never requested from dsReallocate.
    if (capacity == 0) {
        std::free(a->items);
        a->items = nullptr;
        a->capacity = 0;
        return true;
    }
    void** items =
        static_cast<void**>(dsReallocate(a->items, static_cast<size_t>(capacity) * sizeof(void*)));
    // items and capacity change only on success, so a failed request leaves the old buffer in use.
    if (!items)
        return false;
    a->items = items;
    a->capacity = capacity;
    return true;
}

// The insertion rule's index: before the first item the new one does not go
// after.
int insertionIndex(const DS_ArrayRecord* a, void* item, DS_Comparator cmp) {
    int at = 0;
    // The index advances while passes accepts the new item against the existing one.
    while (at < a->count && passes(cmp, item, a->items[at]))
        ++at;
    return at;
}

// Puts item at index `at`, growing a full buffer by kGrowth words; leaves the
// cursor on it. A buffer that cannot grow leaves the array unchanged.
bool insertAt(DS_ArrayRecord* a, int at, void* item, int* status) {
    // count == capacity also covers a record with no buffer yet.
    if (a->count == a->capacity && !resize(a, a->capacity + kGrowth)) {
        setStatus(status, ZE_MEMORY_FAULT);
        return false;
    }
    // The tail moves up one word; when at equals count nothing moves and the item is appended.
    std::memmove(a->items + at + 1, a->items + at,
                 static_cast<size_t>(a->count - at) * sizeof(void*));
    a->items[at] = item;
    ++a->count;
    a->cursor = at;
    return true;
}

void destroyRecord(DS_ArrayRecord* a) {
    if (a) {
        std::free(a->items);
        std::free(a);
    }
}

void* failArgument(int* status) {
    setStatus(status, ZE_ARGUMENT_ERROR);
    return nullptr;
}

} // namespace

namespace karvo {
namespace detail {

// The array as seen by the set-operation skeleton: indexes, the cursor left
// alone.
struct ArrayKind {
    using Pos = int;
    // Positions are plain indexes, so the set-operation skeleton walks the array without moving
    // the record's cursor; -1 means no visible item at or after i.
    static Pos fromIndex(const DS_Structure* S, int i) {
        const DS_ArrayRecord* a = storage(S);
        if (!a)
            return -1;
        while (i < a->count && !isVisible(S, a->items[i]))
            ++i;
        return i < a->count ? i : -1;
    }
    static Pos first(const DS_Structure* S) { return fromIndex(S, 0); }
    static Pos next(const DS_Structure* S, Pos p) { return fromIndex(S, p + 1); }
    static bool valid(Pos p) { return p >= 0; }
    // There is no bounds check, so p must come from first or next and be valid.
    static void* item(const DS_Structure* S, Pos p) { return storage(S)->items[p]; }

    // Duplicates and merges are laid out in the order they are given, in a
    // buffer of exactly their size; selections follow the insertion rule.
    class Builder {
      public:
        // For duplicates and merges the buffer is sized to exactly both inputs' visible items, so
        // appends never grow it. A null S2 counts 0, and if that resize fails insertAt grows the
        // buffer later.
        Builder(const DS_Structure* S1, const DS_Structure* S2, Purpose purpose)
            : fCmp(S1 ? S1->comparator : nullptr), fInsert(purpose == Purpose::Select) {
            fRecord = allocZeroed<DS_ArrayRecord>();
            if (fRecord && !fInsert)
                resize(fRecord, visibleCount(S1) + visibleCount(S2));
        }
        // Any record not taken is freed together with its word buffer; the items the words point
        // to are not released.
        ~Builder() { destroyRecord(fRecord); }
        Builder(const Builder&) = delete;
        Builder& operator=(const Builder&) = delete;
        bool put(void* word, int* status) {
            if (!fRecord) {
                setStatus(status, ZE_MEMORY_FAULT);
                return false;
            }
            if (!fInsert)
                return insertAt(fRecord, fRecord->count, word, status);
            // beginInsertion is called before each sorted insertion, as Ds_array_add does.
            beginInsertion(fCmp, status);
            return insertAt(fRecord, insertionIndex(fRecord, word, fCmp), word, status);
        }
        // An empty result returns null and the destructor frees the record. A taken record belongs
        // to the caller, with its cursor before the first item.
        void* take() {
            if (!fRecord || fRecord->count == 0)
                return nullptr;
            DS_ArrayRecord* a = fRecord;
            fRecord = nullptr;
            a->cursor = -1;
            return a;
        }

      private:
        DS_Comparator fCmp;
        bool fInsert;
        DS_ArrayRecord* fRecord = nullptr;
    };
};

} // namespace detail
} // namespace karvo

// The zeroed record holds no items and no buffer; the first add creates the buffer.
extern "C" void* Ds_array_allocate(DS_Structure*, int* status) {
    setStatus(status, ZE_NO_ERROR);
    DS_ArrayRecord* a = allocZeroed<DS_ArrayRecord>();
    if (!a)
        setStatus(status, ZE_MEMORY_FAULT);
    return a;
}

// With count -1 every visible item is walked from the chosen end. Any other count continues from
// the current cursor for at most that many visible items.
extern "C" int Ds_array_walk(DS_Structure* S, DS_WalkFunction fn, void* arg, int count,
                             int direction, int* status) {
    setStatus(status, ZE_NO_ERROR);
    DS_ArrayRecord* a = storage(S);
    if (!a || !fn || (direction != DS_WALK_FORWARD && direction != DS_WALK_BACKWARD)) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return 0;
    }
    int visible = visibleCount(S);
    if (visible == 0)
        return 1;
    int limit = count;
    // A forward walk of count 2 from cursor 3 visits the visible items from index 3 on and stops
    // after two.
    if (count == -1) {
        limit = visible;
        a->cursor = direction == DS_WALK_FORWARD ? 0 : a->count - 1;
    }
    const int step = direction == DS_WALK_FORWARD ? 1 : -1;
    bool allCalled = true;
    int visited = 0;
    // The bounds are read again after every call: a callback may change the
    // array, and the walk must never read outside it.
    while (a->cursor >= 0 && a->cursor < a->count && a->items[a->cursor] && visited < limit) {
        void* item = a->items[a->cursor];
        if (isVisible(S, item)) {
            if (!callWalk(fn, item, arg, status))
                allCalled = false;
            ++visited;
        }
        a->cursor += step;
        // Forward, the cursor stops at count; backward, the loop leaves it at -1. Both are
        // positions that stepForward and stepBack accept.
        if (a->cursor > a->count)
            a->cursor = a->count;
    }
    // A failed callback does not stop the walk, but it turns the result into 0 with
    // WALK_TERMINATED.
    if (allCalled)
        return 1;
    setStatus(status, ZE_WALK_TERMINATED);
    return 0;
}

// Counting steps the cursor through every visible item and leaves it at count.
extern "C" int Ds_array_enumerate(DS_Structure* S, int* status) {
    setStatus(status, ZE_NO_ERROR);
    DS_ArrayRecord* a = storage(S);
    if (!a) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return -1;
    }
    a->cursor = -1;
    int n = 0;
    while (stepForward(S, a))
        ++n;
    return n;
}

extern "C" int Ds_array_add(DS_Structure* S, void* item, int* status) {
    setStatus(status, ZE_NO_ERROR);
    DS_ArrayRecord* a = storage(S);
    if (!a) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return 0;
    }
    // The admission check runs before anything changes, and finishAdd runs only after a successful
    // insertion.
    if (!admitItem(S, item, status))
        return 0;
    beginInsertion(S->comparator, status);
    int at = insertionIndex(a, item, S->comparator);
    if (!insertAt(a, at, item, status))
        return 0;
    finishAdd(S, status);
    return 1;
}

extern "C" void* Ds_array_remove(DS_Structure* S, void* item, DS_ReleaseFunction release, void* arg,
                                 int* status) {
    setStatus(status, ZE_NO_ERROR);
    DS_ArrayRecord* a = storage(S);
    if (!a)
        return failArgument(status);
    // The search starts from the front and compares item pointers, looking only at visible items.
    a->cursor = -1;
    bool found = false;
    while (!found && stepForward(S, a))
        found = a->items[a->cursor] == item;
    if (!found) {
        setStatus(status, ZE_ITEM_NOT_FOUND);
        return nullptr;
    }
    const int at = a->cursor;
    // The follower is found before the words shift. Removing index 2 with the next visible item at
    // 3 gives after 3; after the shift that item sits at 2, which is where the cursor ends.
    const bool followed = stepForward(S, a);
    const int after = a->cursor; // index of the follower, or count
    a->cursor = at;
    // release receives the slot's address before the slot is overwritten.
    callRelease(release, &a->items[at], arg);
    std::memmove(a->items + at, a->items + at + 1,
                 static_cast<size_t>(a->count - at - 1) * sizeof(void*));
    --a->count;
    // A failed shrink keeps the larger buffer, which is harmless.
    if (a->capacity - a->count > kSlack)
        resize(a, a->count);
    // When no visible item follows, after is the old count, so the cursor ends at the new count
    // (past the end) and null is returned.
    a->cursor = after - 1;
    return followed ? a : nullptr;
}

extern "C" int Ds_array_sort(DS_Structure* S, int* status) {
    setStatus(status, ZE_NO_ERROR);
    DS_ArrayRecord* a = storage(S);
    if (!a) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return 0;
    }
    if (!S->comparator) {
        setStatus(status, ZE_CANNOT_SORT);
        return 0;
    }
    // An empty array returns 0 with no error status and leaves ordered unchanged.
    if (a->count == 0)
        return 0;
    // qsort hands the comparator the addresses of two item words.
    std::qsort(a->items, static_cast<size_t>(a->count), sizeof(void*), S->comparator);
    S->ordered = 1;
    return 1;
}

extern "C" void* Ds_array_merge(DS_Structure* S1, DS_Structure* S2, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!storage(S1) || !storage(S2))
        return failArgument(status);
    return mergeItems<ArrayKind>(S1, S2, status);
}

extern "C" void* Ds_array_find(DS_Structure* S, DS_MatchFunction match, void* key, int* status) {
    setStatus(status, ZE_NO_ERROR);
    // A match function or a key is required; a structure without storage gives null with no error
    // status.
    if (!S || (!match && !key))
        return failArgument(status);
    DS_ArrayRecord* a = storage(S);
    if (!a)
        return nullptr;
    // On a match the record is returned with its cursor on the item; otherwise the cursor is left
    // at count.
    a->cursor = -1;
    while (stepForward(S, a))
        if (matches(match, a->items[a->cursor], key))
            return a;
    return nullptr;
}

namespace {

void* selectArray(DS_Structure* S1, DS_Structure* S2, bool keepContained, int* status) {
    setStatus(status, ZE_NO_ERROR);
    DS_ArrayRecord* a = storage(S1);
    // An empty S1 is an argument error, but S2 is only checked for null.
    if (!a || !S2 || a->count == 0)
        return failArgument(status);
    return selectItems<ArrayKind>(S1, S2, keepContained, status);
}

} // namespace

extern "C" void* Ds_array_difference(DS_Structure* S1, DS_Structure* S2, int* status) {
    return selectArray(S1, S2, false, status);
}

extern "C" void* Ds_array_intersect(DS_Structure* S1, DS_Structure* S2, int* status) {
    return selectArray(S1, S2, true, status);
}

extern "C" int Ds_array_contains_item(DS_Structure* S, void* item, int* status) {
    setStatus(status, ZE_NO_ERROR);
    DS_ArrayRecord* a = storage(S);
    if (!a) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return 0;
    }
    // Membership is pointer identity over visible items, and the cursor is left on the found item
    // or at count.
    a->cursor = -1;
    while (stepForward(S, a))
        if (a->items[a->cursor] == item)
            return 1;
    setStatus(status, ZE_ITEM_NOT_FOUND);
    return 0;
}

namespace {

// The item slot under the cursor, or null (with "ARGUMENT ERROR") when the
// cursor is not on an item.
void** cursorSlot(void* node, int* status) {
    setStatus(status, ZE_NO_ERROR);
    DS_ArrayRecord* a = static_cast<DS_ArrayRecord*>(node);
    // Only cursor values 0 to count-1 lie on an item; -1 and count do not.
    if (!a || a->cursor < 0 || a->cursor >= a->count) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return nullptr;
    }
    return &a->items[a->cursor];
}

} // namespace

extern "C" void* Ds_array_get_data(void* node, int* status) {
    void** slot = cursorSlot(node, status);
    return slot ? *slot : nullptr;
}

// The word is replaced in place and the old one is returned; the array is not re-sorted and
// S->ordered is left as it is.
extern "C" void* Ds_array_set_data(void* node, void* item, int* status) {
    void** slot = cursorSlot(node, status);
    if (!slot)
        return nullptr;
    void* old = *slot;
    *slot = item;
    return old;
}

extern "C" void* Ds_array_duplicate(DS_Structure* S, DS_CopyFunction copy, void* arg, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!storage(S))
        return failArgument(status);
    return duplicateItems<ArrayKind>(S, copy, arg, status);
}

namespace {

// head and tail: the array must hold items.
DS_ArrayRecord* endsStorage(DS_Structure* S, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return nullptr;
    }
    DS_ArrayRecord* a = storage(S);
    // An empty array reports UNEXPECTED_NULL_STRUCTURE instead of an argument error.
    if (!a || a->count == 0) {
        setStatus(status, ZE_UNEXPECTED_NULL_STRUCTURE);
        return nullptr;
    }
    return a;
}

} // namespace

extern "C" void* Ds_array_head(DS_Structure* S, int* status) {
    DS_ArrayRecord* a = endsStorage(S, status);
    if (!a)
        return nullptr;
    a->cursor = -1;
    // If no item is visible, null is returned with NO_ERROR.
    return stepForward(S, a) ? a : nullptr;
}

extern "C" void* Ds_array_tail(DS_Structure* S, int* status) {
    DS_ArrayRecord* a = endsStorage(S, status);
    if (!a)
        return nullptr;
    // The tail search starts past the end, so the first step back tests the last index.
    a->cursor = a->count;
    return stepBack(S, a) ? a : nullptr;
}

// node is only checked for null; the position is the record's single cursor, so interleaved
// traversals of one array share it.
extern "C" void* Ds_array_next(DS_Structure* S, void* node, int* status) {
    setStatus(status, ZE_NO_ERROR);
    DS_ArrayRecord* a = storage(S);
    if (!a || !node)
        return failArgument(status);
    return stepForward(S, a) ? a : nullptr;
}

extern "C" void* Ds_array_prev(DS_Structure* S, void* node, int* status) {
    setStatus(status, ZE_NO_ERROR);
    DS_ArrayRecord* a = storage(S);
    if (!a || !node)
        return failArgument(status);
    // From before the first item there is nothing earlier, and the cursor is not moved.
    if (a->cursor < 0)
        return nullptr;
    return stepBack(S, a) ? a : nullptr;
}

extern "C" int Ds_array_destructor(DS_Structure* S, DS_ReleaseFunction release, void* arg,
                                   int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return 0;
    }
    DS_ArrayRecord* a = storage(S);
    if (a) {
        // Every word is released from last to first, including items that are not visible, and
        // count drops after each release.
        while (a->count > 0) {
            callRelease(release, &a->items[a->count - 1], arg);
            --a->count;
        }
        destroyRecord(a);
    }
    // Clearing data makes later calls on S find no storage, even when none was there before.
    S->data = nullptr;
    return 1;
}

extern "C" int Ds_array_print_current(DS_Structure* S) {
    const DS_ArrayRecord* a = storage(S);
    // -1 means before the first item and count means past the end.
    if (a)
        std::printf("Current is %d\n", a->cursor);
    return 1;
}

extern "C" int Ds_array_get_type(void) {
    return DS_KIND_ARRAY;
}

extern "C" DS_Methods* Ds_array_get_methods(void) {
    // The initializer is positional, so the entries must follow the order of the DS_Methods
    // fields.
    static DS_Methods table = {
        Ds_array_walk,      Ds_array_enumerate,     Ds_array_add,      Ds_array_remove,
        Ds_array_sort,      Ds_array_merge,         Ds_array_find,     Ds_array_difference,
        Ds_array_intersect, Ds_array_contains_item, Ds_array_get_data, Ds_array_set_data,
        Ds_array_duplicate, Ds_array_head,          Ds_array_tail,     Ds_array_next,
        Ds_array_prev,      Ds_array_destructor,    Ds_array_allocate, Ds_array_get_type};
    // A single static table serves every array structure.
    return &table;
}
