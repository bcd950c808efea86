// The structure core: kind registration, the registration service, the
// filter and comparator registries, creating and destroying, comparators
// and the dump.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "ds_support.h"
#include "karvo/util/DS/ds_structures.h"
#include "karvo/util/DS/ze_register.h"
#include "karvo/util/aa_debug.h"

using namespace ds_test;

namespace {

// Starts with no kind registered at all, as the process reset leaves it.
class DsRegistrationTest : public karvo_test::KarvoTest {};

// A filter that keeps every item, used wherever a registered filter function is needed.
int visibleAlways(void*) {
    return 1;
}

// Creating a structure of an unregistered kind still returns a structure, with no method table and
// ZE_ARGUMENT_ERROR. Emptying and destroying it still succeed.
TEST_F(DsRegistrationTest, StructureOfAnUnregisteredKindIsBareUntilTheKindIsRegistered) {
    int status = -1;
    DS_Structure* S = DS_create_type(DS_KIND_SLIST, &status, __LINE__, __FILE__);
    ASSERT_NE(S, nullptr);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);
    EXPECT_EQ(S->methods, nullptr);
    EXPECT_EQ(DS_empty_list(S, nullptr, nullptr, &status), 1);
    EXPECT_EQ(DS_destructor(&S, nullptr, nullptr, &status), 1);

    ASSERT_TRUE(registerAllKinds());
    // After registration a new list comes ordered, with the FIFO comparator and no filter.
    S = DS_create_type(DS_KIND_SLIST, &status, __LINE__, __FILE__);
    EXPECT_EQ(status, ZE_NO_ERROR);
    EXPECT_EQ(S->methods, Ds_slist_get_methods());
    EXPECT_EQ(S->ordered, 1);
    EXPECT_EQ(S->comparator, Ds_fifo_comparator);
    EXPECT_EQ(S->filter, nullptr);
    // The destructor nulls the caller's handle. Destroying a null handle again succeeds, but a
    // null location for the handle is refused.
    DS_destructor(&S, nullptr, nullptr, nullptr);
    EXPECT_EQ(S, nullptr);
    EXPECT_EQ(DS_destructor(&S, nullptr, nullptr, &status), 1) << "a null handle is done";
    EXPECT_EQ(DS_destructor(nullptr, nullptr, nullptr, &status), 0);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);
}

TEST_F(DsRegistrationTest, ObjectTableTakesTheKindRegisteredFirst) {
    int status = -1;
    // The first kind registered supplies the method table of the object table, so here the object
    // table uses the array's methods.
    EXPECT_EQ(Ds_register_structure(DS_KIND_ARRAY, Ds_array_get_methods(), &status), 1);
    ASSERT_NE(Ds_get_object_table(), nullptr);
    EXPECT_EQ(Ds_get_object_table()->methods, Ds_array_get_methods());
    // A second registration of the same kind is refused with ZE_INVALID_FUNCTION.
    EXPECT_EQ(Ds_register_structure(DS_KIND_ARRAY, Ds_array_get_methods(), &status), 0);
    EXPECT_EQ(status, ZE_INVALID_FUNCTION);
    EXPECT_EQ(Ds_register_structure(DS_KIND_BINTREE, Ds_bintree_get_methods(), &status), 1);
    EXPECT_EQ(Ds_register_structure(DS_KIND_SLIST, Ds_slist_get_methods(), &status), 1);
    EXPECT_EQ(Ds_register_structure(DS_KIND_DLIST, Ds_dlist_get_methods(), &status), 1);
    for (const KindInfo& k : kKinds) {
        DS_Structure* S = DS_create_type(k.kind, &status, __LINE__, __FILE__);
        ASSERT_NE(S, nullptr);
        EXPECT_EQ(S->methods->get_type(), k.kind) << k.name;
        DS_destructor(&S, nullptr, nullptr, nullptr);
    }
    // These are the ids each kind reports from get_type.
    EXPECT_EQ(Ds_array_get_type(), 4);
    EXPECT_EQ(Ds_bintree_get_type(), 3);
    EXPECT_EQ(Ds_slist_get_type(), 2);
    EXPECT_EQ(Ds_dlist_get_type(), 1);
}

