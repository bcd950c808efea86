// Item lists: typed items in every structure kind, item records in the base
// library's lists, and the list functions they stand on.
#include "karvo/anim/an_anim_list.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ds_support.h"
#include "karvo/platform/ma_memory.h"
#include "karvo/util/aa_debug.h"

namespace {

using ds_test::W;

// Release callback for DS_destructor: it frees the typed item held in the slot and passes the
// status location on to AN_item_free.
int releaseItem(void** slot, void* st) {
    return AN_item_free(slot, static_cast<int*>(st));
}

// A filter that rejects every item, installed so that an add stores nothing.
int refuseAll(void*) {
    return 0;
}

// A fixture over the four kinds: each test gets an empty structure of the
// kind, destroyed with its typed items at the end, and no memory-service
// block may outlive the test.
class ItemListTest : public ds_test::DsTest,
                     public ::testing::WithParamInterface<ds_test::KindInfo> {
  protected:
    void SetUp() override {
        DsTest::SetUp();
        // The count is taken before the structure is created, so the comparison in TearDown also
        // covers the structure's own blocks.
        fLive = MA_live_blocks();
        int st = -1;
        list = DS_create_type(GetParam().kind, &st, __LINE__, __FILE__);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(st, ZE_NO_ERROR);
    }
    void TearDown() override {
        // Failure injection is switched off first, so a test that ended with failures still armed
        // does not make the teardown's frees or checks fail.
        MA_fail_after(-1);
        DS_fail_after(-1);
        int st = 0;
        DS_destructor(&list, releaseItem, &st, &st);
        // Equal counts mean every typed item left in the list was freed along with the structure.
        EXPECT_EQ(MA_live_blocks(), fLive) << "typed items left live";
        DsTest::TearDown();
    }
    // The data pointers of the typed items, in traversal order.
    std::vector<void*> contents() const {
        // Each visible word is read as an AN_Item pointer, so this holds only for lists filled
        // through AN_add_to_item_list.
        std::vector<void*> out;
        for (uintptr_t word : ds_test::visibleItems(list))
            out.push_back(reinterpret_cast<AN_Item*>(word)->data);
        return out;
    }

    DS_Structure* list = nullptr;
    long fLive = 0;
};

// Only the addresses are used; they give three distinct, stable data pointers.
int a, b, c; // their addresses are the data pointers

TEST_P(ItemListTest, AddsEachDataPointerOnce) {
    int st = -1;
    // A lookup on an empty list returns null and still sets the status to no error.
    EXPECT_EQ(AN_is_item_in_item_list(&a, list, &st), nullptr);
    EXPECT_EQ(st, ZE_NO_ERROR) << "an empty list is no failure";
    EXPECT_EQ(AN_add_to_item_list(7, &a, list, &st), 1);
    EXPECT_EQ(st, ZE_NO_ERROR);
    // The same data pointer with a different type is a duplicate: the result is 0, nothing is
    // stored, and the item found later keeps type 7.
    EXPECT_EQ(AN_add_to_item_list(8, &a, list, &st), 0);
    EXPECT_EQ(st, ZE_NO_ERROR);
    EXPECT_EQ(AN_add_to_item_list(9, &b, list, nullptr), 1);
    EXPECT_EQ(contents(), (std::vector<void*>{&a, &b}));
    // Each stored item adds one memory-service block; the rejected duplicate adds none.
    EXPECT_EQ(MA_live_blocks(), fLive + 2);

    AN_Item* found = AN_is_item_in_item_list(&a, list, &st);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(st, ZE_NO_ERROR);
    EXPECT_EQ(found->type, 7);
    // Items held in a structure are not chained to one another, so next stays null.
    EXPECT_EQ(found->next, nullptr);
    EXPECT_EQ(AN_is_item_in_item_list(&c, list, &st), nullptr);
    EXPECT_EQ(st, ZE_NO_ERROR);
}

TEST_P(ItemListTest, RemovesPresentAndReportsAbsent) {
    ASSERT_EQ(AN_add_to_item_list(1, &a, list, nullptr), 1);
    ASSERT_EQ(AN_add_to_item_list(2, &b, list, nullptr), 1);
    ASSERT_EQ(AN_add_to_item_list(3, &c, list, nullptr), 1);
    int st = -1;
    EXPECT_EQ(AN_remove_from_item_list(&b, list, &st), 1);
    EXPECT_EQ(st, ZE_NO_ERROR);
    EXPECT_EQ(contents(), (std::vector<void*>{&a, &c}));
    EXPECT_EQ(MA_live_blocks(), fLive + 2);

    // Removing an absent item still returns 1; only the status, ZE_ITEM_NOT_FOUND, shows that
    // nothing was removed.
    EXPECT_EQ(AN_remove_from_item_list(&b, list, &st), 1);
    EXPECT_EQ(st, ZE_ITEM_NOT_FOUND);
    EXPECT_EQ(contents(), (std::vector<void*>{&a, &c}));

    // Without a status location the release callback still gets one.
    EXPECT_EQ(AN_remove_from_item_list(&a, list, nullptr), 1);
    EXPECT_EQ(contents(), (std::vector<void*>{&c}));
    EXPECT_EQ(MA_live_blocks(), fLive + 1);
    EXPECT_EQ(AN_remove_from_item_list(&c, list, nullptr), 1);
    EXPECT_EQ(MA_live_blocks(), fLive);
    // After the last item is removed, the list accepts a new one.
    EXPECT_EQ(AN_add_to_item_list(4, &c, list, &st), 1) << "the emptied list takes items again";
}

TEST_P(ItemListTest, AddThatStoresNothingFreesTheItem) {
    struct Case {
        const char* name;
        int memoryLeft; // MA allocations before failure, -1 none
        int dsLeft;     // DS allocations before failure, -1 none
        bool filter;
        int code;
    };
    // Zero remaining MA allocations makes the item itself fail. Zero remaining DS allocations lets
    // the item be allocated but makes the node fail. The filter rejects an item that is already
    // built. In every case the add must return 0 and free whatever it allocated.
    const Case cases[] = {
        {"no memory for the item", 0, -1, false, ZE_MEMORY_FAULT},
        {"no memory for the node", -1, 0, false, ZE_MEMORY_FAULT},
        {"filtered", -1, -1, true, ZE_ITEM_FILTERED},
    };
    // On the empty list, where every kind must obtain storage for the item.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.filter)
            DS_set_filter(list, refuseAll, nullptr);
        // Each case runs without and then with a status location, so freeing after a failure must
        // not depend on having a status to write.
        for (bool withStatus : {false, true}) {
            int local = -1;
            int* where = withStatus ? &local : nullptr;
            MA_fail_after(k.memoryLeft);
            DS_fail_after(k.dsLeft);
            EXPECT_EQ(AN_add_to_item_list(2, &b, list, where), 0);
            // Injection is switched off right after the call, so the checks that follow allocate
            // normally.
            MA_fail_after(-1);
            DS_fail_after(-1);
            if (where) {
                EXPECT_EQ(local, k.code);
            }
            // The live count equals the starting count: the item allocated before the failure was
            // freed.
            EXPECT_EQ(MA_live_blocks(), fLive);
        }
        // The filter is removed before the next case so that only one cause of failure is active
        // at a time.
        DS_set_filter(list, nullptr, nullptr);
        EXPECT_TRUE(contents().empty());
    }
    // After all three failures the list still accepts and stores an item.
    EXPECT_EQ(AN_add_to_item_list(1, &a, list, nullptr), 1);
    EXPECT_EQ(contents(), (std::vector<void*>{&a}));
}

