// ds_support.h - test support for the generic structures: a fixture that
// gives every test freshly registered kinds, the kinds as a table for
// parameterised tests, and readers that look at a structure's storage
// without moving an array's cursor.
#ifndef KARVO_TESTS_SUPPORT_DS_SUPPORT_H
#define KARVO_TESTS_SUPPORT_DS_SUPPORT_H

#include <cstdint>
#include <string>
#include <vector>

#include "karvo/util/DS/ds_structures.h"
#include "karvo_test.h"

namespace ds_test {

// Item words are small numbers in these tests.
inline void* W(uintptr_t n) {
    return reinterpret_cast<void*>(n);
}
inline uintptr_t N(const void* p) {
    return reinterpret_cast<uintptr_t>(p);
}

// Converts between callback types (a callback installed without its
// optional argument has fewer parameters than the typedef).
template <typename To, typename From>
To fn(From f) {
    return reinterpret_cast<To>(reinterpret_cast<void (*)()>(f));
}

// Registers the four kinds under their numbers; true when all succeeded.
bool registerAllKinds();

// Base fixture: the four kinds registered in the registries the process reset
// emptied; the structures made with make() or keep() destroyed at the end.
class DsTest : public karvo_test::KarvoTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // A structure (makeStructure) destroyed when the test ends.
    DS_Structure* make(int kind, const std::vector<uintptr_t>& words,
                       DS_Comparator cmp = Ds_fifo_comparator);
    // Takes a structure made elsewhere to destroy when the test ends.
    DS_Structure* keep(DS_Structure* S);

  private:
    std::vector<DS_Structure*> fMade;
};

struct KindInfo {
    const char* name;
    int kind;
};
extern const KindInfo kKinds[4];
std::string kindName(const ::testing::TestParamInfo<KindInfo>& info);

// Every item in storage order, hidden ones included. Checks the links of
// the storage on the way (prev links, parent links, array bounds) and
// reports a broken link as a test failure.
std::vector<uintptr_t> allItems(const DS_Structure* S);
// The visible items in traversal order, read without moving a cursor.
std::vector<uintptr_t> visibleItems(const DS_Structure* S);
// A structure of the given kind holding the words, added in order.
DS_Structure* makeStructure(int kind, const std::vector<uintptr_t>& words,
                            DS_Comparator cmp = Ds_fifo_comparator);
// The array cursor (only for the array kind).
int cursorOf(const DS_Structure* S);

} // namespace ds_test

#endif // KARVO_TESTS_SUPPORT_DS_SUPPORT_H