TEST_F(DsRegistrationTest, MethodTableMustBeCompleteExceptIntersectAndAllocate) {
    // Registered tables must outlive the registries (the fixture's reset).
    static DS_Methods table;
    table = *Ds_slist_get_methods();
    // intersect may be left null and the table is still accepted.
    table.intersect = nullptr;
    int status = -1;
    EXPECT_EQ(Ds_register_structure(7, &table, &status), 1);
    static DS_Methods broken;
    broken = *Ds_slist_get_methods();
    // A table without get_type is refused as ZE_INVALID_DATA. A null table is an argument error,
    // and a negative kind id is ZE_INVALID_FUNCTION.
    broken.get_type = nullptr;
    EXPECT_EQ(Ds_register_structure(8, &broken, &status), 0);
    EXPECT_EQ(status, ZE_INVALID_DATA);
    EXPECT_EQ(Ds_register_structure(9, nullptr, &status), 0);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);
    EXPECT_EQ(Ds_register_structure(-1, Ds_dlist_get_methods(), &status), 0);
    EXPECT_EQ(status, ZE_INVALID_FUNCTION);

    // A kind without intersect cannot intersect; nothing is made.
    DS_Structure* A = DS_create_type(7, nullptr, __LINE__, __FILE__);
    // DS_intersect returns null with ZE_INVALID_FUNCTION when the kind has no intersect.
    EXPECT_EQ(DS_intersect(A, A, &status), nullptr);
    EXPECT_EQ(status, ZE_INVALID_FUNCTION);
    DS_destructor(&A, nullptr, nullptr, nullptr);
}

TEST_F(DsRegistrationTest, RegistryWithoutItsKindIsNotKept) {
    int status = -1;
    // Kind 2 is not registered: the filter registry could hold nothing.
    EXPECT_EQ(DS_register_filter(1, visibleAlways, &status), 0);
    EXPECT_EQ(status, ZE_INVALID_FUNCTION);
    // The refusal is the same without a status location.
    EXPECT_EQ(DS_register_filter(1, visibleAlways, nullptr), 0);
    // With no registry kept, the index lookup answers -1 and ZE_ARGUMENT_ERROR rather than "not
    // found".
    EXPECT_EQ(DS_get_filter_index(visibleAlways, &status), -1);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR) << "no registry was kept";

    ASSERT_TRUE(registerAllKinds());
    // Once the kinds exist the same registration succeeds, and both lookups see it.
    EXPECT_EQ(DS_register_filter(1, visibleAlways, &status), 1);
    EXPECT_EQ(status, ZE_NO_ERROR);
    EXPECT_EQ(DS_get_filter_function(1, &status), visibleAlways);
    EXPECT_EQ(DS_get_filter_index(visibleAlways, &status), 1);
}

// The tests below create structures and call their methods without registering any kind first.
class DsCoreTest : public DsTest {};

TEST_F(DsCoreTest, ComparatorRegistryLookupsAndRefusals) {
    int status = -1;
    // Comparator id 7 is registered. An unknown id gives null with ZE_ITEM_NOT_FOUND, an
    // unregistered function gives index -1, and reusing id 7 is refused.
    EXPECT_EQ(DS_register_comparator(7, Ds_default_comparator, &status), 1);
    EXPECT_EQ(DS_get_comparator_function(8, &status), nullptr);
    EXPECT_EQ(status, ZE_ITEM_NOT_FOUND);
    EXPECT_EQ(DS_get_comparator_function(7, &status), Ds_default_comparator);
    EXPECT_EQ(DS_get_comparator_index(Ds_default_comparator, &status), 7);
    EXPECT_EQ(DS_get_comparator_index(Ds_filo_comparator, &status), -1);
    EXPECT_EQ(DS_register_comparator(7, Ds_filo_comparator, &status), 0);
    EXPECT_EQ(status, ZE_INVALID_FUNCTION);

    DS_Structure* S = DS_create_type(DS_KIND_SLIST, nullptr, __LINE__, __FILE__);
    S->ordered = 1;
    // Once a comparator registry exists, an unregistered comparator is refused: the old comparator
    // is returned and kept, and the status is ZE_ITEM_NOT_FOUND.
    EXPECT_EQ(DS_set_comparator(S, Ds_filo_comparator, &status), Ds_fifo_comparator);
    EXPECT_EQ(status, ZE_ITEM_NOT_FOUND);
    EXPECT_EQ(S->comparator, Ds_fifo_comparator);
    EXPECT_EQ(DS_set_comparator(S, Ds_default_comparator, &status), Ds_fifo_comparator);
    EXPECT_EQ(S->comparator, Ds_default_comparator);
    // A null comparator is accepted and returns the previous one.
    EXPECT_EQ(DS_set_comparator(S, nullptr, &status), Ds_default_comparator);
    EXPECT_EQ(status, ZE_NO_ERROR);
    EXPECT_EQ(S->ordered, 1) << "the comparator does not touch ordered";
    EXPECT_EQ(DS_set_comparator(nullptr, nullptr, &status), nullptr);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);
    DS_destructor(&S, nullptr, nullptr, nullptr);
}

