// Duplicate, merge, difference and intersection, through the DS_ functions
// and the kinds' own merge entries.
#include <vector>

#include <gtest/gtest.h>

#include "ds_support.h"
#include "karvo/util/DS/ds_structures.h"
#include "karvo/util/aa_debug.h"

using namespace ds_test;

namespace {

// Filter used across these tests: it returns 1 for an odd word, so of {1, 2, 3} the items 1 and 3
// stay visible and 2 is hidden.
int oddOnly(void* item) {
    return N(item) % 2 == 1;
}

// Gives make a default comparator, so most tests pass only a kind and its words; the merge checks
// pass another comparator to build incompatible operands.
class DsSetOpsTest : public DsTest {
  protected:
    DS_Structure* make(int kind, const std::vector<uintptr_t>& words,
                       DS_Comparator cmp = Ds_default_comparator) {
        return DsTest::make(kind, words, cmp);
    }
};

// Duplicating copies only what the filter lets through, plus the filter, the methods and the
// ordered flag. The source keeps all three words.
TEST_F(DsSetOpsTest, DuplicateCopiesTheVisibleItemsAndTheSettings) {
    int status = -1;
    // An empty source is refused with the same status as a null one.
    EXPECT_EQ(DS_duplicate(make(DS_KIND_SLIST, {}), nullptr, nullptr, &status), nullptr);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);
    EXPECT_EQ(DS_duplicate(nullptr, nullptr, nullptr, &status), nullptr);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);

    for (const KindInfo& k : kKinds) {
        DS_Structure* S = make(k.kind, {1, 2, 3});
        DS_set_filter(S, oddOnly, nullptr);
        // The ordered flag is set by hand so the copy can be checked for carrying it over.
        S->ordered = 1;
        DS_Structure* D = keep(DS_duplicate(S, nullptr, nullptr, &status));
        ASSERT_NE(D, nullptr) << k.name;
        EXPECT_EQ(status, ZE_NO_ERROR);
        EXPECT_EQ(allItems(D), (std::vector<uintptr_t>{1, 3})) << k.name;
        EXPECT_EQ(D->filter, oddOnly);
        EXPECT_EQ(D->methods, S->methods);
        EXPECT_EQ(D->ordered, 1);
        EXPECT_EQ(allItems(S), (std::vector<uintptr_t>{1, 2, 3})) << "the source is untouched";
    }
}

// Each row is a pair that DS_merge refuses with null. Different kinds, or the same kind with
// different comparators (default against fifo), give ZE_INCOMPATIBILITY. Two nulls, or a structure
// of DS_KIND_NONE, give ZE_ARGUMENT_ERROR.
TEST_F(DsSetOpsTest, MergeChecksItsArguments) {
    DS_Structure* D = make(DS_KIND_DLIST, {1});
    DS_Structure* L = make(DS_KIND_SLIST, {2});
    DS_Structure* F = make(DS_KIND_SLIST, {3}, Ds_fifo_comparator);
    DS_Structure* bare = keep(DS_create_type(DS_KIND_NONE, nullptr, __LINE__, __FILE__));
    const struct {
        DS_Structure* a;
        DS_Structure* b;
        int status;
    } cases[] = {{D, L, ZE_INCOMPATIBILITY},
                 {L, F, ZE_INCOMPATIBILITY},
                 {nullptr, nullptr, ZE_ARGUMENT_ERROR},
                 {bare, L, ZE_ARGUMENT_ERROR}};
    for (const auto& c : cases) {
        int status = -1;
        EXPECT_EQ(DS_merge(c.a, c.b, &status), nullptr);
        EXPECT_EQ(status, c.status);
    }
}

