// Linked lists: every link after every step, the current position, the
// guards against misuse, element copies, ownership, and list groups.
#include <map>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "arrays_support.h"
#include "karvo/auto/containers/TdblLinkedList.h"
#include "karvo/auto/containers/TgroupDLLists.h"

namespace {

using arrays_test::ContainerTest;

// Copies would delete the same elements twice.
static_assert(!std::is_copy_constructible<TdblLinkedList>::value &&
                  !std::is_copy_assignable<TrestrictedLinkedList>::value &&
                  !std::is_copy_constructible<TgroupDLLists>::value &&
                  !std::is_copy_assignable<TgroupDLLists>::value,
              "lists and groups are not copyable");

// An element with a name that counts its deletions.
struct Node : TdblLinkedListElement {
    explicit Node(int id) : id(id) {}
    // Counts deletions per id. TearDown requires every id that was ever deleted to have been
    // deleted exactly once.
    ~Node() override { ++deletions[id]; }
    int id;
    static std::map<int, int> deletions;
};
std::map<int, int> Node::deletions;

class ListTest : public ContainerTest {
  protected:
    // Cleared before each test so that counts from an earlier test cannot reach this test's
    // TearDown.
    void SetUp() override {
        ContainerTest::SetUp();
        Node::deletions.clear();
    }
    void TearDown() override {
        for (const auto& d : Node::deletions)
            EXPECT_EQ(d.second, 1) << "node " << d.first << " deleted " << d.second << " times";
        ContainerTest::TearDown();
    }

    // Checks the whole chain of list against the expected elements, without
    // moving the current position: both links of every element and of the
    // sentinels, and the length.
    static void expectChain(const TrestrictedLinkedList& list,
                            const std::vector<const TdblLinkedListElement*>& order) {
        ASSERT_EQ(list.length(), static_cast<int>(order.size()));
        for (size_t i = 0; i < order.size(); ++i) {
            const TdblLinkedListElement* e = order[i];
            ASSERT_NE(e->nextLink(), nullptr);
            ASSERT_NE(e->prevLink(), nullptr);
            EXPECT_EQ(e->nextLink()->prevLink(), e) << "element " << i;
            EXPECT_EQ(e->prevLink()->nextLink(), e) << "element " << i;
            if (i + 1 < order.size()) {
                EXPECT_EQ(e->nextLink(), order[i + 1]) << "element " << i;
            }
        }
        if (!order.empty()) {
            // Both links were checked to be non-null above, so the first element's prevLink is the
            // head sentinel and the last's nextLink is the tail sentinel.
            const TdblLinkedListElement* head = order.front()->prevLink();
            const TdblLinkedListElement* tail = order.back()->nextLink();
            EXPECT_EQ(head->prevLink(), nullptr) << "the head's outer link";
            EXPECT_EQ(tail->nextLink(), nullptr) << "the tail's outer link";
        }
    }
};

TEST_F(ListTest, EmptyList) {
    TdblLinkedList list;
    Node x(1);
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.last(), nullptr);
    EXPECT_EQ(list.next(), nullptr);
    EXPECT_EQ(list.prev(), nullptr);
    EXPECT_EQ(list.getElement(), nullptr);
    EXPECT_EQ(list.getElement(0), nullptr);
    EXPECT_EQ(list.remove(), nullptr);
    EXPECT_EQ(list.remove(&x), nullptr);
    EXPECT_EQ(list.atStart(), 1);
    EXPECT_EQ(list.atEnd(), 1);
    EXPECT_EQ(list.beyondEnds(), 1);
    EXPECT_EQ(list.elementIndex(), 1);
    EXPECT_EQ(list.length(), 0);
    Node::deletions.clear(); // x is a local
}