TEST_P(ItemListTest, ArgumentErrors) {
    int st = -1;
    EXPECT_EQ(AN_add_to_item_list(1, nullptr, list, &st), 0);
    EXPECT_EQ(st, ZE_ARGUMENT_ERROR);
    EXPECT_EQ(AN_add_to_item_list(1, &a, nullptr, &st), 0);
    EXPECT_EQ(st, ZE_ARGUMENT_ERROR);
    EXPECT_EQ(AN_remove_from_item_list(nullptr, list, &st), 0);
    EXPECT_EQ(st, ZE_ARGUMENT_ERROR);
    EXPECT_EQ(AN_remove_from_item_list(&a, nullptr, &st), 0);
    EXPECT_EQ(st, ZE_ARGUMENT_ERROR);
    EXPECT_EQ(AN_is_item_in_item_list(nullptr, list, &st), nullptr);
    EXPECT_EQ(st, ZE_ARGUMENT_ERROR);
    EXPECT_EQ(AN_is_item_in_item_list(&a, nullptr, &st), nullptr);
    EXPECT_EQ(st, ZE_ARGUMENT_ERROR);
    EXPECT_EQ(MA_live_blocks(), fLive);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemListTest, ::testing::ValuesIn(ds_test::kKinds),
                         ds_test::kindName);

