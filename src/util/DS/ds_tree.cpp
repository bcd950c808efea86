// ds_tree.cpp - the binary-tree kind (kind 3): an unbalanced search tree
// with parent links, so that in-order neighbours, the walk and the
// destructor need no stack. Sorted or comparator-free input makes the tree a
// chain as deep as it is long, which is why nothing here recurses.
#include <cstdlib>

#include "ds_impl.h"

namespace {

using namespace karvo::detail;
using Node = DS_TreeNode;

Node* root(const DS_Structure* S) {
    return static_cast<Node*>(S->data);
}

Node* leftmost(Node* n) {
    while (n->lesser)
        n = n->lesser;
    return n;
}

Node* rightmost(Node* n) {
    while (n->greater)
        n = n->greater;
    return n;
}

Node* successor(Node* n) {
    if (n->greater)
        return leftmost(n->greater);
    while (n->parent && n->parent->greater == n)
        n = n->parent;
    return n->parent;
}

Node* predecessor(Node* n) {
    if (n->lesser)
        return rightmost(n->lesser);
    while (n->parent && n->parent->lesser == n)
        n = n->parent;
    return n->parent;
}

Node* visibleAfter(const DS_Structure* S, Node* n) {
    do
        n = successor(n);
    while (n && !isVisible(S, n->item));
    return n;
}

Node* visibleBefore(const DS_Structure* S, Node* n) {
    do
        n = predecessor(n);
    while (n && !isVisible(S, n->item));
    return n;
}

Node* firstVisible(const DS_Structure* S) {
    if (!S || !S->data)
        return nullptr;
    Node* n = leftmost(root(S));
    return isVisible(S, n->item) ? n : visibleAfter(S, n);
}

// Places a new node by descent from the root: to greater where the new item
// goes after the node's (exactly 1), else to lesser; without a comparator it
// ends the chain of greater links, coming last.
void place(Node** top, Node* node, DS_Comparator cmp) {
    Node* parent = nullptr;
    bool greater = false;
    for (Node* n = *top; n; n = greater ? n->greater : n->lesser) {
        parent = n;
        greater = passes(cmp, node->item, n->item);
    }
    node->parent = parent;
    if (!parent)
        *top = node;
    else if (greater)
        parent->greater = node;
    else
        parent->lesser = node;
}

// Takes a node out of the tree. The child on the node's own side (lesser
// for a lesser child, greater for the root or a greater child) takes its
// place and the other subtree hangs, whole, at the in-order edge of it.
// For a tree in comparator order this is exactly where a descent would put
// it; unlike a descent it also keeps the in-order sequence - and with it the
// successor that remove hands back - when the items are out of order or
// there is no comparator.
void unlink(DS_Structure* S, Node* n) {
    Node* parent = n->parent;
    const bool lesserChild = parent && parent->lesser == n;
    Node* keep = lesserChild ? n->lesser : n->greater;
    Node* other = lesserChild ? n->greater : n->lesser;
    if (!keep) {
        keep = other;
    } else if (other) {
        Node* edge = lesserChild ? rightmost(keep) : leftmost(keep);
        (lesserChild ? edge->greater : edge->lesser) = other;
        other->parent = edge;
    }
    if (keep)
        keep->parent = parent;
    if (!parent)
        S->data = keep;
    else if (lesserChild)
        parent->lesser = keep;
    else
        parent->greater = keep;
}

void* failArgument(int* status) {
    setStatus(status, ZE_ARGUMENT_ERROR);
    return nullptr;
}

} // namespace

namespace karvo {
namespace detail {

// The tree as seen by the set-operation skeleton: in-order, visible items.
struct TreeKind {
    using Pos = Node*;
    static Pos first(const DS_Structure* S) { return firstVisible(S); }
    static Pos next(const DS_Structure* S, Pos p) { return visibleAfter(S, p); }
    static bool valid(Pos p) { return p != nullptr; }
    static void* item(const DS_Structure*, Pos p) { return p->item; }

    static void destroy(Node* n, DS_ReleaseFunction release, void* arg) {
        // Post-order, greater side first, climbing back by parent links.
        while (n) {
            if (n->greater) {
                n = n->greater;
            } else if (n->lesser) {
                n = n->lesser;
            } else {
                Node* parent = n->parent;
                if (parent)
                    (parent->greater == n ? parent->greater : parent->lesser) = nullptr;
                callRelease(release, &n->item, arg);
                std::free(n);
                n = parent;
            }
        }
    }

