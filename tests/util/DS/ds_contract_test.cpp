// The method-table contract, written once and run on every storage kind;
// where the kinds differ by design the difference is one row of kDiffs.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "ds_support.h"
#include "karvo/util/DS/ds_structures.h"
#include "karvo/util/aa_debug.h"

using namespace ds_test;

namespace {

// What each kind answers where the kinds differ.
struct KindDiffs {
    int kind;
    // What walk returns on an empty structure, and the status it sets; the array answers 1 with
    // ZE_NO_ERROR while the other kinds answer 0 with ZE_ARGUMENT_ERROR.
    int emptyWalkResult, emptyWalkStatus;
    // Status left by head, contains_item, remove and sort on an empty structure; tail is not here
    // because every kind answers it the same way.
    int emptyHeadStatus;
    int emptyContainsStatus;
    int emptyRemoveStatus;
    int emptySortStatus;
    int terminatedStatus; // after a walk callback returned 0
};

// SetUp copies the row whose kind matches the test parameter, so a kind with no row here runs with
// the all-zero value that `diffs{}` gives.
const KindDiffs kDiffs[] = {
    {DS_KIND_SLIST, 0, ZE_ARGUMENT_ERROR, ZE_NO_ERROR, ZE_NO_ERROR, ZE_NO_ERROR, ZE_ARGUMENT_ERROR,
     ZE_WALK_TERMINATED},
    {DS_KIND_DLIST, 0, ZE_ARGUMENT_ERROR, ZE_ARGUMENT_ERROR, ZE_NO_ERROR, ZE_NO_ERROR,
     ZE_ARGUMENT_ERROR, ZE_WALK_TERMINATED},
    {DS_KIND_ARRAY, 1, ZE_NO_ERROR, ZE_UNEXPECTED_NULL_STRUCTURE, ZE_ITEM_NOT_FOUND,
     ZE_ITEM_NOT_FOUND, ZE_NO_ERROR, ZE_WALK_TERMINATED},
    {DS_KIND_BINTREE, 0, ZE_ARGUMENT_ERROR, ZE_UNEXPECTED_NULL_STRUCTURE, ZE_ITEM_NOT_FOUND,
     ZE_ITEM_NOT_FOUND, ZE_NO_ERROR, ZE_NO_ERROR},
};

// Orders by tens only, so that equal items stay distinguishable.
int byTens(const void* a, const void* b) {
    // A comparator receives pointers to item slots, not the items, so each side is dereferenced
    // once before N. For example, 51 and 52 both give 5 and compare equal, while 30 gives 3 and
    // sorts first.
    uintptr_t x = N(*static_cast<void*const*>(a)) / 10, y = N(*static_cast<void*const*>(b)) / 10;
    return x > y ? 1 : (x < y ? -1 : 0);
}
// A filter keeps an item visible when it returns nonzero; zero counts as even, so a 0 word stays
// visible.
int evenOnly(void* item) {
    return N(item) % 2 == 0;
}
// This walk callback appends each item to the vector passed as arg. It returns 0 on item 2 to make
// the walk report a failure; the status parameter is unused.
int record(void* item, void* arg, int*) {
    static_cast<std::vector<uintptr_t>*>(arg)->push_back(N(item));
    return N(item) == 2 ? 0 : 1;
}
// Two-argument release function: it records the word held in the slot and reports success, so the
// tests can count releases and see their order.
int countRelease(void** slot, void* arg) {
    static_cast<std::vector<uintptr_t>*>(arg)->push_back(N(*slot));
    return 1;
}
// Reset before use, because it outlives the test that reads it.
int gBareReleases = 0;
// This release function takes no arg; it is passed through fn<DS_ReleaseFunction> so that it fits
// the release type.
int bareRelease(void**) {
    ++gBareReleases;
    return 1;
}

class DsContractTest : public DsTest, public ::testing::WithParamInterface<KindInfo> {
  protected:
    // The base SetUp runs first, and then the kind's row is picked from kDiffs.
    void SetUp() override {
        DsTest::SetUp();
        for (const KindDiffs& d : kDiffs)
            if (d.kind == GetParam().kind)
                diffs = d;
    }
    DS_Structure* make(const std::vector<uintptr_t>& words,
                       DS_Comparator cmp = Ds_fifo_comparator) {
        return DsTest::make(GetParam().kind, words, cmp);
    }
    KindDiffs diffs{};
};

TEST_P(DsContractTest, EmptyStructureAnswersByKind) {
    DS_Structure* S = make({});
    DS_Methods* m = S->methods;
    std::vector<uintptr_t> seen;
    // The address of Ze_err_ignore only marks the pass that has a status location; the methods get
    // the local status on that pass and null on the second pass, which checks that each method
    // works without one.
    for (int* st : {static_cast<int*>(&Ze_err_ignore), static_cast<int*>(nullptr)}) {
        int status = -1;
        int* s = st ? &status : nullptr;
        // Statuses are checked only on the pass that passes a location; on the null pass only the
        // return values are checked.
        auto expectStatus = [&](int code, const char* what) {
            if (s) {
                EXPECT_EQ(status, code) << what;
            }
        };
        EXPECT_EQ(m->walk(S, record, &seen, -1, 0, s), diffs.emptyWalkResult);
        expectStatus(diffs.emptyWalkStatus, "walk");
        EXPECT_EQ(m->head(S, s), nullptr);
        expectStatus(diffs.emptyHeadStatus, "head");
        EXPECT_EQ(m->tail(S, s), nullptr);
        // Unlike head, tail answers ZE_UNEXPECTED_NULL_STRUCTURE on every kind.
        expectStatus(ZE_UNEXPECTED_NULL_STRUCTURE, "tail");
        EXPECT_EQ(m->contains_item(S, W(1), s), 0);
        expectStatus(diffs.emptyContainsStatus, "contains_item");
        EXPECT_EQ(m->remove(S, W(1), nullptr, nullptr, s), nullptr);
        expectStatus(diffs.emptyRemoveStatus, "remove");
        // Sort returns 0 on every kind, while the status it leaves differs by kind.
        EXPECT_EQ(m->sort(S, s), 0);
        expectStatus(diffs.emptySortStatus, "sort");
        EXPECT_EQ(m->enumerate(S, s), 0);
        expectStatus(ZE_NO_ERROR, "enumerate");
        EXPECT_EQ(m->find(S, nullptr, W(1), s), nullptr);
        expectStatus(ZE_NO_ERROR, "find");
    }
    // The callback must never run on an empty structure, in either pass.
    EXPECT_TRUE(seen.empty());
}

TEST_P(DsContractTest, NullArgumentsAreRefused) {
    DS_Structure* S = make({1, 2});
    DS_Methods* m = S->methods;
    struct Row {
        const char* what;
        std::function<bool(int*)> call; // true when the failure value came back
        int status;
    };
    // On the binary tree, next and prev given a null node return null with no error, where the
    // other kinds refuse the call.
    const bool tree = GetParam().kind == DS_KIND_BINTREE;
    const Row rows[] = {
        {"walk S", [&](int* s) { return m->walk(nullptr, record, nullptr, -1, 0, s) == 0; },
         ZE_ARGUMENT_ERROR},
        {"walk fn", [&](int* s) { return m->walk(S, nullptr, nullptr, -1, 0, s) == 0; },
         ZE_ARGUMENT_ERROR},
        {"enumerate", [&](int* s) { return m->enumerate(nullptr, s) == -1; }, ZE_ARGUMENT_ERROR},
        {"add", [&](int* s) { return m->add(nullptr, W(1), s) == 0; }, ZE_ARGUMENT_ERROR},
        {"remove", [&](int* s) { return !m->remove(nullptr, W(1), nullptr, nullptr, s); },
         ZE_ARGUMENT_ERROR},
        {"sort", [&](int* s) { return m->sort(nullptr, s) == 0; }, ZE_ARGUMENT_ERROR},
        {"find S", [&](int* s) { return !m->find(nullptr, nullptr, W(1), s); }, ZE_ARGUMENT_ERROR},
        {"find match+key", [&](int* s) { return !m->find(S, nullptr, nullptr, s); },
         ZE_ARGUMENT_ERROR},
        {"contains", [&](int* s) { return m->contains_item(nullptr, W(1), s) == 0; },
         ZE_ARGUMENT_ERROR},
        {"get_data", [&](int* s) { return !m->get_data(nullptr, s); }, ZE_ARGUMENT_ERROR},
        {"set_data", [&](int* s) { return !m->set_data(nullptr, W(1), s); }, ZE_ARGUMENT_ERROR},
        {"duplicate", [&](int* s) { return !m->duplicate(nullptr, nullptr, nullptr, s); },
         ZE_ARGUMENT_ERROR},
        {"head", [&](int* s) { return !m->head(nullptr, s); }, ZE_ARGUMENT_ERROR},
        {"tail", [&](int* s) { return !m->tail(nullptr, s); }, ZE_ARGUMENT_ERROR},
        {"next node", [&](int* s) { return !m->next(S, nullptr, s); },
         tree ? ZE_NO_ERROR : ZE_ARGUMENT_ERROR},
        {"prev node", [&](int* s) { return !m->prev(S, nullptr, s); },
         tree ? ZE_NO_ERROR : ZE_ARGUMENT_ERROR},
        {"destructor", [&](int* s) { return m->destructor(nullptr, nullptr, nullptr, s) == 0; },
         ZE_ARGUMENT_ERROR},
        {"merge", [&](int* s) { return !m->merge(S, nullptr, s); }, ZE_ARGUMENT_ERROR},
        {"difference", [&](int* s) { return !m->difference(nullptr, S, s); }, ZE_ARGUMENT_ERROR},
        {"intersect", [&](int* s) { return !m->intersect(S, nullptr, s); }, ZE_ARGUMENT_ERROR},
    };
    // Each row runs twice, once with a status location and once without. The structure must still
    // hold 1 and 2 after each call, so a refused call changes nothing.
    for (const Row& row : rows) {
        int status = -1;
        EXPECT_TRUE(row.call(&status)) << row.what;
        EXPECT_EQ(status, row.status) << row.what;
        EXPECT_TRUE(row.call(nullptr)) << row.what << " without a status location";
        EXPECT_EQ(allItems(S), (std::vector<uintptr_t>{1, 2})) << row.what;
    }
}

// The items 51, 30 and 52 are added in that order. FIFO appends them and FILO prepends them. The
// default comparator sorts by value. byTens puts 30 first, and of the tied pair 52 lands ahead of
// 51, which was added earlier.
TEST_P(DsContractTest, InsertionRuleFollowsTheComparator) {
    const struct {
        DS_Comparator cmp;
        std::vector<uintptr_t> expected;
    } cases[] = {{byTens, {30, 52, 51}},
                 {Ds_fifo_comparator, {51, 30, 52}},
                 {Ds_filo_comparator, {52, 30, 51}},
                 {Ds_default_comparator, {30, 51, 52}}};
    for (const auto& c : cases) {
        DS_Structure* S = make({51, 30, 52}, c.cmp);
        EXPECT_EQ(allItems(S), c.expected);
    }
}

// {5, 1} under the default comparator is stored as 1, 5. Adding 3 gives 1, 3, 5.
TEST_P(DsContractTest, AddWithoutComparatorAppendsAndClearsOrdered) {
    DS_Structure* S = make({5, 1}, Ds_default_comparator);
    S->ordered = 1;
    int status = -1;
    EXPECT_EQ(S->methods->add(S, W(3), &status), 1);
    EXPECT_EQ(status, ZE_NO_ERROR);
    EXPECT_EQ(S->ordered, 1) << "an add by the comparator keeps the order";
    // Adding 4 still places it by the comparator, but with no status location the ordered flag
    // ends up 0, as the expectation records.
    EXPECT_EQ(S->methods->add(S, W(4), nullptr), 1);
    EXPECT_EQ(S->ordered, 0) << "an add without a status location clears it";

    S->ordered = 1;
    // With no comparator the add still succeeds and appends 2 at the end, but it reports
    // ZE_CANNOT_SORT and clears ordered, which gives 1, 3, 4, 5, 2.
    S->comparator = nullptr;
    EXPECT_EQ(S->methods->add(S, W(2), &status), 1);
    EXPECT_EQ(status, ZE_CANNOT_SORT);
    EXPECT_EQ(S->ordered, 0);
    EXPECT_EQ(allItems(S), (std::vector<uintptr_t>{1, 3, 4, 5, 2}));
}

TEST_P(DsContractTest, FilterHidesItemsFromTraversalsButNotFromSortOrRelease) {
    DS_Structure* S = make({4, 3, 2, 1});
    DS_Methods* m = S->methods;
    // DS_set_filter returns the previous filter, which is none on a new structure.
    EXPECT_EQ(DS_set_filter(S, evenOnly, nullptr), nullptr);
    int status = -1;

    std::vector<uintptr_t> seen;
    // FIFO keeps 4, 3, 2, 1; the filter hides 3 and 1. The walk sees 4 and 2, and returns 0
    // because record fails on 2.
    EXPECT_EQ(m->walk(S, record, &seen, -1, 0, &status), 0); // record fails on 2
    EXPECT_EQ(seen, (std::vector<uintptr_t>{4, 2}));
    seen.clear();
    if (GetParam().kind == DS_KIND_ARRAY)
        m->head(S, nullptr); // a counted array walk starts at the cursor
    // A count of 1 stops after the first visible item, 4, and record succeeds on it, so the walk
    // returns 1.
    EXPECT_EQ(m->walk(S, record, &seen, 1, 0, &status), 1);
    EXPECT_EQ(seen, (std::vector<uintptr_t>{4}));

    // Enumerate, head, tail, contains_item, find and remove only see visible items: the count is
    // 2, the ends are 4 and 2, and the hidden 3 is not found.
    EXPECT_EQ(m->enumerate(S, &status), 2);
    EXPECT_EQ(N(m->get_data(m->head(S, nullptr), nullptr)), 4u);
    EXPECT_EQ(N(m->get_data(m->tail(S, nullptr), nullptr)), 2u);
    EXPECT_EQ(m->contains_item(S, W(3), &status), 0);
    EXPECT_EQ(status, ZE_ITEM_NOT_FOUND);
    EXPECT_EQ(m->find(S, nullptr, W(3), &status), nullptr);
    EXPECT_EQ(m->remove(S, W(3), nullptr, nullptr, &status), nullptr);
    EXPECT_EQ(status, ZE_ITEM_NOT_FOUND);
    // An item the filter would hide is refused outright, with a 0 return and ZE_ITEM_FILTERED.
    EXPECT_EQ(m->add(S, W(5), &status), 0);
    EXPECT_EQ(status, ZE_ITEM_FILTERED);
    // allItems still lists the hidden items, so nothing was lost or added.
    EXPECT_EQ(allItems(S), (std::vector<uintptr_t>{4, 3, 2, 1}));

    // Sort orders all four items, the hidden ones included, and sets ordered.
    DS_set_comparator(S, Ds_default_comparator, nullptr);
    EXPECT_EQ(m->sort(S, &status), 1);
    EXPECT_EQ(allItems(S), (std::vector<uintptr_t>{1, 2, 3, 4}));
    EXPECT_EQ(S->ordered, 1);

    std::vector<uintptr_t> released;
    // DS_empty_list releases the hidden items as well, which gives four releases.
    EXPECT_EQ(DS_empty_list(S, countRelease, &released, &status), 1);
    EXPECT_EQ(released.size(), 4u);
    EXPECT_TRUE(allItems(S).empty());
}

// record returns 0 on item 2, yet item 3 is still visited and the walk returns 0. The status that
// follows the failure differs by kind; the binary tree leaves ZE_NO_ERROR.
TEST_P(DsContractTest, WalkCallsEveryItemEvenAfterAFailure) {
    DS_Structure* S = make({1, 2, 3});
    std::vector<uintptr_t> seen;
    int status = -1;
    EXPECT_EQ(S->methods->walk(S, record, &seen, -1, 0, &status), 0);
    EXPECT_EQ(seen, (std::vector<uintptr_t>{1, 2, 3}));
    EXPECT_EQ(status, diffs.terminatedStatus);
}

TEST_P(DsContractTest, RemoveReleasesOnceAndReturnsTheFollower) {
    DS_Structure* S = make({1, 2, 3});
    DS_Methods* m = S->methods;
    std::vector<uintptr_t> released;
    int status = -1;
    // Removing the head returns the handle that now follows it, which holds 2; that handle is also
    // the new head.
    void* after = m->remove(S, W(1), countRelease, &released, &status);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(N(m->get_data(after, nullptr)), 2u);
    EXPECT_EQ(N(m->get_data(m->head(S, nullptr), nullptr)), 2u);
    // Removing the last item has no follower, so it returns null, and the status shows that this
    // is not an error.
    EXPECT_EQ(m->remove(S, W(3), countRelease, &released, &status), nullptr);
    EXPECT_EQ(status, ZE_NO_ERROR);
    gBareReleases = 0;
    // With no release arg the one-argument release function is called exactly once, for the one
    // removed item.
    EXPECT_EQ(m->remove(S, W(2), fn<DS_ReleaseFunction>(bareRelease), nullptr, &status), nullptr);
    EXPECT_EQ(gBareReleases, 1);
    // Each removed item is released once, in order of removal, through the function given to that
    // call.
    EXPECT_EQ(released, (std::vector<uintptr_t>{1, 3}));
    EXPECT_TRUE(allItems(S).empty());
}

TEST_P(DsContractTest, SortMovesItemsAndKeepsHandles) {
    DS_Structure* S = make({3, 1, 2});
    DS_Methods* m = S->methods;
    // The handle for the first item is taken before the sort.
    void* h = m->head(S, nullptr);
    ASSERT_EQ(N(m->get_data(h, nullptr)), 3u);
    // ordered is cleared first, so the sort must be the step that sets it again.
    S->ordered = 0;
    DS_set_comparator(S, Ds_default_comparator, nullptr);
    EXPECT_EQ(m->sort(S, nullptr), 1);
    EXPECT_EQ(S->ordered, 1);
    EXPECT_EQ(allItems(S), (std::vector<uintptr_t>{1, 2, 3}));
    if (GetParam().kind == DS_KIND_ARRAY) {
        EXPECT_EQ(m->head(S, nullptr), h);
    }
    // The old handle stays valid after the sort and now holds the first item, 1; on the array it
    // is still the head handle.
    EXPECT_EQ(N(m->get_data(h, nullptr)), 1u) << "the first handle now holds the first item";

    // With no comparator the sort is refused with ZE_CANNOT_SORT and returns 0.
    S->comparator = nullptr;
    int status = -1;
    EXPECT_EQ(m->sort(S, &status), 0);
    EXPECT_EQ(status, ZE_CANNOT_SORT);
}

TEST_P(DsContractTest, SetDataReplacesInPlaceWithoutResorting) {
    DS_Structure* S = make({1, 2, 3}, Ds_default_comparator);
    DS_Methods* m = S->methods;
    void* h = m->find(S, nullptr, W(2), nullptr);
    ASSERT_NE(h, nullptr);
    int status = -1;
    // set_data returns the item it replaced. The new 9 stays in the middle although the default
    // comparator would place it last.
    EXPECT_EQ(N(m->set_data(h, W(9), &status)), 2u);
    EXPECT_EQ(status, ZE_NO_ERROR);
    EXPECT_EQ(allItems(S), (std::vector<uintptr_t>{1, 9, 3}));
}

TEST_P(DsContractTest, AddThatCannotAllocateLeavesTheStructureUnchanged) {
    DS_Structure* S = make({1, 2, 3, 4, 5}); // an array is full at five
    // The first pass passes a status location and the second passes none; both must fail cleanly.
    for (int* s : {&Ze_err_ignore, static_cast<int*>(nullptr)}) {
        int status = -1;
        // DS_fail_after(0) makes the next allocation fail, and -1 lifts the limit before anything
        // else allocates.
        DS_fail_after(0);
        EXPECT_EQ(S->methods->add(S, W(6), s ? &status : nullptr), 0);
        DS_fail_after(-1);
        if (s) {
            EXPECT_EQ(status, ZE_MEMORY_FAULT);
        }
        // The five items are untouched after the failed add, and once the limit is lifted the same
        // add succeeds.
        EXPECT_EQ(allItems(S), (std::vector<uintptr_t>{1, 2, 3, 4, 5}));
    }
    EXPECT_EQ(S->methods->add(S, W(6), nullptr), 1);
}

TEST_P(DsContractTest, BulkRemovalSeesHiddenItemsAndKeepsSettings) {
    // FILO stores 3, 0, 2, 0, 1, and the two 0 words are the null items. The filter hides 1 and 3
    // but not 0.
    DS_Structure* S = make({1, 0, 2, 0, 3}, Ds_filo_comparator);
    DS_set_filter(S, evenOnly, nullptr);
    int status = -1;
    // DS_remove_nulls removes both 0 words and keeps the hidden odd items, which leaves 3, 2, 1.
    // The filter and the comparator stay installed.
    EXPECT_EQ(DS_remove_nulls(S, &status), 1);
    EXPECT_EQ(status, ZE_NO_ERROR);
    EXPECT_EQ(allItems(S), (std::vector<uintptr_t>{3, 2, 1}));
    EXPECT_EQ(S->filter, evenOnly);
    EXPECT_EQ(S->comparator, Ds_filo_comparator);

    std::vector<uintptr_t> released;
    // ordered is set first to show that bulk removal clears it.
    S->ordered = 1;
    // Releases go to all three items, the hidden 3 and 1 included, and the filter survives.
    EXPECT_EQ(DS_remove_unfiltered_items(S, nullptr, countRelease, &released, &status), 1);
    EXPECT_EQ(released.size(), 3u);
    EXPECT_TRUE(allItems(S).empty());
    EXPECT_EQ(S->ordered, 0);
    EXPECT_EQ(S->filter, evenOnly);

    EXPECT_EQ(DS_remove_nulls(nullptr, &status), 0);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);
}

TEST_P(DsContractTest, EmptiedStructureTakesItemsAgain) {
    DS_Structure* S = make({1, 2});
    // Emptying with no release function leaves a structure that takes new items.
    EXPECT_EQ(DS_empty_list(S, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(S->methods->add(S, W(7), nullptr), 1);
    EXPECT_EQ(allItems(S), (std::vector<uintptr_t>{7}));
}

// One instance of each test runs per entry of kKinds, and kindName names each instance.
INSTANTIATE_TEST_SUITE_P(AllKinds, DsContractTest, ::testing::ValuesIn(kKinds), kindName);

} // namespace