// {5, 1, 9} merged with {4, 8} comes out as 1, 4, 5, 8, 9 under the default comparator, whatever
// the kind. The result is marked ordered without either input being marked, and it takes the first
// operand's methods.
TEST_F(DsSetOpsTest, MergeOfEveryKindHoldsBothInComparatorOrder) {
    for (const KindInfo& k : kKinds) {
        DS_Structure* A = make(k.kind, {5, 1, 9});
        DS_Structure* B = make(k.kind, {4, 8});
        int status = -1;
        DS_Structure* M = keep(DS_merge(A, B, &status));
        ASSERT_NE(M, nullptr) << k.name;
        EXPECT_EQ(status, ZE_NO_ERROR);
        EXPECT_EQ(allItems(M), (std::vector<uintptr_t>{1, 4, 5, 8, 9})) << k.name;
        EXPECT_EQ(M->ordered, 1);
        EXPECT_EQ(M->methods, A->methods);

        // A null first operand is accepted, unlike the all-null row in MergeChecksItsArguments:
        // the result holds B alone.
        DS_Structure* Only = keep(DS_merge(nullptr, B, &status));
        ASSERT_NE(Only, nullptr);
        EXPECT_EQ(allItems(Only), (std::vector<uintptr_t>{4, 8})) << k.name;
    }
}

// The result inherits A's filter. B's 5 passes, but 6 is even and is refused, so the whole merge
// fails with ZE_ITEM_FILTERED instead of dropping the item.
TEST_F(DsSetOpsTest, MergeRefusingAnItemSaysWhy) {
    DS_Structure* A = make(DS_KIND_ARRAY, {1, 3});
    DS_Structure* B = make(DS_KIND_ARRAY, {5, 6});
    DS_set_filter(A, oddOnly, nullptr);
    int status = -1;
    EXPECT_EQ(DS_merge(A, B, &status), nullptr);
    EXPECT_EQ(status, ZE_ITEM_FILTERED) << "6 is hidden by the copied filter";

    DS_set_filter(A, nullptr, nullptr);
    // With allocation limited to 0, 1 or 2 successes, the merge fails at each point, and every
    // failure reports ZE_MEMORY_FAULT.
    for (long ok : {0L, 1L, 2L}) {
        DS_fail_after(ok);
        EXPECT_EQ(DS_merge(A, B, &status), nullptr) << ok;
        EXPECT_EQ(status, ZE_MEMORY_FAULT) << ok;
    }
    // Lifts the allocation limit again so the rest of the run allocates normally.
    DS_fail_after(-1);
}

// {1, 2, 3} minus {2} is {1, 3}, and their intersection is {2}. The result is marked ordered only
// when a status location was given.
TEST_F(DsSetOpsTest, DifferenceAndIntersection) {
    for (const KindInfo& k : kKinds) {
        DS_Structure* A = make(k.kind, {1, 2, 3});
        DS_Structure* B = make(k.kind, {2});
        DS_Structure* C = make(k.kind, {4});
        // Every operand is marked ordered, which the ordered result of the difference needs.
        A->ordered = B->ordered = C->ordered = 1;
        int status = -1;
        DS_Structure* D = keep(DS_difference(A, B, &status));
        ASSERT_NE(D, nullptr) << k.name;
        EXPECT_EQ(status, ZE_NO_ERROR);
        EXPECT_EQ(allItems(D), (std::vector<uintptr_t>{1, 3})) << k.name;
        EXPECT_EQ(D->ordered, 1);
        DS_Structure* I = keep(DS_intersect(A, B, &status));
        ASSERT_NE(I, nullptr);
        EXPECT_EQ(allItems(I), (std::vector<uintptr_t>{2})) << k.name;

        // An empty intersection, {1, 2, 3} with {4}, returns null with ZE_NO_ERROR. A caller must
        // read the status to tell an empty result from a failure.
        EXPECT_EQ(DS_intersect(A, C, &status), nullptr) << "an empty result is null";
        EXPECT_EQ(status, ZE_NO_ERROR);
        DS_Structure* N0 = keep(DS_difference(A, B, nullptr));
        ASSERT_NE(N0, nullptr);
        EXPECT_EQ(N0->ordered, 0) << "without a status location nobody saw the order";
    }
    int status = -1;
    DS_Structure* L = make(DS_KIND_SLIST, {1});
    // A single list against a double list is incompatible even with equal contents.
    EXPECT_EQ(DS_difference(L, make(DS_KIND_DLIST, {1}), &status), nullptr);
    EXPECT_EQ(status, ZE_INCOMPATIBILITY);
    EXPECT_EQ(DS_intersect(L, nullptr, &status), nullptr);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);
}

