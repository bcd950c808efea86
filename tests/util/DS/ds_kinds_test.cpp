// What each storage kind does of its own: list walks, the array's buffer
// and cursor, the tree's shape, walk orders and removals.
#include <vector>

#include <gtest/gtest.h>

#include "ds_support.h"
#include "karvo/util/DS/ds_structures.h"
#include "karvo/util/aa_debug.h"

using namespace ds_test;

namespace {

// Walk callback that appends N of each visited item to the vector passed as arg, then returns 1 so
// the walk goes on to the next item.
int record(void* item, void* arg, int*) {
    static_cast<std::vector<uintptr_t>*>(arg)->push_back(N(item));
    return 1;
}
// Filter that passes only even items. With {1, 2, 3, 4}, a walk sees 2 and 4.
int evenOnly(void* item) {
    return N(item) % 2 == 0;
}
// Filter that passes items below 30. In the array test it hides 30 and 40.
int below30(void* item) {
    return N(item) < 30;
}
// Comparator that receives pointers to item slots, so it dereferences before comparing. It
// compares by tens only: 30 and 31 both give 3 and compare equal, while 31 against 50 gives 3
// against 5, so -1.
int byTens(const void* a, const void* b) {
    uintptr_t x = N(*static_cast<void*const*>(a)) / 10, y = N(*static_cast<void*const*>(b)) / 10;
    return x > y ? 1 : (x < y ? -1 : 0);
}

// Fixture that adds a walk helper on top of DsTest's make, allItems and cursorOf.
class DsKindTest : public DsTest {
  protected:
    // Runs the structure's own walk with record and returns the items in the order they were
    // visited. The status pointer is optional and is passed through unchanged.
    std::vector<uintptr_t> walk(DS_Structure* S, int count, int direction, int* status = nullptr) {
        std::vector<uintptr_t> seen;
        S->methods->walk(S, record, &seen, count, direction, status);
        return seen;
    }
};

// ---- Lists ----

TEST_F(DsKindTest, ListBackwardWalks) {
    // Each case gives a kind, a count (-1 means the whole structure), the items a backward walk
    // should visit and the status it should leave.
    const struct {
        int kind;
        int count;
        std::vector<uintptr_t> expected;
        int status;
    } cases[] = {
        {DS_KIND_SLIST, -1, {4, 2}, ZE_NO_ERROR},
        {DS_KIND_SLIST, 2, {}, ZE_ARGUMENT_ERROR}, // no back links: only whole walks
        {DS_KIND_DLIST, -1, {4, 2}, ZE_NO_ERROR},
        {DS_KIND_DLIST, 1, {4}, ZE_NO_ERROR}, // up to count items from the last one
        {DS_KIND_DLIST, 2, {4, 2}, ZE_NO_ERROR},
        {DS_KIND_DLIST, 5, {4, 2}, ZE_NO_ERROR},
    };
    for (const auto& c : cases) {
        DS_Structure* S = make(c.kind, {1, 2, 3, 4});
        // Hides 1 and 3, so only 2 and 4 can be visited. The backward results above are therefore
        // {4, 2} or a prefix of it.
        DS_set_filter(S, evenOnly, nullptr);
        int status = -1;
        EXPECT_EQ(walk(S, c.count, DS_WALK_BACKWARD, &status), c.expected)
            << "kind " << c.kind << " count " << c.count;
        EXPECT_EQ(status, c.status) << "kind " << c.kind << " count " << c.count;
        // A forward walk of one item still starts at the first visible item, whatever backward
        // walk came before.
        EXPECT_EQ(walk(S, 1, DS_WALK_FORWARD), (std::vector<uintptr_t>{2}));
        // Direction 2 is neither forward nor backward. The walk is refused before any item is
        // visited.
        EXPECT_EQ(walk(S, -1, 2, &status), (std::vector<uintptr_t>{}));
        EXPECT_EQ(status, ZE_ARGUMENT_ERROR) << "direction 2";
    }
}

TEST_F(DsKindTest, SinglyLinkedTailAndPrev) {
    DS_Structure* S = make(DS_KIND_SLIST, {1, 3});
    DS_set_filter(S, evenOnly, nullptr);
    int status = -1;
    // Both items are odd and hidden by the filter. The tail is then null, yet the status stays at
    // no error.
    EXPECT_EQ(Ds_slist_tail(S, &status), nullptr);
    EXPECT_EQ(status, ZE_NO_ERROR) << "every item hidden is not an error";
    // A node built on the stack that belongs to no structure, so prev has nothing to find.
    DS_SListNode stranger{W(2), nullptr};
    EXPECT_EQ(Ds_slist_prev(S, &stranger, &status), nullptr);
    EXPECT_EQ(status, ZE_NO_ERROR) << "a node of another list is simply not found";
    DS_Structure* E = make(DS_KIND_SLIST, {});
    // On an empty singly linked list the same prev call is refused as an argument error instead.
    EXPECT_EQ(Ds_slist_prev(E, &stranger, &status), nullptr);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);