class TypedItemTest : public karvo_test::KarvoMemoryTest {};

TEST_F(TypedItemTest, ListWithoutMethodsTakesNothing) {
    int st = -1;
    // A structure of kind DS_KIND_NONE has no methods, so an add reports ZE_INVALID_FUNCTION with
    // or without a status location.
    DS_Structure* bare = DS_create_type(DS_KIND_NONE, &st, __LINE__, __FILE__);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(AN_add_to_item_list(1, &a, bare, &st), 0);
    EXPECT_EQ(st, ZE_INVALID_FUNCTION);
    EXPECT_EQ(AN_add_to_item_list(1, &a, bare, nullptr), 0);
    DS_destructor(&bare, nullptr, nullptr, nullptr);
}

TEST_F(TypedItemTest, CreateFreeAndChains) {
    int st = -1;
    AN_Item* x = AN_item_create_type(3, &a, __LINE__, __FILE__, &st);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(st, ZE_NO_ERROR);
    EXPECT_EQ(x->type, 3);
    EXPECT_EQ(x->data, &a);
    EXPECT_EQ(x->next, nullptr);
    void* slot = x;
    EXPECT_EQ(AN_item_free(&slot, &st), 1);
    EXPECT_EQ(slot, nullptr);
    // A slot that already holds null is accepted: the result is 1.
    EXPECT_EQ(AN_item_free(&slot, &st), 1) << "an empty slot is fine";
    // A null slot pointer is an argument error with result 0.
    EXPECT_EQ(AN_item_free(nullptr, &st), 0);
    EXPECT_EQ(st, ZE_ARGUMENT_ERROR);

    // With zero allocations left, creation fails with ZE_MEMORY_FAULT.
    MA_fail_after(0);
    EXPECT_EQ(AN_item_create_type(3, &a, __LINE__, __FILE__, &st), nullptr);
    EXPECT_EQ(st, ZE_MEMORY_FAULT);
    MA_fail_after(-1);

    // Each new item is put in front, so the chain runs from the last created item to the first;
    // AN_item_list_free follows next through all three and clears chain.
    AN_Item* first = nullptr;
    for (int i = 0; i < 3; ++i) {
        AN_Item* item = AN_item_create_type(i, &b, __LINE__, __FILE__, nullptr);
        ASSERT_NE(item, nullptr);
        item->next = first;
        first = item;
    }
    void* chain = first;
    EXPECT_EQ(AN_item_list_free(&chain, &st), 1);
    EXPECT_EQ(chain, nullptr);
    EXPECT_EQ(AN_item_list_free(nullptr, &st), 0);
    EXPECT_EQ(st, ZE_ARGUMENT_ERROR);
}

