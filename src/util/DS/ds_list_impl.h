// ds_list_impl.h - the two list kinds, written once over their node type:
// the singly linked list (DS_SListNode) and the doubly linked list
// (DS_DListNode, which also keeps prev links). Where they differ in
// behaviour (empty head, prev, backward walks) the difference is a
// compile-time branch on kDoubly.
#ifndef KARVO_SRC_UTIL_DS_DS_LIST_IMPL_H
#define KARVO_SRC_UTIL_DS_DS_LIST_IMPL_H

#include <cstdlib>
#include <type_traits>

#include "ds_impl.h"

namespace karvo {
namespace detail {

// Implements one storage kind over a null-terminated chain whose first node is S->data; entries
// that read items honour S->filter, so hidden items stay in the chain but are skipped by
// traversal, lookup and the set operations, while link, sort and destructor still handle them.
template <typename Node>
struct ListKind {
    // Chosen from the node type alone: any other Node takes the singly linked branches, which
    // never touch a prev field.
    static constexpr bool kDoubly = std::is_same<Node, DS_DListNode>::value;

    // ---- Cursor-free visible traversal (also the set-operation walk) ----
    using Pos = Node*;
    // The data word is read as the first node; null means empty storage.
    static Node* chain(const DS_Structure* S) { return static_cast<Node*>(S->data); }
    // Returns n itself when it is visible, else the next visible node after it, or null; n may be
    // null.
    static Node* visibleFrom(const DS_Structure* S, Node* n) {
        while (n && !isVisible(S, n->item))
            n = n->next;
        return n;
    }
    static Pos first(const DS_Structure* S) { return S ? visibleFrom(S, chain(S)) : nullptr; }
    // p must be non-null; the result is the first visible node after p, whether or not p itself is
    // visible.
    static Pos next(const DS_Structure* S, Pos p) { return visibleFrom(S, p->next); }
    static bool valid(Pos p) { return p != nullptr; }
    static void* item(const DS_Structure*, Pos p) { return p->item; }

    // Links a node into the chain at *head by the insertion rule.
    static void link(Node** head, Node* node, DS_Comparator cmp) {
        // slot is the link that will point at the new node (first the head, then each passed
        // node's next), so inserting at the front needs no special case; before trails it for the
        // doubly linked prev.
        Node** slot = head;
        Node* before = nullptr;
        // Hidden nodes take part in the scan like any other. With a comparator the scan stops
        // before the first element the new item does not strictly follow, so equal items put the
        // new one first: inserting 3 into 1,3,5 passes 1, stops at the old 3 and gives
        // 1,3(new),3,5.
        while (*slot && passes(cmp, node->item, (*slot)->item)) {
            before = *slot;
            slot = &before->next;
        }
        node->next = *slot;
        // before is null when the node became the new head, which makes its prev null.
        if constexpr (kDoubly) {
            node->prev = before;
            if (*slot)
                (*slot)->prev = node;
        }
        *slot = node;
    }

    // Frees only the nodes; the items they hold are left untouched.
    static void freeChain(Node* n) {
        while (n) {
            Node* following = n->next;
            std::free(n);
            n = following;
        }
    }

    // New list storage, filled by the insertion rule with S1's comparator
    // and no filter.
    using Builder = NodeBuilder<Node, link, freeChain>;

    // ---- The method-table entries ----