// Seven items make the allocation limit of 1 or 2 strike partway through the copy. Both duplicate
// and difference must then return null with ZE_MEMORY_FAULT.
TEST_F(DsSetOpsTest, PartialResultsAreFreedWhenMemoryRunsOut) {
    for (const KindInfo& k : kKinds) {
        DS_Structure* A = make(k.kind, {1, 2, 3, 4, 5, 6, 7});
        DS_Structure* B = make(k.kind, {2});
        for (long ok : {1L, 2L}) {
            int status = -1;
            DS_fail_after(ok);
            EXPECT_EQ(DS_duplicate(A, nullptr, nullptr, &status), nullptr) << k.name << ok;
            EXPECT_EQ(status, ZE_MEMORY_FAULT);
            DS_fail_after(ok);
            EXPECT_EQ(DS_difference(A, B, &status), nullptr) << k.name << ok;
            EXPECT_EQ(status, ZE_MEMORY_FAULT);
            DS_fail_after(-1);
        }
    }
}

// Calls each kind's own merge entry directly instead of DS_merge, with a comparator under which 10
// and 11 tie.
TEST_F(DsSetOpsTest, KindMergeEntriesTakeTheSecondOnATie) {
    // The comparator receives the address of each item slot, hence the dereference. It compares
    // tens: 10/10 = 11/10 = 1 tie, 20 gives 2 and 30 gives 3.
    auto byTens = +[](const void* a, const void* b) {
        uintptr_t x = N(*static_cast<void* const*>(a)) / 10;
        uintptr_t y = N(*static_cast<void* const*>(b)) / 10;
        return x > y ? 1 : (x < y ? -1 : 0);
    };
    int status = -1;
    for (const KindInfo& k : kKinds) {
        DS_Structure* A = make(k.kind, {10, 30}, byTens);
        DS_Structure* B = make(k.kind, {11, 20}, byTens);
        DS_Structure* R = keep(DS_create_type(k.kind, nullptr, __LINE__, __FILE__));
        DS_Methods* m = A->methods;
        // A freshly created structure may already own data. That data is destroyed first so the
        // merge result does not replace it unreleased.
        if (R->data)
            m->destructor(R, nullptr, nullptr, nullptr);
        // The entry returns raw kind data, not a structure, so it is installed into R for allItems
        // to read.
        R->data = m->merge(A, B, &status);
        ASSERT_NE(R->data, nullptr) << k.name;
        // The two-way choice: 11 before 10 on the tie. The list and tree
        // kinds then insert by the rule (newest first among equals); the
        // array keeps the order of the choice.
        std::vector<uintptr_t> expected = k.kind == DS_KIND_ARRAY
                                              ? std::vector<uintptr_t>{11, 10, 20, 30}
                                              : std::vector<uintptr_t>{10, 11, 20, 30};
        EXPECT_EQ(allItems(R), expected) << k.name;
        if (k.kind == DS_KIND_ARRAY) {
            // The merged array holds exactly the 2 + 2 items, with no spare capacity.
            EXPECT_EQ(static_cast<DS_ArrayRecord*>(R->data)->capacity, 4);
        }
    }
    // Two empty trees merge to null with ZE_NO_ERROR, while the single-list entry refuses an empty
    // first list with ZE_ARGUMENT_ERROR.
    DS_Structure* E1 = make(DS_KIND_BINTREE, {});
    DS_Structure* E2 = make(DS_KIND_BINTREE, {});
    EXPECT_EQ(Ds_bintree_merge(E1, E2, &status), nullptr);
    EXPECT_EQ(status, ZE_NO_ERROR) << "empty trees are accepted";
    EXPECT_EQ(Ds_slist_merge(make(DS_KIND_SLIST, {}), make(DS_KIND_SLIST, {1}), &status), nullptr);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);
}

} // namespace
