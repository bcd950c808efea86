// ds_impl.h - what the storage kinds and the generic layer share: status
// writing, the optional-argument calls, the visibility test, the insertion
// rule's decisions, the dispatch rule and the set-operation skeleton.
#ifndef KARVO_SRC_UTIL_DS_DS_IMPL_H
#define KARVO_SRC_UTIL_DS_DS_IMPL_H

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "karvo/util/DS/ds_structures.h"
#include "karvo/util/aa_debug.h"

namespace karvo {
namespace detail {

inline void setStatus(int* status, int code) {
    if (status)
        *status = code;
}

// The subsystem's allocations: the runtime allocator, with the failure
// countdown of DS_fail_after in front of it.
void* dsAllocate(size_t size);
void* dsReallocate(void* block, size_t size);

// Nodes and records come zero-filled.
template <typename T>
T* allocZeroed() {
    T* p = static_cast<T*>(dsAllocate(sizeof(T)));
    if (p)
        std::memset(static_cast<void*>(p), 0, sizeof(T));
    return p;
}

// Converts between function pointer types; going through void(*)() marks the
// conversion as intended. Calls go through the type the function has.
template <typename To, typename From>
To castFunction(From fn) {
    return reinterpret_cast<To>(reinterpret_cast<void (*)()>(fn));
}

// Callbacks take their optional argument only when it is given: a caller
// that passes no argument installs a function without that parameter.
inline int callWalk(DS_WalkFunction fn, void* item, void* arg, int* status) {
    if (arg)
        return fn(item, arg, status);
    return castFunction<int (*)(void*, int*)>(fn)(item, status);
}

inline void callRelease(DS_ReleaseFunction fn, void** slot, void* arg) {
    if (!fn)
        return;
    if (arg)
        fn(slot, arg);
    else
        castFunction<int (*)(void**)>(fn)(slot);
}

inline void* callCopy(DS_CopyFunction fn, void* item, void* arg) {
    if (!fn)
        return item;
    if (arg)
        return fn(item, arg);
    return castFunction<void* (*)(void*)>(fn)(item);
}

// The match test of find: the callback when given, else identity with key.
inline bool matches(DS_MatchFunction fn, void* item, void* key) {
    if (!fn)
        return item == key;
    if (key)
        return fn(item, key) != 0;
    return castFunction<int (*)(void*)>(fn)(item) != 0;
}

// DS_memory_free as a release callback; it is called without an argument.
inline DS_ReleaseFunction freeingRelease() {
    return castFunction<DS_ReleaseFunction>(&DS_memory_free);
}

// Function pointers stored as item words (registries) and printed as words.
template <typename F>
void* functionWord(F fn) {
    static_assert(sizeof(F) == sizeof(void*), "function pointers must fit an item word");
    void* word;
    std::memcpy(&word, &fn, sizeof word);
    return word;
}

template <typename F>
F wordFunction(void* word) {
    static_assert(sizeof(F) == sizeof(void*), "function pointers must fit an item word");
    F fn;
    std::memcpy(&fn, &word, sizeof fn);
    return fn;
}

// ---- Visibility and the insertion rule -----------------------------------

inline bool isVisible(const DS_Structure* S, void* item) {
    return !S->filter || S->filter(item) != 0;
}

// Add, step 1: the filter may refuse the item.
inline bool admitItem(const DS_Structure* S, void* item, int* status) {
    if (isVisible(S, item))
        return true;
    setStatus(status, ZE_ITEM_FILTERED);
    return false;
}

// Insertion, step 2: without a comparator every item is appended, which the
// status records.
inline void beginInsertion(DS_Comparator cmp, int* status) {
    if (!cmp)
        setStatus(status, ZE_CANNOT_SORT);
}

// Insertion, step 3: the scan moves past an element while the new item goes
// after it (exactly 1); without a comparator it moves past everything.
inline bool passes(DS_Comparator cmp, void* item, void* element) {
    return !cmp || cmp(&item, &element) == 1;
}

// Add, step 4: an add keeps `ordered` only when the caller can see that the
// item went by the comparator.
inline void finishAdd(DS_Structure* S, const int* status) {
    if (!status || *status == ZE_CANNOT_SORT)
        S->ordered = 0;
}

// ---- Dispatch rule --------------------------------------------------------

// The entry of S's method table, or null when S, its table or the entry is
// missing; the status is cleared first.
template <typename F>
F entryOf(const DS_Structure* S, F DS_Methods::*member, int* status) {
    setStatus(status, ZE_NO_ERROR);
    return (S && S->methods) ? S->methods->*member : nullptr;
}

inline void* dsHead(DS_Structure* S, int* status) {
    auto f = entryOf(S, &DS_Methods::head, status);
    return f ? f(S, status) : nullptr;
}

inline void* dsNext(DS_Structure* S, void* node, int* status) {
    auto f = entryOf(S, &DS_Methods::next, status);
    return f ? f(S, node, status) : nullptr;
}

inline void* dsGetData(DS_Structure* S, void* node, int* status) {
    auto f = entryOf(S, &DS_Methods::get_data, status);
    return f ? f(node, status) : nullptr;
}

inline void* dsSetData(DS_Structure* S, void* node, void* item, int* status) {
    auto f = entryOf(S, &DS_Methods::set_data, status);
    return f ? f(node, item, status) : nullptr;
}

inline int dsAdd(DS_Structure* S, void* item, int* status) {
    auto f = entryOf(S, &DS_Methods::add, status);
    return f ? f(S, item, status) : 0;
}

inline void* dsRemove(DS_Structure* S, void* item, DS_ReleaseFunction release, void* arg,
                      int* status) {
    auto f = entryOf(S, &DS_Methods::remove, status);
    return f ? f(S, item, release, arg, status) : nullptr;
}

inline int dsContains(DS_Structure* S, void* item, int* status) {
    auto f = entryOf(S, &DS_Methods::contains_item, status);
    return f ? f(S, item, status) : 0;
}

// ---- Node kinds ------------------------------------------------------------
//
// A list or tree node begins with its item, so the node's address is the
// address of its item slot.

inline void* nodeGetData(void* node, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!node) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return nullptr;
    }
    return *static_cast<void**>(node);
}