    static int walk(DS_Structure* S, DS_WalkFunction fn, void* arg, int count, int direction,
                    int* status) {
        setStatus(status, ZE_NO_ERROR);
        // An empty chain is an argument error here, not a walk over zero items; count -1 means no
        // limit, and any other value caps the number of visits.
        if (!S || !fn || !S->data ||
            (direction != DS_WALK_FORWARD && direction != DS_WALK_BACKWARD)) {
            setStatus(status, ZE_ARGUMENT_ERROR);
            return 0;
        }
        bool allCalled = true;
        int visited = 0;
        auto more = [&] { return count == -1 || visited < count; };
        // A callback returning zero does not stop the walk; it only turns the final result into 0
        // with ZE_WALK_TERMINATED, so every item in range still gets its call.
        auto visit = [&](Node* n) {
            if (!callWalk(fn, n->item, arg, status))
                allCalled = false;
            ++visited;
        };
        if (direction == DS_WALK_FORWARD) {
            for (Node* n = visibleFrom(S, chain(S)); n && more(); n = next(S, n))
                visit(n);
        } else if constexpr (kDoubly) {
            // The tail is found through next links, hidden nodes included, and the walk then
            // follows prev; the count limit is checked at hidden nodes too, but only visible ones
            // add to visited.
            Node* last = chain(S);
            while (last->next)
                last = last->next;
            for (Node* n = last; n && more(); n = n->prev)
                if (isVisible(S, n->item))
                    visit(n);
        } else {
            // Without back links every step back is a count from the front.
            if (count != -1) {
                setStatus(status, ZE_ARGUMENT_ERROR);
                return 0;
            }
            // Each of the k visible items is reached by stepping k-1 times from the front, so n
            // items cost about n*n/2 steps; with 3 visible items this visits the third, the
            // second, then the first. enumerate gets no status pointer, so it cannot overwrite the
            // caller's.
            for (int k = enumerate(S, nullptr); k > 0; --k) {
                Node* n = first(S);
                for (int i = 1; i < k; ++i)
                    n = next(S, n);
                visit(n);
            }
        }
        // When every call returned nonzero, the status is left as the callbacks last wrote it.
        if (allCalled)
            return 1;
        setStatus(status, ZE_WALK_TERMINATED);
        return 0;
    }

    // Counts visible items only, so a filter can make the result smaller than the number of nodes;
    // -1 marks a null structure and 0 an empty one or one whose items are all hidden.
    static int enumerate(DS_Structure* S, int* status) {
        setStatus(status, ZE_NO_ERROR);
        if (!S) {
            setStatus(status, ZE_ARGUMENT_ERROR);
            return -1;
        }
        int n = 0;
        for (Node* p = first(S); p; p = next(S, p))
            ++n;
        return n;
    }

    static int add(DS_Structure* S, void* word, int* status) {
        return addNode<Node, link>(S, word, status);
    }

    // Returns the visible node after the removed one, or null; null also comes back for empty
    // storage (status ZE_NO_ERROR) and for an absent item (ZE_ITEM_NOT_FOUND), so only the status
    // tells these apart.
    static void* remove(DS_Structure* S, void* word, DS_ReleaseFunction release, void* arg,
                        int* status) {
        setStatus(status, ZE_NO_ERROR);
        if (!S) {
            setStatus(status, ZE_ARGUMENT_ERROR);
            return nullptr;
        }
        if (!S->data)
            return nullptr;
        Node* before = nullptr;
        Node* n = chain(S);
        // Matching is by identity of the item word, and a node whose item the filter hides is
        // passed over even when it holds word.
        while (n && !(n->item == word && isVisible(S, n->item))) {
            before = n;
            n = n->next;
        }
        if (!n) {
            setStatus(status, ZE_ITEM_NOT_FOUND);
            return nullptr;
        }
        // The successor is found before the node is released and freed, because next reads
        // n->next.
        Node* following = next(S, n);
        // release gets the node's item slot while the node is still linked; with no release
        // function the item stays as it is.
        callRelease(release, &n->item, arg);
        if (before)
            before->next = n->next;
        else
            S->data = n->next;
        if constexpr (kDoubly) {
            if (n->next)
                n->next->prev = before;
        }
        std::free(n);
        return following;
    }

    // Items move between the nodes; every node and handle stays.
    static int sort(DS_Structure* S, int* status) {
        setStatus(status, ZE_NO_ERROR);
        // Empty storage is refused before the comparator is checked, so an empty list without a
        // comparator reports ZE_ARGUMENT_ERROR rather than ZE_CANNOT_SORT.
        if (!S || !S->data) {
            setStatus(status, ZE_ARGUMENT_ERROR);
            return 0;
        }
        if (!S->comparator) {
            setStatus(status, ZE_CANNOT_SORT);
            return 0;
        }
        // Every node is counted and sorted, hidden ones included, so a hidden item can end up in a
        // node that used to hold a visible one.
        size_t n = 0;
        for (Node* p = chain(S); p; p = p->next)
            ++n;
        void** work = static_cast<void**>(dsAllocate(n * sizeof(void*)));
        if (!work) {
            setStatus(status, ZE_MEMORY_FAULT);
            return 0;
        }
        size_t i = 0;
        for (Node* p = chain(S); p; p = p->next)
            work[i++] = p->item;
        // qsort hands the comparator pointers to the item words, the same form link's scan gives
        // it, so one function serves both insertion and sorting.
        std::qsort(work, n, sizeof(void*), S->comparator);
        i = 0;
        // Nodes are refilled front to back in the order qsort left, so the i-th node afterwards
        // holds the i-th item in comparator order.
        for (Node* p = chain(S); p; p = p->next)
            p->item = work[i++];
        std::free(work);
        S->ordered = 1;
        return 1;
    }