    DS_Structure* D = make(DS_KIND_DLIST, {1, 2, 3});
    void* last = Ds_dlist_tail(D, nullptr);
    // Stepping back twice from the tail of {1, 2, 3} reaches the node that holds 1.
    void* first = Ds_dlist_prev(D, Ds_dlist_prev(D, last, nullptr), nullptr);
    EXPECT_EQ(N(Ds_dlist_get_data(first, nullptr)), 1u);
    // The first node has no predecessor. That gives null, but not an error.
    EXPECT_EQ(Ds_dlist_prev(D, first, &status), nullptr);
    EXPECT_EQ(status, ZE_NO_ERROR);
}

// ---- Array ----

int capacityOf(DS_Structure* S) {
    // Reads the array's buffer size straight from the record held in S->data.
    return static_cast<DS_ArrayRecord*>(S->data)->capacity;
}

// Traced steps: the first add grows the buffer from 0 to 5, and each add past the size adds 5 more
// (6 items give 10, 11 give 15). A removal shrinks the buffer to the item count only when more
// than 5 words are spare.
TEST_F(DsKindTest, ArrayBufferGrowsAndShrinksInSteps) {
    DS_Structure* S = make(DS_KIND_ARRAY, {});
    EXPECT_EQ(capacityOf(S), 0);
    S->methods->add(S, W(1), nullptr);
    EXPECT_EQ(capacityOf(S), 5);
    for (uintptr_t w = 2; w <= 6; ++w)
        S->methods->add(S, W(w), nullptr);
    EXPECT_EQ(capacityOf(S), 10);
    for (uintptr_t w = 7; w <= 11; ++w)
        S->methods->add(S, W(w), nullptr);
    EXPECT_EQ(capacityOf(S), 15);
    S->methods->remove(S, W(11), nullptr, nullptr, nullptr); // 10 items, 5 spare
    EXPECT_EQ(capacityOf(S), 15);
    S->methods->remove(S, W(10), nullptr, nullptr, nullptr); // 9 items, 6 spare
    EXPECT_EQ(capacityOf(S), 9);
    S->methods->add(S, W(10), nullptr);
    // With 9 items in a buffer of 9, one add overflows it and adds 5: 14.
    EXPECT_EQ(capacityOf(S), 14);
    for (uintptr_t w = 1; w <= 10; ++w)
        S->methods->remove(S, W(w), nullptr, nullptr, nullptr);
    EXPECT_EQ(capacityOf(S), 2) << "cut to 8, then to 2; 2 spare words are kept";
    // An add into the cut-down buffer still succeeds.
    EXPECT_EQ(S->methods->add(S, W(1), nullptr), 1);
}