TEST_F(ListTest, AddWalkAndRemove) {
    auto* a = new Node(1);
    auto* b = new Node(2);
    auto* c = new Node(3);
    auto* d = new Node(4);
    auto* e = new Node(5);
    {
        TdblLinkedList list;
        // append without an anchor adds at the end and insert without one at the start. Both make
        // the added element current.
        EXPECT_EQ(list.append(a), a);
        EXPECT_EQ(list.append(b), b);
        EXPECT_EQ(list.append(c), c);
        expectChain(list, {a, b, c});
        EXPECT_EQ(list.getElement(), c);
        EXPECT_EQ(list.insert(d), d);
        expectChain(list, {d, a, b, c});
        EXPECT_EQ(list.getElement(), d);
        EXPECT_EQ(list.atStart(), 1);
        // append(e, a) places e right after a, and insert(e, c) further on places it right before
        // c.
        EXPECT_EQ(list.append(e, a), e);
        expectChain(list, {d, a, e, b, c});
        EXPECT_EQ(list.remove(e), e);
        EXPECT_EQ(list.getElement(), b) << "current moves to the next element";
        expectChain(list, {d, a, b, c});
        EXPECT_EQ(list.insert(e, c), e);
        expectChain(list, {d, a, b, e, c});
        EXPECT_EQ(list.remove(e), e);
        // Removal clears both links, which is how the list later recognises e as unlinked. The
        // caller then owns it.
        EXPECT_EQ(e->nextLink(), nullptr);
        EXPECT_EQ(e->prevLink(), nullptr);
        delete e;

        EXPECT_EQ(list.last(), c);
        EXPECT_EQ(list.atEnd(), 1);
        // next from the last element moves onto the tail rest and returns null; prev from there
        // steps back onto c.
        EXPECT_EQ(list.next(), nullptr);
        EXPECT_EQ(list.beyondEnds(), 1);
        EXPECT_EQ(list.getElement(), nullptr);
        EXPECT_EQ(list.prev(), c) << "back from the tail";
        EXPECT_EQ(list.prev(), b);
        // next(d) steps from d rather than from current, and a becomes current.
        EXPECT_EQ(list.next(d), a);
        EXPECT_EQ(list.getElement(), a);
        EXPECT_EQ(list.elementIndex(), 1);
        // Indices count from 0: d 0, a 1, b 2, c 3. Asking for c's index also makes c current, as
        // the next check shows.
        EXPECT_EQ(list.elementIndex(c), 3);
        EXPECT_EQ(list.getElement(), c);
        EXPECT_EQ(list.getElement(2), b);
        EXPECT_EQ(list.getElement(), b);
        EXPECT_EQ(list.getElement(4), nullptr);
        EXPECT_EQ(list.getElement(-1), nullptr);
        EXPECT_EQ(list.getElement(), b) << "a bad index leaves current alone";

        // Removing the current b makes c current; removing c then leaves
        // current resting on the tail.
        EXPECT_EQ(list.remove(), b);
        delete b;
        EXPECT_EQ(list.getElement(), c);
        EXPECT_EQ(list.remove(), c);
        delete c;
        expectChain(list, {d, a});
        EXPECT_EQ(list.beyondEnds(), 1);
        // Resting on the tail gives atEnd 0, whereas atEnd was 1 while the last element itself was
        // current.
        EXPECT_EQ(list.atEnd(), 0);
        EXPECT_EQ(list.prev(), a);
        EXPECT_EQ(list.prev(), d);
        EXPECT_EQ(list.prev(), nullptr);
        EXPECT_EQ(list.beyondEnds(), 1) << "resting on the head";
        EXPECT_EQ(list.next(), d);

        TdblLinkedList other;
        auto* f = new Node(6);
        other.append(f);
        // f belongs to other, so the lookup finds nothing and returns 2, the length of list,
        // leaving the position resting.
        EXPECT_EQ(list.elementIndex(f), 2) << "an element of another list is not found";
        EXPECT_EQ(list.beyondEnds(), 1);
    } // both lists delete what they hold: d, a and f
    // Ids 1 to 6 are each deleted once: e, b and c by the test, then d, a and f by the two lists'
    // destructors.
    EXPECT_EQ(Node::deletions.size(), 6u);
}

TEST_F(ListTest, MisuseChangesNothing) {
    TdblLinkedList list;
    auto* a = new Node(1);
    auto* b = new Node(2);
    list.append(a);
    list.append(b);
    Node loose(3);

    EXPECT_EQ(list.append(nullptr), nullptr);
    EXPECT_EQ(list.insert(nullptr), nullptr);
    // An element whose links are set is refused, whether it sits in this list or in another, and
    // other stays empty.
    EXPECT_EQ(list.append(a), nullptr) << "already linked";
    TdblLinkedList other;
    EXPECT_EQ(other.insert(b), nullptr) << "linked in another list";
    EXPECT_EQ(other.length(), 0);
    EXPECT_EQ(list.remove(&loose), nullptr) << "not linked";
    EXPECT_EQ(list.next(&loose), nullptr);
    EXPECT_EQ(list.prev(&loose), nullptr);
    expectChain(list, {a, b});

    EXPECT_EQ(list.last(), b);
    // From the last element, this next moves onto the tail rest; the following calls then check
    // that nothing can go further.
    EXPECT_EQ(list.next(), nullptr); // current rests on the tail
    EXPECT_EQ(list.next(), nullptr) << "no step past the tail";
    // Without an argument, remove acts only on a current element. A rest on either end removes
    // nothing and keeps the chain.
    EXPECT_EQ(list.remove(), nullptr) << "no removal while resting";
    expectChain(list, {a, b});
    EXPECT_EQ(list.prev(), b);

    EXPECT_EQ(list.first(), a);
    EXPECT_EQ(list.prev(), nullptr); // current rests on the head
    EXPECT_EQ(list.prev(), nullptr) << "no step before the head";
    EXPECT_EQ(list.remove(), nullptr);
    EXPECT_EQ(list.next(), a);
    expectChain(list, {a, b});
    Node::deletions.erase(3); // loose is a local
}