    // Both lists must hold nodes. The result is a bare chain of new nodes holding the same item
    // words, each placed by link under S1's comparator; without one, mergeItems takes S2's item
    // whenever both sides remain, so S1 a,b and S2 c,d give c,d,a,b.
    static void* merge(DS_Structure* S1, DS_Structure* S2, int* status) {
        setStatus(status, ZE_NO_ERROR);
        if (!S1 || !S2 || !S1->data || !S2->data) {
            setStatus(status, ZE_ARGUMENT_ERROR);
            return nullptr;
        }
        return mergeItems<ListKind>(S1, S2, status);
    }

    // Returns the first visible node, not its item, that matches; without a match function key is
    // compared by identity. A miss returns null with ZE_NO_ERROR.
    static void* find(DS_Structure* S, DS_MatchFunction match, void* key, int* status) {
        setStatus(status, ZE_NO_ERROR);
        if (!S || (!match && !key)) {
            setStatus(status, ZE_ARGUMENT_ERROR);
            return nullptr;
        }
        for (Node* n = first(S); n; n = next(S, n))
            if (matches(match, n->item, key))
                return n;
        return nullptr;
    }

    // Only S1 must hold nodes; an empty S2 contains nothing, so difference keeps every visible
    // item of S1 and intersection keeps none. When nothing is kept the builder has no storage to
    // hand over and the result is null.
    static void* select(DS_Structure* S1, DS_Structure* S2, bool keepContained, int* status) {
        setStatus(status, ZE_NO_ERROR);
        if (!S1 || !S2 || !S1->data) {
            setStatus(status, ZE_ARGUMENT_ERROR);
            return nullptr;
        }
        return selectItems<ListKind>(S1, S2, keepContained, status);
    }
    static void* difference(DS_Structure* S1, DS_Structure* S2, int* status) {
        return select(S1, S2, false, status);
    }
    static void* intersect(DS_Structure* S1, DS_Structure* S2, int* status) {
        return select(S1, S2, true, status);
    }

    // Compares item words by identity among visible nodes; empty storage returns 0 without
    // ZE_ITEM_NOT_FOUND, while a miss in non-empty storage sets it.
    static int contains_item(DS_Structure* S, void* word, int* status) {
        setStatus(status, ZE_NO_ERROR);
        if (!S) {
            setStatus(status, ZE_ARGUMENT_ERROR);
            return 0;
        }
        if (!S->data)
            return 0;
        for (Node* n = first(S); n; n = next(S, n))
            if (n->item == word)
                return 1;
        setStatus(status, ZE_ITEM_NOT_FOUND);
        return 0;
    }

    // These need no structure, since each node's first field is its item slot.
    static void* get_data(void* node, int* status) { return nodeGetData(node, status); }
    static void* set_data(void* node, void* word, int* status) {
        return nodeSetData(node, word, status);
    }

    // Hidden items are not copied, so the duplicate holds only what S shows; each item goes
    // through copy with arg, or stays the same word when copy is null, and is placed by link under
    // S's comparator.
    static void* duplicate(DS_Structure* S, DS_CopyFunction copy, void* arg, int* status) {
        setStatus(status, ZE_NO_ERROR);
        if (!S || !S->data) {
            setStatus(status, ZE_ARGUMENT_ERROR);
            return nullptr;
        }
        return duplicateItems<ListKind>(S, copy, arg, status);
    }