    static void destroyQuietly(Node* n) { destroy(n, nullptr, nullptr); }
    using Builder = NodeBuilder<Node, place, destroyQuietly>;
};

} // namespace detail
} // namespace karvo

extern "C" int Ds_bintree_walk(DS_Structure* S, DS_WalkFunction fn, void* arg, int count, int flags,
                               int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S || !fn || !S->data) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return 0;
    }
    int order = flags & (DS_WALK_POSTORDER | DS_WALK_PREORDER | DS_WALK_INORDER);
    if (order == 0)
        order = DS_WALK_INORDER;
    if (order != DS_WALK_POSTORDER && order != DS_WALK_PREORDER && order != DS_WALK_INORDER) {
        setStatus(status, ZE_WALK_ERROR);
        return 0;
    }
    const bool mirror = (flags & DS_WALK_MIRROR) != 0;
    auto firstSide = [mirror](Node* n) { return mirror ? n->greater : n->lesser; };
    auto secondSide = [mirror](Node* n) { return mirror ? n->lesser : n->greater; };

    int remaining = count;
    bool allCalled = true;
    // True when a callback asked the walk to stop; the walk then returns at
    // once with what the calls so far returned.
    auto visit = [&](Node* n) {
        if ((remaining > 0 || remaining == -1) && isVisible(S, n->item)) {
            if (!callWalk(fn, n->item, arg, status))
                allCalled = false;
            if (remaining != -1)
                --remaining;
        }
        return status && *status == ZE_WALK_TERMINATED;
    };

    // An iterative traversal: each node is entered from its parent, then
    // returned to after its first side and after its second side.
    enum class Phase { Enter, AfterFirst, AfterSecond };
    Node* n = root(S);
    Phase phase = Phase::Enter;
    while (n) {
        switch (phase) {
        case Phase::Enter:
            if (order == DS_WALK_PREORDER && visit(n))
                return allCalled ? 1 : 0;
            if (Node* child = firstSide(n)) {
                n = child;
                continue;
            }
            phase = Phase::AfterFirst;
            break;
        case Phase::AfterFirst:
            if (order == DS_WALK_INORDER && visit(n))
                return allCalled ? 1 : 0;
            if (Node* child = secondSide(n)) {
                n = child;
                phase = Phase::Enter;
                continue;
            }
            phase = Phase::AfterSecond;
            break;
        case Phase::AfterSecond: {
            if (order == DS_WALK_POSTORDER && visit(n))
                return allCalled ? 1 : 0;
            Node* parent = n->parent;
            if (parent)
                phase = firstSide(parent) == n ? Phase::AfterFirst : Phase::AfterSecond;
            n = parent;
            break;
        }
        }
    }
    return allCalled ? 1 : 0;
}

extern "C" int Ds_bintree_enumerate(DS_Structure* S, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return -1;
    }
    int n = 0;
    for (Node* p = firstVisible(S); p; p = visibleAfter(S, p))
        ++n;
    return n;
}

extern "C" int Ds_bintree_add(DS_Structure* S, void* item, int* status) {
    return addNode<Node, place>(S, item, status);
}

extern "C" void* Ds_bintree_remove(DS_Structure* S, void* item, DS_ReleaseFunction release,
                                   void* arg, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S)
        return failArgument(status);
    Node* n = firstVisible(S);
    while (n && n->item != item)
        n = visibleAfter(S, n);
    if (!n) {
        setStatus(status, ZE_ITEM_NOT_FOUND);
        return nullptr;
    }
    Node* following = visibleAfter(S, n);
    callRelease(release, &n->item, arg);
    unlink(S, n);
    std::free(n);
    return following;
}

// The shape stays; the items move between the nodes in in-order sequence.
extern "C" int Ds_bintree_sort(DS_Structure* S, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return 0;
    }
    if (!S->comparator) {
        setStatus(status, ZE_CANNOT_SORT);
        return 0;
    }
    if (!S->data)
        return 0;
    size_t n = 0;
    for (Node* p = leftmost(root(S)); p; p = successor(p))
        ++n;
    void** work = static_cast<void**>(dsAllocate(n * sizeof(void*)));
    if (!work) {
        setStatus(status, ZE_MEMORY_FAULT);
        return 0;
    }
    size_t i = 0;
    for (Node* p = leftmost(root(S)); p; p = successor(p))
        work[i++] = p->item;
    std::qsort(work, n, sizeof(void*), S->comparator);
    i = 0;
    for (Node* p = leftmost(root(S)); p; p = successor(p))
        p->item = work[i++];
    std::free(work);
    S->ordered = 1;
    return 1;
}