TEST_F(DsCoreTest, SetFilterClearsOrderedEvenWhenRefused) {
    int status = -1;
    DS_Structure* S = DS_create_type(DS_KIND_DLIST, nullptr, __LINE__, __FILE__);
    // With no filter registry any filter is installed, and a lookup by id answers
    // ZE_ARGUMENT_ERROR.
    EXPECT_EQ(DS_set_filter(S, visibleAlways, &status), nullptr) << "no registry: any filter";
    EXPECT_EQ(S->filter, visibleAlways);
    EXPECT_EQ(DS_get_filter_function(3, &status), nullptr);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);

    EXPECT_EQ(DS_register_filter(3, visibleAlways, &status), 1);
    S->ordered = 1;
    // Unary plus turns the captureless lambda into a plain function pointer, as a filter needs.
    auto other = +[](void*) { return 0; };
    // After filter 3 is registered, the unregistered filter is refused and the old one is kept,
    // yet ordered is cleared anyway.
    EXPECT_EQ(DS_set_filter(S, other, &status), visibleAlways);
    EXPECT_EQ(status, ZE_ITEM_NOT_FOUND);
    EXPECT_EQ(S->filter, visibleAlways);
    EXPECT_EQ(S->ordered, 0);
    EXPECT_EQ(DS_get_filter_function(4, &status), nullptr);
    EXPECT_EQ(status, ZE_NO_ERROR) << "an unknown filter id is not an error";
    DS_destructor(&S, nullptr, nullptr, nullptr);
}

TEST_F(DsCoreTest, UnregisteredFilterSurvivesBulkRemoval) {
    // Keeps odd items visible, so the 0 word is visible and 1 and 3 are too.
    auto keepOdd = +[](void* item) { return static_cast<int>(N(item) % 2); };
    DS_Structure* S = makeStructure(DS_KIND_SLIST, {1, 0, 3});
    S->filter = keepOdd; // installed directly, and no filter registered
    EXPECT_EQ(DS_register_filter(1, visibleAlways, nullptr), 1);
    // The filter installed directly stays in place after bulk removal, even though a filter
    // registry exists and does not hold it.
    EXPECT_EQ(DS_remove_nulls(S, nullptr), 1);
    EXPECT_EQ(S->filter, keepOdd);
    EXPECT_EQ(allItems(S), (std::vector<uintptr_t>{1, 3}));
    DS_destructor(&S, nullptr, nullptr, nullptr);
}

TEST_F(DsCoreTest, RegistrationServiceById) {
    DS_Structure* registry = nullptr;
    int status = -1;
    int a = 0, b = 0;
    // A null registry location is an argument error, and a negative id is ZE_INVALID_FUNCTION.
    EXPECT_EQ(ZE_register_item(1, &a, nullptr, &status), 0);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);
    EXPECT_EQ(ZE_register_item(-1, &a, &registry, &status), 0);
    EXPECT_EQ(status, ZE_INVALID_FUNCTION);
    // The first registration creates the registry as a singly linked list and stores it through
    // the location.
    EXPECT_EQ(ZE_register_item(1, &a, &registry, &status), 1);
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->methods, Ds_slist_get_methods());
    // The same item may be registered under more than one id, but an id already used is refused.
    EXPECT_EQ(ZE_register_item(2, &a, &registry, &status), 1);
    EXPECT_EQ(ZE_register_item(3, &b, &registry, &status), 1);
    EXPECT_EQ(ZE_register_item(3, &a, &registry, &status), 0);
    EXPECT_EQ(status, ZE_INVALID_FUNCTION);

    EXPECT_EQ(ZE_get_id_registration(3, registry, &status), &b);
    // An unknown id returns null with no error; an unknown item, such as &status here, returns -1.
    EXPECT_EQ(ZE_get_id_registration(9, registry, &status), nullptr);
    EXPECT_EQ(status, ZE_NO_ERROR);
    EXPECT_EQ(ZE_get_items_registration_id(&a, registry, &status), 1);
    EXPECT_EQ(ZE_get_items_registration_id(&status, registry, &status), -1);
    EXPECT_EQ(ZE_get_id_registration(1, nullptr, &status), nullptr);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);
    EXPECT_EQ(ZE_get_items_registration_id(&a, nullptr, &status), -1);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);

    // Deregistering by item removes the first record only.
    EXPECT_EQ(ZE_deregister_item(&a, registry, &status), 1);
    EXPECT_EQ(ZE_get_id_registration(1, registry, &status), nullptr);
    EXPECT_EQ(ZE_get_id_registration(2, registry, &status), &a);
    EXPECT_EQ(ZE_deregister_item(&status, registry, &status), 0);
    EXPECT_EQ(ZE_deregister_item(nullptr, registry, &status), 0);
    EXPECT_EQ(status, ZE_ARGUMENT_ERROR);
    EXPECT_EQ(visibleItems(registry).size(), 2u);

    // Clearing empties the registry but keeps it usable, and clearing a null registry still
    // succeeds.
    EXPECT_EQ(ZE_clear_registrations(registry, &status), 1);
    EXPECT_TRUE(allItems(registry).empty());
    EXPECT_EQ(ZE_register_item(1, &b, &registry, &status), 1) << "a cleared registry is usable";
    EXPECT_EQ(ZE_clear_registrations(nullptr, &status), 1);
    ZE_clear_registrations(registry, nullptr);
    DS_destructor(&registry, nullptr, nullptr, nullptr);
}