    static void* head(DS_Structure* S, int* status) {
        setStatus(status, ZE_NO_ERROR);
        // The kinds differ on empty storage: the doubly linked list reports ZE_ARGUMENT_ERROR, the
        // singly linked one returns null with ZE_NO_ERROR. Both return null without error when
        // every item is hidden.
        if (!S || (kDoubly && !S->data)) {
            setStatus(status, ZE_ARGUMENT_ERROR);
            return nullptr;
        }
        return first(S);
    }

    // Both kinds walk from the front to the last visible node, so this costs a full pass even with
    // prev links; empty storage gives ZE_UNEXPECTED_NULL_STRUCTURE.
    static void* tail(DS_Structure* S, int* status) {
        setStatus(status, ZE_NO_ERROR);
        if (!S) {
            setStatus(status, ZE_ARGUMENT_ERROR);
            return nullptr;
        }
        if (!S->data) {
            setStatus(status, ZE_UNEXPECTED_NULL_STRUCTURE);
            return nullptr;
        }
        Node* last = nullptr;
        for (Node* n = first(S); n; n = next(S, n))
            last = n;
        return last;
    }

    // The method-table form of next: after the null checks it defers to the two-argument overload,
    // so node itself may be hidden.
    static void* next(DS_Structure* S, void* node, int* status) {
        setStatus(status, ZE_NO_ERROR);
        if (!S || !node) {
            setStatus(status, ZE_ARGUMENT_ERROR);
            return nullptr;
        }
        return next(S, static_cast<Node*>(node));
    }

    // Returns the nearest visible node before node, or null when there is none.
    static void* prev(DS_Structure* S, void* node, int* status) {
        setStatus(status, ZE_NO_ERROR);
        if (!S || !node || (!kDoubly && !S->data)) {
            setStatus(status, ZE_ARGUMENT_ERROR);
            return nullptr;
        }
        Node* target = static_cast<Node*>(node);
        // Follows prev links, skipping hidden nodes; S->data is not consulted, so empty storage is
        // no error on this branch.
        if constexpr (kDoubly) {
            Node* n = target->prev;
            while (n && !isVisible(S, n->item))
                n = n->prev;
            return n;
        } else {
            // Rescans from the front remembering the last visible node passed, so the predecessor
            // of the k-th node takes k steps.
            Node* lastVisible = nullptr;
            for (Node* n = chain(S); n; n = n->next) {
                // A null result looks the same for the first visible node and for a node that is
                // not in this chain.
                if (n == target)
                    return lastVisible;
                if (isVisible(S, n->item))
                    lastVisible = n;
            }
            return nullptr; // not a node of this list
        }
    }

    // Empties the storage but leaves the record itself allocated; returns 1 for any non-null S,
    // even one already empty.
    static int destructor(DS_Structure* S, DS_ReleaseFunction release, void* arg, int* status) {
        setStatus(status, ZE_NO_ERROR);
        if (!S) {
            setStatus(status, ZE_ARGUMENT_ERROR);
            return 0;
        }
        Node* n = chain(S);
        // The record is detached from the chain before any node is freed, so S->data never points
        // at a freed node while the loop runs.
        S->data = nullptr;
        while (n) {
            Node* following = n->next;
            // Every item is released, hidden ones included, each while its node still exists; a
            // null release leaves the items untouched.
            callRelease(release, &n->item, arg);
            std::free(n);
            n = following;
        }
        return 1;
    }
};

} // namespace detail
} // namespace karvo