extern "C" void* Ds_bintree_merge(DS_Structure* S1, DS_Structure* S2, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S1 || !S2)
        return failArgument(status);
    return mergeItems<TreeKind>(S1, S2, status);
}

extern "C" void* Ds_bintree_find(DS_Structure* S, DS_MatchFunction match, void* key, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S || (!match && !key))
        return failArgument(status);
    for (Node* n = firstVisible(S); n; n = visibleAfter(S, n))
        if (matches(match, n->item, key))
            return n;
    return nullptr;
}

namespace {

void* selectTree(DS_Structure* S1, DS_Structure* S2, bool keepContained, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S1 || !S2 || !S1->data)
        return failArgument(status);
    return selectItems<TreeKind>(S1, S2, keepContained, status);
}

} // namespace

extern "C" void* Ds_bintree_difference(DS_Structure* S1, DS_Structure* S2, int* status) {
    return selectTree(S1, S2, false, status);
}

extern "C" void* Ds_bintree_intersect(DS_Structure* S1, DS_Structure* S2, int* status) {
    return selectTree(S1, S2, true, status);
}

extern "C" int Ds_bintree_contains_item(DS_Structure* S, void* item, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return 0;
    }
    for (Node* n = firstVisible(S); n; n = visibleAfter(S, n))
        if (n->item == item)
            return 1;
    setStatus(status, ZE_ITEM_NOT_FOUND);
    return 0;
}

extern "C" void* Ds_bintree_get_data(void* node, int* status) {
    return nodeGetData(node, status);
}

extern "C" void* Ds_bintree_set_data(void* node, void* item, int* status) {
    return nodeSetData(node, item, status);
}

extern "C" void* Ds_bintree_duplicate(DS_Structure* S, DS_CopyFunction copy, void* arg,
                                      int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S || !S->data)
        return failArgument(status);
    return duplicateItems<TreeKind>(S, copy, arg, status);
}

namespace {

// head and tail: the tree must have nodes.
bool hasNodes(DS_Structure* S, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return false;
    }
    if (!S->data) {
        setStatus(status, ZE_UNEXPECTED_NULL_STRUCTURE);
        return false;
    }
    return true;
}

} // namespace

extern "C" void* Ds_bintree_head(DS_Structure* S, int* status) {
    return hasNodes(S, status) ? firstVisible(S) : nullptr;
}

extern "C" void* Ds_bintree_tail(DS_Structure* S, int* status) {
    if (!hasNodes(S, status))
        return nullptr;
    Node* n = rightmost(root(S));
    return isVisible(S, n->item) ? n : visibleBefore(S, n);
}

extern "C" void* Ds_bintree_next(DS_Structure* S, void* node, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!node)
        return nullptr;
    if (!S)
        return failArgument(status);
    return visibleAfter(S, static_cast<Node*>(node));
}

extern "C" void* Ds_bintree_prev(DS_Structure* S, void* node, int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!node)
        return nullptr;
    if (!S)
        return failArgument(status);
    return visibleBefore(S, static_cast<Node*>(node));
}

extern "C" int Ds_bintree_destructor(DS_Structure* S, DS_ReleaseFunction release, void* arg,
                                     int* status) {
    setStatus(status, ZE_NO_ERROR);
    if (!S) {
        setStatus(status, ZE_ARGUMENT_ERROR);
        return 0;
    }
    Node* top = root(S);
    S->data = nullptr;
    TreeKind::destroy(top, release, arg);
    return 1;
}

extern "C" int Ds_bintree_get_type(void) {
    return DS_KIND_BINTREE;
}

extern "C" DS_Methods* Ds_bintree_get_methods(void) {
    static DS_Methods table = {Ds_bintree_walk,
                               Ds_bintree_enumerate,
                               Ds_bintree_add,
                               Ds_bintree_remove,
                               Ds_bintree_sort,
                               Ds_bintree_merge,
                               Ds_bintree_find,
                               Ds_bintree_difference,
                               Ds_bintree_intersect,
                               Ds_bintree_contains_item,
                               Ds_bintree_get_data,
                               Ds_bintree_set_data,
                               Ds_bintree_duplicate,
                               Ds_bintree_head,
                               Ds_bintree_tail,
                               Ds_bintree_next,
                               Ds_bintree_prev,
                               Ds_bintree_destructor,
                               nullptr,
                               Ds_bintree_get_type};
    return &table;
}