TEST_F(DsKindTest, ArrayWalksFollowTheCursor) {
    DS_Structure* S = make(DS_KIND_ARRAY, {10, 20, 30, 40});
    int status = -1;
    // A whole walk starts from the far end in its direction, not from the cursor, and leaves the
    // cursor one step past the last item visited, here -1.
    EXPECT_EQ(walk(S, -1, DS_WALK_BACKWARD), (std::vector<uintptr_t>{40, 30, 20, 10}));
    EXPECT_EQ(cursorOf(S), -1);
    Ds_array_head(S, nullptr);
    // A counted walk starts at the cursor, which head put on index 0. It leaves the cursor on the
    // next index, 2.
    EXPECT_EQ(walk(S, 2, DS_WALK_FORWARD), (std::vector<uintptr_t>{10, 20}));
    EXPECT_EQ(cursorOf(S), 2);
    // Backward from cursor 2, so the first item visited is 30 at index 2.
    EXPECT_EQ(walk(S, 1, DS_WALK_BACKWARD), (std::vector<uintptr_t>{30}));
    Ds_array_enumerate(S, nullptr);
    // Enumerate leaves the cursor past the end, so a counted forward walk finds nothing. That is
    // not an error.
    EXPECT_EQ(walk(S, 2, DS_WALK_FORWARD, &status), (std::vector<uintptr_t>{}));
    EXPECT_EQ(status, ZE_NO_ERROR);

    DS_set_filter(S, below30, nullptr);
    // With 30 and 40 hidden, a whole backward walk passes over them and visits 20 and 10.
    EXPECT_EQ(walk(S, -1, DS_WALK_BACKWARD), (std::vector<uintptr_t>{20, 10}));

    // A null word ends every walk where it stands.
    DS_set_filter(S, nullptr, nullptr);
    // Find puts the cursor on 30, so set_data blanks that slot. A forward walk then stops before
    // index 2 and a backward walk stops after 40.
    Ds_array_find(S, nullptr, W(30), nullptr);
    Ds_array_set_data(S->data, nullptr, nullptr);
    EXPECT_EQ(walk(S, -1, DS_WALK_FORWARD), (std::vector<uintptr_t>{10, 20}));
    EXPECT_EQ(walk(S, -1, DS_WALK_BACKWARD), (std::vector<uintptr_t>{40}));

    DS_Structure* E = make(DS_KIND_ARRAY, {});
    // On an empty array the callback is never called, which is why a null arg is harmless here.
    // The walk still succeeds.
    EXPECT_EQ(E->methods->walk(E, record, nullptr, -1, 0, &status), 1);
    EXPECT_EQ(status, ZE_NO_ERROR);
}

TEST_F(DsKindTest, ArrayRemoveLeavesTheCursorOnTheFollower) {
    DS_Structure* S = make(DS_KIND_ARRAY, {1, 2, 3});
    int status = -1;
    // Removing the last item returns null, as it has no follower.
    EXPECT_EQ(Ds_array_remove(S, W(3), nullptr, nullptr, &status), nullptr);
    EXPECT_EQ(cursorOf(S), 2) << "at the new count";
    // With a follower, the record itself is returned and the cursor sits on the follower. Item 2,
    // now at index 0, is what get_data reads.
    EXPECT_EQ(Ds_array_remove(S, W(1), nullptr, nullptr, &status), S->data);
    EXPECT_EQ(N(Ds_array_get_data(S->data, &status)), 2u);

    // get_data and set_data need the cursor on an item.
    Ds_array_enumerate(S, nullptr);
    EXPECT_EQ(Ds_array_get_data(S->data, &status), nullptr);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);
    EXPECT_EQ(Ds_array_set_data(S->data, W(5), &status), nullptr);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);
    // The refused set_data left the items unchanged.
    EXPECT_EQ(allItems(S), (std::vector<uintptr_t>{2}));
    // From past the end, prev steps onto index 0 and returns the record. The next prev falls to -1
    // and returns null, and one more prev stays at -1.
    EXPECT_EQ(Ds_array_prev(S, S->data, &status), S->data);
    EXPECT_EQ(Ds_array_prev(S, S->data, &status), nullptr);
    EXPECT_EQ(Ds_array_prev(S, S->data, &status), nullptr);
    EXPECT_EQ(cursorOf(S), -1);
}