// Defines the exported functions and the method table of one list kind:
// PREFIX is Ds_slist or Ds_dlist, NODE its node type, KIND its number.
#define KARVO_DS_DEFINE_LIST_KIND(PREFIX, NODE, KIND)                                              \
    using PREFIX##_kind = karvo::detail::ListKind<NODE>;                                           \
    extern "C" int PREFIX##_walk(DS_Structure* S, DS_WalkFunction fn, void* arg, int count,        \
                                 int direction, int* st) {                                         \
        return PREFIX##_kind::walk(S, fn, arg, count, direction, st);                              \
    }                                                                                              \
    extern "C" int PREFIX##_enumerate(DS_Structure* S, int* st) {                                  \
        return PREFIX##_kind::enumerate(S, st);                                                    \
    }                                                                                              \
    extern "C" int PREFIX##_add(DS_Structure* S, void* item, int* st) {                            \
        return PREFIX##_kind::add(S, item, st);                                                    \
    }                                                                                              \
    extern "C" void* PREFIX##_remove(DS_Structure* S, void* item, DS_ReleaseFunction release,      \
                                     void* arg, int* st) {                                         \
        return PREFIX##_kind::remove(S, item, release, arg, st);                                   \
    }                                                                                              \
    extern "C" int PREFIX##_sort(DS_Structure* S, int* st) {                                       \
        return PREFIX##_kind::sort(S, st);                                                         \
    }                                                                                              \
    extern "C" void* PREFIX##_merge(DS_Structure* S1, DS_Structure* S2, int* st) {                 \
        return PREFIX##_kind::merge(S1, S2, st);                                                   \
    }                                                                                              \
    extern "C" void* PREFIX##_find(DS_Structure* S, DS_MatchFunction match, void* key, int* st) {  \
        return PREFIX##_kind::find(S, match, key, st);                                             \
    }                                                                                              \
    extern "C" void* PREFIX##_difference(DS_Structure* S1, DS_Structure* S2, int* st) {            \
        return PREFIX##_kind::difference(S1, S2, st);                                              \
    }                                                                                              \
    extern "C" void* PREFIX##_intersect(DS_Structure* S1, DS_Structure* S2, int* st) {             \
        return PREFIX##_kind::intersect(S1, S2, st);                                               \
    }                                                                                              \
    extern "C" int PREFIX##_contains_item(DS_Structure* S, void* item, int* st) {                  \
        return PREFIX##_kind::contains_item(S, item, st);                                          \
    }                                                                                              \
    extern "C" void* PREFIX##_get_data(void* node, int* st) {                                      \
        return PREFIX##_kind::get_data(node, st);                                                  \
    }                                                                                              \
    extern "C" void* PREFIX##_set_data(void* node, void* item, int* st) {                          \
        return PREFIX##_kind::set_data(node, item, st);                                            \
    }                                                                                              \
    extern "C" void* PREFIX##_duplicate(DS_Structure* S, DS_CopyFunction copy, void* arg,          \
                                        int* st) {                                                 \
        return PREFIX##_kind::duplicate(S, copy, arg, st);                                         \
    }                                                                                              \
    extern "C" void* PREFIX##_head(DS_Structure* S, int* st) {                                     \
        return PREFIX##_kind::head(S, st);                                                         \
    }                                                                                              \
    extern "C" void* PREFIX##_tail(DS_Structure* S, int* st) {                                     \
        return PREFIX##_kind::tail(S, st);                                                         \
    }                                                                                              \
    extern "C" void* PREFIX##_next(DS_Structure* S, void* node, int* st) {                         \
        return PREFIX##_kind::next(S, node, st);                                                   \
    }                                                                                              \
    extern "C" void* PREFIX##_prev(DS_Structure* S, void* node, int* st) {                         \
        return PREFIX##_kind::prev(S, node, st);                                                   \
    }                                                                                              \
    extern "C" int PREFIX##_destructor(DS_Structure* S, DS_ReleaseFunction release, void* arg,     \
                                       int* st) {                                                  \
        return PREFIX##_kind::destructor(S, release, arg, st);                                     \
    }                                                                                              \
    extern "C" int PREFIX##_get_type(void) {                                                       \
        return KIND;                                                                               \
    }                                                                                              \
    extern "C" DS_Methods* PREFIX##_get_methods(void) {                                            \
        static DS_Methods table = {                                                                \
            PREFIX##_walk,      PREFIX##_enumerate,     PREFIX##_add,      PREFIX##_remove,        \
            PREFIX##_sort,      PREFIX##_merge,         PREFIX##_find,     PREFIX##_difference,    \
            PREFIX##_intersect, PREFIX##_contains_item, PREFIX##_get_data, PREFIX##_set_data,      \
            PREFIX##_duplicate, PREFIX##_head,          PREFIX##_tail,     PREFIX##_next,          \
            PREFIX##_prev,      PREFIX##_destructor,    nullptr,           PREFIX##_get_type};     \
        return &table;                                                                             \
    }

#endif // KARVO_SRC_UTIL_DS_DS_LIST_IMPL_H