TEST_F(ListTest, ElementCopiesStartUnlinked) {
    TdblLinkedList one;
    TdblLinkedList two;
    auto* a = new Node(1);
    auto* b = new Node(2);
    auto* c = new Node(3);
    one.append(a);
    one.append(b);
    two.append(c);
    {
        // The copy takes the payload, but its links start null.
        Node copy(*b);
        EXPECT_EQ(copy.nextLink(), nullptr);
        EXPECT_EQ(copy.prevLink(), nullptr);
        EXPECT_EQ(copy.id, 2);
    }
    *b = *c; // the payload comes over, the links stay
    EXPECT_EQ(b->id, 3);
    expectChain(one, {a, b});
    expectChain(two, {c});
    // Restores id 2 so that list one's later deletion of b is counted under 2, not under 3, which
    // c already uses.
    b->id = 2;
    // The copy's destructor already counted one deletion for id 2; erasing that entry leaves b's
    // own deletion as the only one.
    Node::deletions.erase(2); // the copy
}

// A group whose derived class fills the slots.
class Group : public TgroupDLLists {
  public:
    explicit Group(int n) : TgroupDLLists(n) {}
    Group(int n, const IntVec& indices) : TgroupDLLists(n, indices) {}
    using TgroupDLLists::clear;
    // Fills slot i with a list of n nodes numbered from id.
    void fill(int i, int n, int id) {
        // Each slot is a list allocated here and handed to the group through listB. The group's
        // clear and destructor delete the lists and their nodes.
        auto* list = new TdblLinkedList;
        for (int k = 0; k < n; ++k)
            list->append(new Node(id + k));
        listB(i) = list;
    }
};

TEST_F(ListTest, GroupSelectionAndTotal) {
    Group g(3);
    EXPECT_EQ(g.length(), 3);
    EXPECT_EQ(g.usingIndices().length(), 3u);
    g.fill(0, 2, 100);
    g.fill(2, 5, 200);
    // Only slots 0 and 2 hold lists, with 2 + 5 nodes; the empty slot adds nothing.
    EXPECT_EQ(g.totalActiveLength(), 7) << "slot 1 is empty";
    g.fill(1, 0, 0);
    IntVec sel(2, 0, 2);
    // 1 means the selection was taken. sel holds 0 and 2, which select the 2 + 5 = 7 nodes of
    // slots 0 and 2.
    EXPECT_EQ(g.setUsing(sel), 1);
    sel(0) = 1; // the group keeps its own copy
    EXPECT_EQ(g.usingIndices()(0), 0);
    EXPECT_EQ(g.totalActiveLength(), 7);

    // Each refused call returns 0 and keeps the previous selection, which still totals 7 after
    // these five calls.
    EXPECT_EQ(g.setUsing(1, 0), 0);
    EXPECT_EQ(g.setUsing(-1, 1), 0);
    EXPECT_EQ(g.setUsing(0, 3), 0);
    EXPECT_EQ(g.setUsing(IntVec()), 0);
    EXPECT_EQ(g.setUsing(IntVec(2, 0, 3)), 0) << "index 3 is outside";
    EXPECT_EQ(g.usingIndices().length(), 2u) << "the selection stays";
    // A one-index selection, slot 2 alone, is accepted although the previous selection had two
    // indices; it totals 5.
    EXPECT_EQ(g.setUsing(IntVec(1, 2)), 1) << "a selection of another length";
    EXPECT_EQ(g.totalActiveLength(), 5);
    // Slot 1's list is empty, so the total is 2 + 0 + 5 = 7 again.
    EXPECT_EQ(g.setUsing(0, 2), 1);
    EXPECT_EQ(g.totalActiveLength(), 7);
    EXPECT_EQ(g.listB(2)->length(), 5);
    EXPECT_EQ(static_cast<const Group&>(g).listB(0)->length(), 2);

    g.clear();
    // After clear the length is -1 and all 7 nodes have been deleted with their lists.
    EXPECT_EQ(g.length(), -1);
    EXPECT_EQ(g.totalActiveLength(), 0) << "a cleared group has no lists";
    EXPECT_EQ(g.setUsing(0, 0), 0);
    EXPECT_EQ(Node::deletions.size(), 7u);
}

TEST_F(ListTest, GroupConstructors) {
    {
        const int raw[] = {0, 7, -1, 1};
        // Of the indices 0, 7, -1 and 1, only 0 and 1 name slots, so the total is 3 + 1 = 4.
        Group g(2, IntVec(raw, 4));
        g.fill(0, 3, 0);
        g.fill(1, 1, 10);
        EXPECT_EQ(g.usingIndices().length(), 4u);
        EXPECT_EQ(g.totalActiveLength(), 4) << "indices outside the slots count nothing";
    }
    EXPECT_EQ(Node::deletions.size(), 4u);

    // A negative count gives a group with length 0, not the -1 of a cleared one.
    Group none(-2);
    EXPECT_EQ(none.length(), 0);
    EXPECT_EQ(none.totalActiveLength(), 0);
    EXPECT_EQ(none.setUsing(0, 0), 0);

    // The group built while DS_fail_after(0) is in force is expected to come out like a cleared
    // one, with length -1 and no lists.
    DS_fail_after(0);
    Group failed(4);
    DS_fail_after(-1);
    EXPECT_EQ(failed.length(), -1);
    EXPECT_EQ(failed.totalActiveLength(), 0);
}

} // namespace