TEST_F(TypedItemTest, Equality) {
    AN_Item x = {1, &a, nullptr};
    // The next pointers differ, yet the items compare equal: only type and data count.
    AN_Item same = {1, &a, &x};
    AN_Item otherType = {2, &a, nullptr};
    AN_Item otherData = {1, &b, nullptr};
    EXPECT_EQ(AN_ds_item_equal(&x, &same), 1);
    EXPECT_EQ(AN_ds_item_equal(&x, &otherType), 0);
    EXPECT_EQ(AN_ds_item_equal(&x, &otherData), 0);
    // A null on either side compares unequal, even when both are null.
    EXPECT_EQ(AN_ds_item_equal(&x, nullptr), 0);
    EXPECT_EQ(AN_ds_item_equal(nullptr, nullptr), 0);
}

std::string hexWord(const void* p) {
    char text[32];
    // %# prints zero as plain "0" with no 0x prefix, which the check after the loop relies on.
    std::snprintf(text, sizeof text, "%#" PRIxPTR, reinterpret_cast<uintptr_t>(p));
    return text;
}

TEST_F(TypedItemTest, PrintsAtTheIndentation) {
    AN_Item next = {0, nullptr, nullptr};
    AN_Item item = {42, &a, &next};
    for (int level : {0, 1}) {
        for (AN_Item* p : {&item, &next}) {
            SCOPED_TRACE(level);
            // Three spaces per indent level; the lines inside the braces get three more.
            const std::string in(3 * level, ' ');
            int result = -1;
            int st = -1;
            const std::string out = karvo_test::captureDebugOutput([&] {
                AA_set_indent(level);
                result = AN_print_item(p, &st);
            });
            const std::string expected = in + "Item: " + hexWord(p) + "\n" + in + "{\n" + in +
                                         "   Type: " + std::to_string(p->type) + "\n" + in +
                                         "   Data: " + hexWord(p->data) + "\n" + in +
                                         "   Next: " + hexWord(p->next) + "\n" + in + "}\n";
            EXPECT_EQ(out, expected);
            EXPECT_EQ(result, 1);
            EXPECT_EQ(st, ZE_NO_ERROR);
        }
    }
    EXPECT_EQ(hexWord(nullptr), "0");
    int result = -1;
    EXPECT_EQ(karvo_test::captureDebugOutput([&] {
                  AA_set_indent(0);
                  result = AN_print_item(nullptr, nullptr);
              }),
              "Item: NULL\n");
    // A null item prints "Item: NULL" and returns 0; a null status location is accepted.
    EXPECT_EQ(result, 0);
}

// ---- Item records ------------------------------------------------------------

class ItemRecordTest : public karvo_test::KarvoMemoryTest {
  protected:
    void TearDown() override {
        freeRecords();
        KarvoMemoryTest::TearDown();
    }
    // Records are memory-service blocks: each is unlinked from the head before it is freed, so the
    // list never points at freed memory.
    void freeRecords() {
        while (head) {
            void* r = head;
            ZE_list_delete(&head, r);
            MA_free(r, __LINE__, __FILE__);
        }
    }
    // The (item, value) words in list order; every link is checked.
    std::vector<std::pair<uintptr_t, uintptr_t>> words() {
        std::vector<std::pair<uintptr_t, uintptr_t>> out;
        const ZE_ListLink* before = nullptr;
        for (void* r = head; r; r = ZE_ll_next(r)) {
            auto* rec = static_cast<AN_ItemRecord*>(r);
            // The first record's prev is null, and each later prev points at the link of the
            // record before it.
            EXPECT_EQ(rec->link.prev, before);
            before = &rec->link;
            out.emplace_back(rec->item, rec->value);
        }
        EXPECT_EQ(static_cast<size_t>(ZE_ll_length(head)), out.size());
        return out;
    }
    void* head = nullptr;
};

using Words = std::vector<std::pair<uintptr_t, uintptr_t>>;