TEST_F(DsCoreTest, RegistrationThatCannotAllocateReportsFailure) {
    DS_Structure* registry = nullptr;
    int a = 0;
    ASSERT_EQ(ZE_register_item(1, &a, &registry, nullptr), 1);
    // A limit of 0 fails the first allocation, the record; a limit of 1 lets the record through
    // and fails the list node. Both paths must report failure, with and without a status location.
    for (long ok : {0L, 1L}) { // the record, then the list node
        int status = -1;
        DS_fail_after(ok);
        EXPECT_EQ(ZE_register_item(2, &a, &registry, &status), 0);
        EXPECT_EQ(status, ZE_MEMORY_FAULT);
        DS_fail_after(ok);
        EXPECT_EQ(ZE_register_item(2, &a, &registry, nullptr), 0) << "failure without a status";
        DS_fail_after(-1);
    }
    // Only the first record remains, so each failed registration left nothing behind.
    EXPECT_EQ(allItems(registry).size(), 1u);
    ZE_clear_registrations(registry, nullptr);
    DS_destructor(&registry, nullptr, nullptr, nullptr);
}

TEST_F(DsCoreTest, ArrayObjectTableStaysUsableAfterClearing) {
    // With the registries reset, the array becomes the object table's kind.
    DS_reset_registries();
    ASSERT_EQ(Ds_register_structure(DS_KIND_ARRAY, Ds_array_get_methods(), nullptr), 1);
    // After the object table's registrations are cleared, registering the array again succeeds,
    // unlike the duplicate refusal in an uncleared table.
    EXPECT_EQ(ZE_clear_registrations(Ds_get_object_table(), nullptr), 1);
    int status = -1;
    EXPECT_EQ(Ds_register_structure(DS_KIND_ARRAY, Ds_array_get_methods(), &status), 1);
    EXPECT_EQ(status, ZE_NO_ERROR);
}

TEST_F(DsCoreTest, BuiltInComparatorsAndCallbacks) {
    void* small = W(1);
    // Only the top bit of a word is set, so a signed comparison would see a negative value. The
    // default comparator must rank it above 1.
    void* big = W(static_cast<uintptr_t>(1) << (sizeof(void*) * 8 - 1)); // top bit of the word
    EXPECT_EQ(Ds_default_comparator(&big, &small), 1) << "words compare at full width";
    EXPECT_EQ(Ds_default_comparator(&small, &big), -1);
    EXPECT_EQ(Ds_default_comparator(&small, &small), 0);
    // A null slot pointer compares equal. With null arguments FIFO answers 1 and FILO answers -1.
    EXPECT_EQ(Ds_default_comparator(nullptr, &small), 0);
    EXPECT_EQ(Ds_fifo_comparator(nullptr, nullptr), 1);
    EXPECT_EQ(Ds_filo_comparator(nullptr, nullptr), -1);

    const struct {
        const char* a;
        const char* b;
        int expected;
    } strings[] = {{"apple", "pear", -1}, {"pear", "apple", 1}, {"x", "x", 0},
                   {"zzz", "a", 1},       {nullptr, "a", -1},   {nullptr, nullptr, 0}};
    for (const auto& c : strings)
        EXPECT_EQ(Ds_string_comparator(&c.a, &c.b), c.expected)
            << (c.a ? c.a : "null") << " vs " << (c.b ? c.b : "null");
    // A null slot pointer, rather than a null string, gives 0.
    EXPECT_EQ(Ds_string_comparator(nullptr, &strings[0].a), 0);

    char name[] = "file";
    char other[] = "file";
    // Ds_string_find answers 1 only for equal strings; a prefix or a null string gives 0.
    EXPECT_EQ(Ds_string_find(name, other), 1);
    EXPECT_EQ(Ds_string_find(name, const_cast<char*>("fil")), 0);
    EXPECT_EQ(Ds_string_find(nullptr, name), 0);

    int counter = 0;
    // Ds_enumerate adds one to the counter when it is given one, and returns 1 either way.
    EXPECT_EQ(Ds_enumerate(nullptr, &counter), 1);
    EXPECT_EQ(Ds_enumerate(nullptr, nullptr), 1);
    EXPECT_EQ(counter, 1);

    // Strings ordered by the string comparator through the insertion rule.
    DS_Structure* S = DS_create_type(DS_KIND_DLIST, nullptr, __LINE__, __FILE__);
    // Each add places the word by string order, so the walk from the head reads alphabetically.
    S->comparator = Ds_string_comparator;
    const char* words[] = {"pear", "apple", "zebra", "fig"};
    for (const char* w : words)
        S->methods->add(S, const_cast<char*>(w), nullptr);
    std::string order;
    for (void* n = S->methods->head(S, nullptr); n; n = S->methods->next(S, n, nullptr))
        order += static_cast<const char*>(S->methods->get_data(n, nullptr)) + std::string(" ");
    EXPECT_EQ(order, "apple fig pear zebra ");
    DS_destructor(&S, nullptr, nullptr, nullptr);
}