TEST_F(DsKindTest, ArrayWithoutStorageAfterItsDestructor) {
    DS_Structure* S = make(DS_KIND_ARRAY, {1, 2});
    int status = -1;
    // The destructor frees the array's storage and nulls S->data, but S itself stays usable.
    EXPECT_EQ(Ds_array_destructor(S, nullptr, nullptr, &status), 1);
    EXPECT_EQ(S->data, nullptr);
    // Each entry point meets the missing storage differently: add and duplicate report an argument
    // error, head reports an unexpected null structure, enumerate returns -1, and print_current
    // still returns 1.
    EXPECT_EQ(Ds_array_add(S, W(1), &status), 0);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);
    EXPECT_EQ(Ds_array_head(S, &status), nullptr);
    EXPECT_EQ(status, ZE_UNEXPECTED_NULL_STRUCTURE);
    EXPECT_EQ(Ds_array_enumerate(S, &status), -1);
    EXPECT_EQ(Ds_array_duplicate(S, nullptr, nullptr, &status), nullptr);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);
    EXPECT_EQ(Ds_array_print_current(S), 1);
    // DS_empty_list gives the structure fresh storage.
    EXPECT_EQ(DS_empty_list(S, nullptr, nullptr, &status), 1);
    EXPECT_EQ(Ds_array_add(S, W(1), &status), 1);
}

TEST_F(DsKindTest, ArrayPrintsItsCursor) {
    DS_Structure* S = make(DS_KIND_ARRAY, {1, 2});
    testing::internal::CaptureStdout();
    EXPECT_EQ(Ds_array_print_current(S), 1);
    // The printed value is the cursor, which is 1 here.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Current is 1\n");
}

// ---- Binary tree ----

TEST_F(DsKindTest, TreeOrdersEqualItemsNewestFirstAndWalksInEveryOrder) {
    // Under byTens, 31 ties with 30 and goes to its lesser side, so in-order it comes first. The
    // preorder 50, 30, 31, 80 shows that shape: 50 at the root, 30 and 80 below it, and 31 under
    // 30.
    DS_Structure* S = make(DS_KIND_BINTREE, {50, 30, 80, 31}, byTens);
    EXPECT_EQ(allItems(S), (std::vector<uintptr_t>{31, 30, 50, 80}));
    const struct {
        int flags;
        std::vector<uintptr_t> expected;
    } cases[] = {
        {0, {31, 30, 50, 80}},
        {DS_WALK_INORDER, {31, 30, 50, 80}},
        {DS_WALK_INORDER | DS_WALK_MIRROR, {80, 50, 30, 31}},
        {DS_WALK_PREORDER, {50, 30, 31, 80}},
        {DS_WALK_PREORDER | DS_WALK_MIRROR, {50, 80, 30, 31}},
        {DS_WALK_POSTORDER, {31, 30, 80, 50}},
        {DS_WALK_MIRROR, {80, 50, 30, 31}},
    };
    for (const auto& c : cases) {
        int status = -1;
        EXPECT_EQ(walk(S, -1, c.flags, &status), c.expected) << "flags " << c.flags;
        EXPECT_EQ(status, ZE_NO_ERROR);
    }
    int status = -1;
    // A counted walk stops after two items even in preorder.
    EXPECT_EQ(walk(S, 2, DS_WALK_PREORDER, &status), (std::vector<uintptr_t>{50, 30}));
    // These flag values are refused with a walk error and a result of 0. No item is visited, so
    // the null arg is never touched.
    for (int bad : {12, 20, 28, 13}) {
        EXPECT_EQ(S->methods->walk(S, record, nullptr, -1, bad, &status), 0);
        EXPECT_EQ(status, ZE_WALK_ERROR) << "flags " << bad;
    }
    EXPECT_EQ(Ds_bintree_enumerate(S, nullptr), 4);
    // Enumerate counts the same 4 whether or not a status pointer is passed.
    EXPECT_EQ(Ds_bintree_enumerate(S, &status), 4);
}