TEST_F(ItemRecordTest, AddsAndAddsUnique) {
    EXPECT_EQ(An_add_to_item_list(1, 5, 50, &head), 1);
    // A plain add stores repeats; records go in at the front.
    EXPECT_EQ(An_add_to_item_list(1, 5, 50, &head), 1) << "duplicates are allowed";
    EXPECT_EQ(An_addUnique_to_item_list(2, 5, 50, &head), 1);
    // An equal item and value is enough for addUnique to store nothing while still returning 1;
    // the differing type 2 is ignored.
    EXPECT_EQ(words(), (Words{{5, 50}, {5, 50}})) << "type takes no part in equality";
    EXPECT_EQ(An_addUnique_to_item_list(2, 5, 51, &head), 1);
    // A new value is stored at the front, so head is now the type 2 record for {5, 51}.
    EXPECT_EQ(words(), (Words{{5, 51}, {5, 50}, {5, 50}}));
    EXPECT_EQ(static_cast<AN_ItemRecord*>(head)->type, 2u);

    // Item 0, a null head pointer and a failed allocation are each refused with 0, and the list
    // still holds its three records.
    EXPECT_EQ(An_add_to_item_list(1, 0, 50, &head), 0);
    EXPECT_EQ(An_addUnique_to_item_list(1, 0, 50, &head), 0);
    EXPECT_EQ(An_add_to_item_list(1, 5, 50, nullptr), 0);
    EXPECT_EQ(An_addUnique_to_item_list(1, 5, 50, nullptr), 0);
    MA_fail_after(0);
    EXPECT_EQ(An_add_to_item_list(1, 6, 60, &head), 0);
    EXPECT_EQ(An_addUnique_to_item_list(1, 6, 60, &head), 0);
    MA_fail_after(-1);
    EXPECT_EQ(words().size(), 3u);
}

TEST_F(ItemRecordTest, SortsAndDropsRepeatedItems) {
    for (int unique : {1, 0}) {
        SCOPED_TRACE(unique);
        // With items 7, 3, 7, 5 the sort gives 3, 5, 7 when unique is set (the repeated 7 is
        // dropped) and 3, 5, 7, 7 when it is not.
        for (uintptr_t item : {7, 3, 7, 5})
            ASSERT_EQ(An_add_to_item_list(0, item, 0, &head), 1);
        // The count is taken after the adds, so only blocks the sort frees or keeps show up.
        const long live = MA_live_blocks();
        EXPECT_EQ(An_sort_item_list(&head, unique), 1);
        std::vector<uintptr_t> items;
        for (const auto& w : words())
            items.push_back(w.first);
        EXPECT_EQ(items, unique ? (std::vector<uintptr_t>{3, 5, 7})
                                : (std::vector<uintptr_t>{3, 5, 7, 7}));
        // The dropped record is the only change in the count, so any work array the sort allocates
        // must be freed again.
        EXPECT_EQ(MA_live_blocks(), live - (unique ? 1 : 0));
        freeRecords();
    }
    // An empty list and a null head pointer both return 0.
    EXPECT_EQ(An_sort_item_list(&head, 1), 0) << "empty list";
    EXPECT_EQ(An_sort_item_list(nullptr, 1), 0);
    ASSERT_EQ(An_add_to_item_list(0, 9, 0, &head), 1);
    ASSERT_EQ(An_add_to_item_list(0, 8, 0, &head), 1);
    MA_fail_after(0);
    // When no allocation is possible the sort returns 0; the list keeps its order, 8 before 9,
    // which the front insertion had already given.
    EXPECT_EQ(An_sort_item_list(&head, 0), 0) << "no work array";
    MA_fail_after(-1);
    EXPECT_EQ(words(), (Words{{8, 0}, {9, 0}}));
}