TEST_F(DsCoreTest, MemoryFreeReleasesAndClearsTheSlot) {
    void* block = std::malloc(8);
    // DS_memory_free frees the block and nulls the slot, so freeing the same slot again, or a null
    // slot pointer, is harmless and returns 1.
    EXPECT_EQ(DS_memory_free(&block), 1);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(DS_memory_free(&block), 1);
    EXPECT_EQ(DS_memory_free(nullptr), 1);

    DS_Structure* S = DS_create_type(DS_KIND_BINTREE, nullptr, __LINE__, __FILE__);
    for (int i = 0; i < 3; ++i)
        S->methods->add(S, std::malloc(4), nullptr);
    // The destructor hands each item's slot to DS_memory_free, which frees the three mallocs.
    EXPECT_EQ(DS_destructor(&S, ds_test::fn<DS_ReleaseFunction>(DS_memory_free), nullptr, nullptr),
              1);
}

// PRIxPTR prints the full pointer width in hex without the 0x, which the expected dump text adds
// itself.
std::string hex(const void* p) {
    char text[64];
    std::snprintf(text, sizeof text, "%" PRIxPTR, reinterpret_cast<uintptr_t>(p));
    return text;
}

// Prints 0x2a as <42>.
void printItem(void* item, void*) {
    rptDebug("<%u>", static_cast<unsigned>(N(item)));
}

TEST_F(DsCoreTest, DumpShowsHeaderMembersAndFullWidthAddresses) {
    DS_Structure* S = DS_create_type(DS_KIND_SLIST, nullptr, __LINE__, __FILE__);
    S->ordered = 0;
    int status = -1;
    EXPECT_EQ(DS_print(S, nullptr, nullptr, &status), 1);
    // The header shows the structure address, the filter (0x0 when there is none), the
    // comparator's address and the ordered flag, then opens the member list.
    const std::string header = "Structure 0x" + hex(S) + "\n>>>Filter = 0x0\nComparator = 0x" +
                               hex(ds_test::fn<void*>(Ds_fifo_comparator)) +
                               "\nOrdered = FALSE\nFiltered Member list =\n>>>";
    EXPECT_EQ(reports.debug(), header + "<<<<<<");

    S->methods->add(S, W(0x2a), nullptr);
    reports.clear();
    DS_print_structure(S, nullptr, nullptr, &status);
    // With a single item, the structure's data is that item's node, the address the dump prints.
    void* node = S->data;
    // Without a print function, each item is shown as its hex word under its node address; this
    // single-item dump takes 11 debug calls.
    EXPECT_EQ(reports.debug(), header + "Item 0x" + hex(node) + ":\n0x2a\n<<<<<<");
    EXPECT_EQ(reports.calls(RPT_CHANNEL_DEBUG), 11);

    reports.clear();
    DS_print(S, printItem, nullptr, &status);
    // A print function's output replaces the hex word and is wrapped in its own >>> and <<<
    // markers.
    EXPECT_EQ(reports.debug(), header + "Item 0x" + hex(node) + ":\n>>><42><<<<<<<<<");

    reports.clear();
    EXPECT_EQ(DS_print(nullptr, nullptr, nullptr, &status), 1);
    // A null structure prints one line and still returns 1.
    EXPECT_EQ(reports.debug(), "Null structure\n");
    DS_destructor(&S, nullptr, nullptr, nullptr);
}

} // namespace