// Callback that records each item and, on the second one, sets the walk-terminated status and
// returns 0 to stop the walk.
int stopAtSecond(void* item, void* arg, int* status) {
    auto* seen = static_cast<std::vector<uintptr_t>*>(arg);
    seen->push_back(N(item));
    if (seen->size() == 2) {
        *status = ZE_WALK_TERMINATED;
        return 0;
    }
    return 1;
}

TEST_F(DsKindTest, TreeWalkStopsWhenACallbackSaysSo) {
    DS_Structure* S = make(DS_KIND_BINTREE, {5, 3, 8, 1}, Ds_default_comparator);
    std::vector<uintptr_t> seen;
    int status = -1;
    // In order the tree holds 1, 3, 5, 8. The walk stops after 1 and 3 and returns 0, keeping the
    // status the callback set.
    EXPECT_EQ(Ds_bintree_walk(S, stopAtSecond, &seen, -1, 0, &status), 0);
    EXPECT_EQ(seen, (std::vector<uintptr_t>{1, 3}));
    EXPECT_EQ(status, ZE_WALK_TERMINATED);
}

TEST_F(DsKindTest, TreeRemovalRelinksAndKeepsTheInOrderSequence) {
    DS_Structure* S = make(DS_KIND_BINTREE, {5, 3, 8}, Ds_default_comparator);
    void* eight = Ds_bintree_find(S, nullptr, W(8), nullptr);
    // Removing the root 5 returns its in-order follower 8. That node takes the root's place with 3
    // as its lesser child and nothing on its greater side.
    EXPECT_EQ(Ds_bintree_remove(S, W(5), nullptr, nullptr, nullptr), eight);
    auto* root = static_cast<DS_TreeNode*>(S->data);
    EXPECT_EQ(root, eight);
    ASSERT_NE(root->lesser, nullptr);
    EXPECT_EQ(N(root->lesser->item), 3u);
    EXPECT_EQ(root->greater, nullptr);

    // Without a comparator (as during a bulk removal) the remaining items
    // keep their order, so a removal from the head empties the tree.
    DS_Structure* T = make(DS_KIND_BINTREE, {5, 3, 8, 4, 9, 1, 7}, Ds_default_comparator);
    // From {5, 3, 8, 4, 9, 1, 7}, 3 sits under 5 with children 1 and 4. Removing it returns the
    // node of 4, its in-order follower.
    T->comparator = nullptr;
    int status = -1;
    void* follower = Ds_bintree_remove(T, W(3), nullptr, nullptr, &status);
    EXPECT_EQ(N(Ds_bintree_get_data(follower, nullptr)), 4u);
    EXPECT_EQ(status, ZE_NO_ERROR);
    EXPECT_EQ(allItems(T), (std::vector<uintptr_t>{1, 4, 5, 7, 8, 9}));
    // The bulk removal succeeds and leaves nothing, as the existing comment above says.
    EXPECT_EQ(DS_remove_unfiltered_items(T, nullptr, nullptr, nullptr, &status), 1);
    EXPECT_TRUE(allItems(T).empty());
}

TEST_F(DsKindTest, TreeWithoutComparatorAppendsAlongTheGreaterChain) {
    DS_Structure* S = make(DS_KIND_BINTREE, {5});
    S->comparator = nullptr;
    int status = -1;
    // Without a comparator the add still succeeds but reports that it could not sort. The new 1
    // goes on the root's greater side even though it is less than 5.
    EXPECT_EQ(Ds_bintree_add(S, W(1), &status), 1);
    EXPECT_EQ(status, ZE_CANNOT_SORT);
    auto* root = static_cast<DS_TreeNode*>(S->data);
    ASSERT_NE(root->greater, nullptr);
    EXPECT_EQ(N(root->greater->item), 1u);
    // next with a null node returns null and no error.
    EXPECT_EQ(Ds_bintree_next(S, nullptr, &status), nullptr);
    EXPECT_EQ(status, ZE_NO_ERROR);
}

} // namespace
