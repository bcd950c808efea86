// ds_support.cpp - test support for the generic structures.
#include "ds_support.h"

#include <type_traits>

namespace ds_test {

// The parameter table for tests over all four kinds; kindName turns each entry's name into the
// test instance name.
const KindInfo kKinds[4] = {{"SList", DS_KIND_SLIST},
                            {"DList", DS_KIND_DLIST},
                            {"Array", DS_KIND_ARRAY},
                            {"BinTree", DS_KIND_BINTREE}};

std::string kindName(const ::testing::TestParamInfo<KindInfo>& info) {
    return info.param.name;
}

bool registerAllKinds() {
    bool ok = true;
    // Each registration must return 1; &= keeps running the later registrations after one fails,
    // so all four are always attempted.
    ok &= Ds_register_structure(Ds_dlist_get_type(), Ds_dlist_get_methods(), nullptr) == 1;
    ok &= Ds_register_structure(Ds_slist_get_type(), Ds_slist_get_methods(), nullptr) == 1;
    ok &= Ds_register_structure(Ds_bintree_get_type(), Ds_bintree_get_methods(), nullptr) == 1;
    ok &= Ds_register_structure(Ds_array_get_type(), Ds_array_get_methods(), nullptr) == 1;
    return ok;
}

void DsTest::SetUp() {
    KarvoTest::SetUp();
    // An ASSERT failing in SetUp stops the test body from running when a kind could not be
    // registered.
    ASSERT_TRUE(registerAllKinds());
}

void DsTest::TearDown() {
    DS_fail_after(-1); // the structures are destroyed without failures
    for (DS_Structure*& S : fMade)
        DS_destructor(&S, nullptr, nullptr, nullptr);
    fMade.clear();
    KarvoTest::TearDown();
}

DS_Structure* DsTest::make(int kind, const std::vector<uintptr_t>& words, DS_Comparator cmp) {
    return keep(makeStructure(kind, words, cmp));
}

DS_Structure* DsTest::keep(DS_Structure* S) {
    fMade.push_back(S);
    return S;
}

namespace {

int kindOf(const DS_Structure* S) {
    // A structure without a methods table counts as DS_KIND_NONE, which allItems maps to an empty
    // list.
    return S->methods ? S->methods->get_type() : DS_KIND_NONE;
}

template <typename Node>
std::vector<uintptr_t> listItems(const DS_Structure* S) {
    std::vector<uintptr_t> out;
    const Node* before = nullptr;
    // Walks from S->data along next; for doubly linked nodes each prev must equal the node visited
    // just before, so the head's prev must be null.
    for (auto* n = static_cast<const Node*>(S->data); n; before = n, n = n->next) {
        if constexpr (std::is_same<Node, DS_DListNode>::value) {
            EXPECT_EQ(n->prev, before) << "broken prev link at item " << N(n->item);
        }
        out.push_back(N(n->item));
    }
    return out;
}

// An in-order walk without a stack: go down lesser links to the leftmost node; after each item
// either take the leftmost node of its greater subtree, or climb while coming up from a greater
// child, the next parent being the successor; climbing above the root ends the walk. A root 2 with
// children 1 and 3 yields 1 2 3.
std::vector<uintptr_t> treeItems(const DS_Structure* S) {
    std::vector<uintptr_t> out;
    auto* n = static_cast<const DS_TreeNode*>(S->data);
    if (!n)
        return out;
    EXPECT_EQ(n->parent, nullptr) << "root with a parent";
    // In-order by parent links; every child must point back at its parent.
    while (n->lesser) {
        EXPECT_EQ(n->lesser->parent, n);
        n = n->lesser;
    }
    while (n) {
        out.push_back(N(n->item));
        if (n->greater) {
            EXPECT_EQ(n->greater->parent, n);
            n = n->greater;
            while (n->lesser) {
                EXPECT_EQ(n->lesser->parent, n);
                n = n->lesser;
            }
        } else {
            while (n->parent && n->parent->greater == n)
                n = n->parent;
            n = n->parent;
        }
    }
    return out;
}

} // namespace

std::vector<uintptr_t> allItems(const DS_Structure* S) {
    switch (kindOf(S)) {
    case DS_KIND_SLIST:
        return listItems<DS_SListNode>(S);
    case DS_KIND_DLIST:
        return listItems<DS_DListNode>(S);
    case DS_KIND_BINTREE:
        return treeItems(S);
    case DS_KIND_ARRAY: {
        std::vector<uintptr_t> out;
        auto* a = static_cast<const DS_ArrayRecord*>(S->data);
        if (!a)
            return out;
        // Array invariants: count never exceeds capacity, and the cursor lies from -1 through
        // count inclusive.
        EXPECT_LE(a->count, a->capacity);
        EXPECT_GE(a->cursor, -1);
        EXPECT_LE(a->cursor, a->count);
        for (int i = 0; i < a->count; ++i)
            out.push_back(N(a->items[i]));
        return out;
    }
    default:
        return {};
    }
}

std::vector<uintptr_t> visibleItems(const DS_Structure* S) {
    std::vector<uintptr_t> out;
    for (uintptr_t w : allItems(S))
        if (!S->filter || S->filter(W(w)))
            out.push_back(w);
    return out;
}

DS_Structure* makeStructure(int kind, const std::vector<uintptr_t>& words, DS_Comparator cmp) {
    DS_Structure* S = DS_create_type(kind, nullptr, __LINE__, __FILE__);
    // A failed creation returns null before the comparator is set or any item added.
    if (!S)
        return nullptr;
    // The comparator is set before any add, so every add already uses it.
    S->comparator = cmp;
    for (uintptr_t w : words)
        EXPECT_EQ(S->methods->add(S, W(w), nullptr), 1);
    return S;
}

int cursorOf(const DS_Structure* S) {
    auto* a = static_cast<const DS_ArrayRecord*>(S->data);
    // Returns -99 when the structure has no array record.
    return a ? a->cursor : -99;
}

} // namespace ds_test