TEST_F(ItemRecordTest, Comparisons) {
    const AN_ItemTriple small = {9, 1, 7};
    const AN_ItemTriple big = {0, UINTPTR_MAX, 0};
    // Only the middle field decides, compared as unsigned: 1 sorts before UINTPTR_MAX even though
    // the first and third fields are larger.
    EXPECT_EQ(An_compareItem(&small, &big), -1) << "items compare as unsigned words";
    EXPECT_EQ(An_compareItem(&big, &small), 1);
    EXPECT_EQ(An_compareItem(&small, &small), 0);
    // A null sorts after any non-null; two nulls compare equal.
    EXPECT_EQ(An_compareItem(nullptr, &small), 1);
    EXPECT_EQ(An_compareItem(&small, nullptr), -1);
    EXPECT_EQ(An_compareItem(nullptr, nullptr), 0);

    const AN_ItemRecord r1 = {{nullptr, nullptr}, 0, 4, 1};
    const AN_ItemRecord r2 = {{nullptr, nullptr}, 5, 4, UINTPTR_MAX};
    // Both records have item 4, so the unsigned value decides (1 before UINTPTR_MAX); the types, 0
    // and 5, take no part.
    EXPECT_EQ(An_compareItemList(&r1, &r2), -1) << "equal items: value decides";
    EXPECT_EQ(An_compareItemList(&r2, &r1), 1);
    EXPECT_EQ(An_compareItemList(&r1, &r1), 0);
    EXPECT_EQ(An_compareItemList(nullptr, &r1), 1);
    EXPECT_EQ(An_compareItemList(&r1, nullptr), -1);
}

// ---- The base library's list functions ----------------------------------------

TEST(ZeListTest, LinksFindsAndUnlinks) {
    ZE_ListLink r[3] = {};
    void* head = nullptr;
    // ZE_ll_insert puts the link before first, which must be the current head (null on an empty
    // list); building from r[2] back to r[0] gives the order r0, r1, r2.
    EXPECT_EQ(ZE_ll_insert(&head, nullptr, &r[2]), 1);
    EXPECT_EQ(ZE_ll_insert(&head, &r[0], &r[1]), 0) << "first must be the current first";
    EXPECT_EQ(ZE_ll_insert(&head, head, &r[1]), 1);
    EXPECT_EQ(ZE_ll_insert(&head, head, &r[0]), 1);
    EXPECT_EQ(ZE_ll_insert(nullptr, nullptr, &r[0]), 0);
    EXPECT_EQ(ZE_ll_length(head), 3);
    EXPECT_EQ(ZE_ll_next(&r[0]), &r[1]);
    EXPECT_EQ(ZE_ll_next(&r[2]), nullptr);
    EXPECT_EQ(ZE_ll_next(nullptr), nullptr);

    // A comparator that matches every record makes ZE_ll_find return the record at the given
    // 0-based position, or null past the end; with a null comparator the result is null.
    auto any = [](const void*, const void*) { return 0; };
    EXPECT_EQ(ZE_ll_find(head, nullptr, any, 0), &r[0]);
    EXPECT_EQ(ZE_ll_find(head, nullptr, any, 2), &r[2]);
    EXPECT_EQ(ZE_ll_find(head, nullptr, any, 3), nullptr);
    EXPECT_EQ(ZE_ll_find(head, nullptr, nullptr, 0), nullptr);

    ZE_ListLink stranger = {};
    // A link that is not in the list is refused with 0.
    EXPECT_EQ(ZE_list_delete(&head, &stranger), 0);
    // Unlinking joins the neighbours to each other and clears both pointers of the removed link.
    EXPECT_EQ(ZE_list_delete(&head, &r[1]), 1);
    EXPECT_EQ(r[1].next, nullptr);
    EXPECT_EQ(r[1].prev, nullptr);
    EXPECT_EQ(r[0].next, &r[2]);
    EXPECT_EQ(r[2].prev, &r[0]);
    // Removing the head moves head to the next record and clears that record's prev.
    EXPECT_EQ(ZE_list_delete(&head, &r[0]), 1);
    EXPECT_EQ(head, &r[2]);
    EXPECT_EQ(r[2].prev, nullptr);
    EXPECT_EQ(ZE_list_delete(&head, &r[2]), 1);
    EXPECT_EQ(head, nullptr);
    EXPECT_EQ(ZE_ll_length(head), 0);
}

} // namespace