inline void* nodeSetData(void* node, void* item, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!node) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return nullptr;
    }
    void** slot = static_cast<void**>(node);
    void* old = *slot;
    *slot = item;
    return old;
}

// A node holding item, or null with "MEMORY FAULT".
template <typename Node>
Node* newNode(void* item, int* status) {
    Node* n = allocZeroed<Node>();
    if (n)
        n->item = item;
    else
        setStatus(status, ZE_MEMORY_FAULT);
    return n;
}

// The add entry of the node kinds; Place links the node into the storage
// whose top (first node or root) is the structure's data.
template <typename Node, void (*Place)(Node**, Node*, DS_Comparator)>
int addNode(DS_Structure* S, void* item, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return 0;
    }
    if (!admitItem(S, item, status))
        return 0;
    Node* n = newNode<Node>(item, status);
    if (!n)
        return 0;
    beginInsertion(S->comparator, status);
    Node* top = static_cast<Node*>(S->data);
    Place(&top, n, S->comparator);
    S->data = top;
    finishAdd(S, status);
    return 1;
}

// ---- Set-operation skeleton -----------------------------------------------
//
// A kind K offers a cursor-free walk over its visible items (Pos, first,
// next, valid, item) and a Builder that makes new storage: put() adds one
// item (writing "MEMORY FAULT" or the insertion rule's "CANNOT SORT"),
// take() hands the storage over (null when it holds nothing) and the
// destructor frees whatever was not handed over.

enum class Purpose { Duplicate, Merge, Select };

template <typename K>
void* duplicateItems(DS_Structure* S, DS_CopyFunction copy, void* arg, int* status) {
    typename K::Builder out(S, nullptr, Purpose::Duplicate);
    for (auto p = K::first(S); K::valid(p); p = K::next(S, p))
        if (!out.put(callCopy(copy, K::item(S, p), arg), status))
            return nullptr;
    return out.take();
}

// Difference (keepContained false) and intersection (true) of S1 and S2.
template <typename K>
void* selectItems(DS_Structure* S1, DS_Structure* S2, bool keepContained, int* status) {
    typename K::Builder out(S1, S2, Purpose::Select);
    for (auto p = K::first(S1); K::valid(p); p = K::next(S1, p)) {
        void* item = K::item(S1, p);
        bool contained = dsContains(S2, item, status) != 0;
        if (contained == keepContained && !out.put(item, status))
            return nullptr;
    }
    if (status && *status == ZE_ITEM_NOT_FOUND)
        *status = ZE_NO_ERROR;
    return out.take();
}

// The Builder of the node kinds: put() makes a node and hands it to Place,
// which links it into the storage by the kind's rule; Destroy frees storage
// that was not handed over.
template <typename Node, void (*Place)(Node**, Node*, DS_Comparator), void (*Destroy)(Node*)>
class NodeBuilder {
  public:
    NodeBuilder(const DS_Structure* S1, const DS_Structure*, Purpose)
        : fCmp(S1 ? S1->comparator : nullptr) {}
    ~NodeBuilder() { Destroy(fTop); }
    NodeBuilder(const NodeBuilder&) = delete;
    NodeBuilder& operator=(const NodeBuilder&) = delete;
    bool put(void* word, int* status) {
        Node* n = newNode<Node>(word, status);
        if (!n)
            return false;
        beginInsertion(fCmp, status);
        Place(&fTop, n, fCmp);
        return true;
    }
    void* take() {
        Node* top = fTop;
        fTop = nullptr;
        return top;
    }

  private:
    DS_Comparator fCmp;
    Node* fTop = nullptr;
};

// The two-way choice: S1's item is taken when S1's comparator puts it before
// S2's, otherwise S2's (ties included).
template <typename K>
void* mergeItems(DS_Structure* S1, DS_Structure* S2, int* status) {
    typename K::Builder out(S1, S2, Purpose::Merge);
    auto p1 = K::first(S1);
    auto p2 = K::first(S2);
    while (K::valid(p1) || K::valid(p2)) {
        bool takeFirst = K::valid(p1);
        if (K::valid(p1) && K::valid(p2)) {
            void* a = K::item(S1, p1);
            void* b = K::item(S2, p2);
            takeFirst = S1->comparator && S1->comparator(&a, &b) == -1;
        }
        bool ok;
        if (takeFirst) {
            ok = out.put(K::item(S1, p1), status);
            p1 = K::next(S1, p1);
        } else {
            ok = out.put(K::item(S2, p2), status);
            p2 = K::next(S2, p2);
        }
        if (!ok)
            return nullptr;
    }
    return out.take();
}

} // namespace detail
} // namespace karvo

#endif // KARVO_SRC_UTIL_DS_DS_IMPL_H
