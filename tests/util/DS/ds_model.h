// ds_model.h - the reference model of the generic structures and the
// fixture that runs operations on a structure and on the model side by side,
// comparing them after every step. The model-based test drives it with a
// seeded generator, the structure fuzzer with the fuzzer's bytes.
#ifndef KARVO_TESTS_DS_MODEL_H
#define KARVO_TESTS_DS_MODEL_H

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "ds_support.h"
#include "karvo/util/DS/ds_structures.h"
#include "karvo/util/aa_debug.h"

namespace ds_model {

using namespace ds_test;

// Choices for the structure's comparator and filter. comparatorOf and filterOf turn them into the
// library's functions, and Model::compare and visible mirror those same rules.
enum Cmp { kNoCmp, kDefault, kFifo, kFilo };
enum Filt { kNoFilter, kEven, kNotThree };

inline int evenFilter(void* item) {
    return N(item) % 2 == 0;
}
inline int notThreeFilter(void* item) {
    // Passes items that are not multiples of 3.
    return N(item) % 3 != 0;
}

// kNoCmp, and any other value, maps to a null comparator.
inline DS_Comparator comparatorOf(Cmp c) {
    switch (c) {
    case kDefault:
        return Ds_default_comparator;
    case kFifo:
        return Ds_fifo_comparator;
    case kFilo:
        return Ds_filo_comparator;
    default:
        return nullptr;
    }
}

inline DS_Filter filterOf(Filt f) {
    return f == kEven ? evenFilter : (f == kNotThree ? notThreeFilter : nullptr);
}

// Walk callbacks: record what they see; fail on multiples of 7.
inline std::vector<uintptr_t>* gSeen = nullptr;
// Multiples of 7 make the recording callbacks return 0. A null item, 0, is excluded so that it
// never counts as a failure.
inline bool failsWalk(uintptr_t w) {
    return w != 0 && w % 7 == 0;
}
// Walk callback for the arg form. It records into the vector passed as arg and returns 0 on a
// failing item.
inline int recordWithArg(void* item, void* arg, int*) {
    static_cast<std::vector<uintptr_t>*>(arg)->push_back(N(item));
    return failsWalk(N(item)) ? 0 : 1;
}
// Walk callback for the no-arg form. It records into gSeen, which opWalk points at its own vector
// before each walk, and is passed through fn<> as a DS_WalkFunction.
inline int recordNoArg(void* item, int*) {
    gSeen->push_back(N(item));
    return failsWalk(N(item)) ? 0 : 1;
}

inline std::vector<uintptr_t>* gReleased = nullptr;
// Release callback with no arg. It records the word held in the slot into gReleased and returns 1.
inline int releaseNoArg(void** slot) {
    gReleased->push_back(N(*slot));
    return 1;
}

// Match function for find that matches by identity only.
inline int equalsKey(void* item, void* key) {
    return item == key;
}
// Copy function for duplicate. It adds the value arg points to, 1000 in opDuplicate, to each item.
inline void* plusThousand(void* item, void* arg) {
    return W(N(item) + *static_cast<uintptr_t*>(arg));
}

// The reference: all items in structure order and the rules of the kinds.
struct Model {
    // One of the DS_KIND_ values, copied from the fixture in SetUp.
    int kind;
    // Every item, hidden ones and zeros included, in the order allItems reports for the structure.
    std::vector<uintptr_t> items;
    // Starts at kFifo, the comparator check expects a structure from DS_create_type to carry.
    // Likewise, ordered starts at 1.
    Cmp cmp = kFifo;
    Filt filt = kNoFilter;
    int ordered = 1;
    // -1 means the fixture holds no handle. For arrays, size() means past the end.
    int pos = -1;     // lists and tree: index of the current handle; array: cursor
    // Tracks the array buffer size under the grow-by-5 and shrink-when-over-5-spare rules.
    int capacity = 0; // array only

    bool isArray() const { return kind == DS_KIND_ARRAY; }
    bool isTree() const { return kind == DS_KIND_BINTREE; }
    bool isList() const { return kind == DS_KIND_SLIST || kind == DS_KIND_DLIST; }
    int size() const { return static_cast<int>(items.size()); }

    bool visible(uintptr_t w) const {
        return filt == kNoFilter || (filt == kEven ? w % 2 == 0 : w % 3 != 0);
    }
    // Mirrors the comparators. Fifo always says the new word is greater, so it is appended. Filo
    // always says less, so it is prepended. No comparator appends like fifo.
    static int compare(Cmp c, uintptr_t a, uintptr_t b) {
        switch (c) {
        case kDefault:
            return a > b ? 1 : (a < b ? -1 : 0);
        case kFifo:
            return 1;
        case kFilo:
            return -1;
        default:
            return 1; // no comparator: append
        }
    }
    // Skips every item the new word compares greater than, so the word lands before the first item
    // it ties with or is less than. Example: v = {2, 5, 5} with kDefault and w = 5 gives index 1,
    // ahead of the older 5s.
    static size_t ruleIndex(const std::vector<uintptr_t>& v, Cmp c, uintptr_t w) {
        size_t at = 0;
        while (at < v.size() && compare(c, w, v[at]) == 1)
            ++at;
        return at;
    }
    // Adds the words one at a time in their given order, the way a fresh structure would place
    // them.
    static std::vector<uintptr_t> buildByRule(const std::vector<uintptr_t>& words, Cmp c) {
        std::vector<uintptr_t> out;
        for (uintptr_t w : words)
            out.insert(out.begin() + static_cast<long>(ruleIndex(out, c, w)), w);
        return out;
    }
    std::vector<int> visibleIndexes() const {
        std::vector<int> out;
        for (int i = 0; i < size(); ++i)
            if (visible(items[static_cast<size_t>(i)]))
                out.push_back(i);
        return out;
    }
    std::vector<uintptr_t> visibleWords() const {
        std::vector<uintptr_t> out;
        for (int i : visibleIndexes())
            out.push_back(items[static_cast<size_t>(i)]);
        return out;
    }
    // Array stepping, as the cursor does it.
    int stepForward(int c) const {
        if (c >= size())
            return size();
        ++c;
        while (c < size() && !visible(items[static_cast<size_t>(c)]))
            ++c;
        return c;
    }
    int stepBack(int c) const {
        // Clamping first lets a past-end cursor step onto the last index. For example, 4 with size
        // 4 gives 3 before skipping hidden items, and running off the front gives -1.
        c = std::min(c, size()) - 1;
        while (c >= 0 && !visible(items[static_cast<size_t>(c)]))
            --c;
        return c < 0 ? -1 : c;
    }
    // The next visible index after i, or -1 if there is none. nextVisible(-1) is the first visible
    // index.
    int nextVisible(int i) const {
        int j = stepForward(i);
        return j < size() ? j : -1;
    }
    int prevVisible(int i) const { return stepBack(i); }
    void arrayInserted() {
        // Grows by 5 only once the count exceeds the buffer. This matches the steps traced in
        // ArrayBufferGrowsAndShrinksInSteps.
        if (size() > capacity)
            capacity += 5;
    }
    void arrayRemoved() {
        // More than 5 spare words shrinks the buffer to exactly the item count.
        if (capacity - size() > 5)
            capacity = size();
    }
};

class DsModelRun : public DsTest {
  public:
    // One step: op (0 to 99) picks the operation, rng the rest of its
    // choices; then the structure is compared with the model.
    void step(unsigned op) {
        // op splits into weighted bands: adds 30, removes 12, moves 10, walks 9, and the rest
        // fewer. Every step ends with check, so a mismatch shows at the operation that caused it.
        if (op < 30)
            opAdd();
        else if (op < 42)
            opRemove();
        else if (op < 47)
            opSetData();
        else if (op < 51)
            opSetFilter();
        else if (op < 55)
            opSetComparator();
        else if (op < 59)
            opSort();
        else if (op < 68)
            opWalk();
        else if (op < 71)
            opEnumerate();
        else if (op < 76)
            opFind();
        else if (op < 80)
            opContains();
        else if (op < 90)
            opMove();
        else if (op < 92)
            opRemoveNulls();
        else if (op < 93)
            opEmpty();
        else if (op < 95)
            opDuplicate();
        else if (op < 97)
            opMerge();
        else
            opSelect();
        check();
    }

  protected:
    void SetUp() override {
        DsTest::SetUp();
        S = DS_create_type(kind, nullptr, __LINE__, __FILE__);
        ASSERT_NE(S, nullptr);
        m.kind = kind;
        if (m.isArray())
            m.pos = 0; // a new array record has every field zero
    }
    void TearDown() override {
        // Destroys S whatever state the run left it in.
        DS_destructor(&S, nullptr, nullptr, nullptr);
        DsTest::TearDown();
    }

    // ---- helpers ----
    int* st() { return (rng() % 8 == 0) ? nullptr : &status; }
    // Zero, a null item, comes up one time in 30; otherwise the word is 1 to 29.
    uintptr_t randomWord() { return (rng() % 30 == 0) ? 0 : 1 + rng() % 29; }
    uintptr_t existingOrRandom() {
        // Three times in four the word is one already held, so removes, finds and contains usually
        // hit an item.
        if (!m.items.empty() && rng() % 4 != 0)
            return m.items[rng() % m.items.size()];
        return randomWord();
    }
    void expectStatus(int* s, int expected) {
        // A null pointer means the call had no status to report, so nothing is checked.
        if (s) {
            EXPECT_EQ(*s, expected)
                << Ze_status_name(expected) << " expected, got " << Ze_status_name(*s);
        }
    }
    DS_Methods* M() { return S->methods; }
    // The handle the model's position stands for (lists and tree).
    void takeHandle(void* h, int index) {
        handle = h;
        m.pos = h ? index : -1;
    }
    // Compares the whole item sequence and the ordered flag, comparator and filter. For arrays it
    // also compares cursor and buffer size. For lists and trees it checks that the held handle
    // still reads the item the model places at pos.
    void check() {
        EXPECT_EQ(allItems(S), m.items);
        EXPECT_EQ(S->ordered, m.ordered);
        EXPECT_EQ(S->comparator, comparatorOf(m.cmp));
        EXPECT_EQ(S->filter, filterOf(m.filt));
        if (m.isArray()) {
            EXPECT_EQ(cursorOf(S), m.pos);
            EXPECT_EQ(static_cast<DS_ArrayRecord*>(S->data)->capacity, m.capacity);
        } else if (handle) {
            ASSERT_GE(m.pos, 0);
            EXPECT_EQ(N(M()->get_data(handle, nullptr)), m.items[static_cast<size_t>(m.pos)]);
        }
    }

    // The tree places by descent, which is the list rule while the items
    // are in comparator order; a sort first restores that order.
    void keepTreeSearchable() {
        if (m.isTree() && m.cmp == kDefault && !std::is_sorted(m.items.begin(), m.items.end()))
            opSort();
    }

    // ---- operations ----
    void opAdd() {
        keepTreeSearchable();
        uintptr_t w = randomWord();
        int* s = st();
        int r = M()->add(S, W(w), s);
        // A filtered item is refused with 0 and ITEM_FILTERED, and the model is left unchanged.
        if (!m.visible(w)) {
            EXPECT_EQ(r, 0);
            expectStatus(s, ZE_ITEM_FILTERED);
            return;
        }
        EXPECT_EQ(r, 1);
        int at = static_cast<int>(Model::ruleIndex(m.items, m.cmp, w));
        m.items.insert(m.items.begin() + at, w);
        // With no comparator the item is still stored, appended by compare's rule, but the status
        // says it could not be sorted.
        expectStatus(s, m.cmp == kNoCmp ? ZE_CANNOT_SORT : ZE_NO_ERROR);
        // Only an add with a status pointer and a comparator keeps the ordered flag.
        if (!s || m.cmp == kNoCmp)
            m.ordered = 0;
        // The array cursor lands on the new item. A held handle's index shifts up when the
        // insertion is at or before it.
        if (m.isArray()) {
            m.pos = at;
            m.arrayInserted();
        } else if (handle && m.pos >= at) {
            ++m.pos;
        }
    }

    void opRemove() {
        uintptr_t w = existingOrRandom();
        int* s = st();
        std::vector<uintptr_t> released;
        gReleased = &released;
        uintptr_t tag = 0;
        bool withArg = rng() % 2 == 0;
        // Half the removals use the arg form of release, which writes the released word into tag.
        // The other half use releaseNoArg and gReleased.
        void* r = withArg ? M()->remove(S, W(w), fn<DS_ReleaseFunction>(+[](void** slot, void* a) {
                                            *static_cast<uintptr_t*>(a) = N(*slot);
                                            return 1;
                                        }),
                                        &tag, s)
                          : M()->remove(S, W(w), fn<DS_ReleaseFunction>(releaseNoArg), nullptr, s);
        // Removal takes the first visible match. Hidden equal items are passed over.
        int found = -1;
        for (int i : m.visibleIndexes())
            if (m.items[static_cast<size_t>(i)] == w) {
                found = i;
                break;
            }
        if (found < 0) {
            EXPECT_EQ(r, nullptr);
            EXPECT_TRUE(released.empty());
            // An empty list reports no error for a miss; any other miss is ITEM_NOT_FOUND. An
            // array miss leaves the cursor past the end.
            expectStatus(s, m.isList() && m.items.empty() ? ZE_NO_ERROR : ZE_ITEM_NOT_FOUND);
            if (m.isArray())
                m.pos = m.size();
            return;
        }
        // The release callback must have seen exactly the removed word. 999 can never equal a word
        // here, so zero or several releases fail this check.
        EXPECT_EQ(withArg ? tag : (released.size() == 1 ? released[0] : 999), w);
        expectStatus(s, ZE_NO_ERROR);
        // The follower is found before the erase, so afterwards its index is one lower. Example:
        // removing index 0 of {1, 2, 3} has follower 1, and the cursor goes to 0, on item 2. With
        // no follower the cursor goes to the new size.
        int follower = m.nextVisible(found);
        m.items.erase(m.items.begin() + found);
        if (m.isArray()) {
            m.arrayRemoved();
            m.pos = (follower < 0 ? m.size() + 1 : follower) - 1;
            EXPECT_EQ(r, follower < 0 ? nullptr : S->data);
            return;
        }
        if (follower < 0) {
            EXPECT_EQ(r, nullptr);
        } else {
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(N(M()->get_data(r, nullptr)), m.items[static_cast<size_t>(follower - 1)]);
        }
        // A handle on the removed node is dropped. A handle after it moves down one.
        if (handle && m.pos == found)
            takeHandle(nullptr, -1);
        else if (handle && m.pos > found)
            --m.pos;
    }

    void opSetData() {
        uintptr_t w = randomWord();
        int* s = st();
        // The array writes at its cursor and returns the old word. Off an item the write is
        // refused.
        if (m.isArray()) {
            void* r = M()->set_data(S->data, W(w), s);
            if (m.pos < 0 || m.pos >= m.size()) {
                EXPECT_EQ(r, nullptr);
                expectStatus(s, ZE_ARGUMENT_ERROR);
                return;
            }
            EXPECT_EQ(N(r), m.items[static_cast<size_t>(m.pos)]);
        } else {
            // Lists and trees need a handle to write through, so without one the step does
            // nothing.
            if (!handle)
                return;
            EXPECT_EQ(N(M()->set_data(handle, W(w), s)), m.items[static_cast<size_t>(m.pos)]);
        }
        expectStatus(s, ZE_NO_ERROR);
        // The new word is stored without a filter check, so a hidden item or a zero can enter this
        // way.
        m.items[static_cast<size_t>(m.pos)] = w;
    }

    void opSetFilter() {
        Filt f = static_cast<Filt>(rng() % 3);
        int* s = st();
        // Setting a filter returns the previous one and always clears the ordered flag.
        EXPECT_EQ(DS_set_filter(S, filterOf(f), s), filterOf(m.filt));
        expectStatus(s, ZE_NO_ERROR);
        m.filt = f;
        m.ordered = 0;
    }

    void opSetComparator() {
        Cmp c = static_cast<Cmp>(rng() % 4);
        int* s = st();
        // Setting a comparator returns the previous one and leaves the ordered flag alone.
        EXPECT_EQ(DS_set_comparator(S, comparatorOf(c), s), comparatorOf(m.cmp));
        expectStatus(s, ZE_NO_ERROR);
        m.cmp = c;
    }

    void opSort() {
        int* s = st();
        int r = M()->sort(S, s);
        // The refusals are checked in this order: an empty list first, then a missing comparator,
        // then an empty array or tree, which returns 0 with no error.
        if (m.isList() && m.items.empty()) {
            EXPECT_EQ(r, 0);
            expectStatus(s, ZE_ARGUMENT_ERROR);
            return;
        }
        if (m.cmp == kNoCmp) {
            EXPECT_EQ(r, 0);
            expectStatus(s, ZE_CANNOT_SORT);
            return;
        }
        if (m.items.empty()) {
            EXPECT_EQ(r, 0);
            expectStatus(s, ZE_NO_ERROR);
            return;
        }
        EXPECT_EQ(r, 1);
        expectStatus(s, ZE_NO_ERROR);
        m.ordered = 1;
        if (m.cmp == kDefault) {
            std::sort(m.items.begin(), m.items.end());
        } else {
            // A constant comparator leaves the order to qsort: only the
            // items themselves are fixed.
            std::vector<uintptr_t> actual = allItems(S);
            std::vector<uintptr_t> a = actual, b = m.items;
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            EXPECT_EQ(a, b);
            m.items = actual;
        }
    }

    void opWalk() {
        // -1 is made likelier, so about a third of the walks are whole walks.
        int count = static_cast<int>(rng() % 6) - 2; // -2 .. 3
        if (rng() % 3 == 0)
            count = -1;
        int dir = static_cast<int>(rng() % 2);
        // One walk in 40 gets a value that is invalid for its kind.
        if (rng() % 40 == 0)
            dir = m.isTree() ? 12 : 2; // an invalid direction or order
        const int treeFlags[] = {0, DS_WALK_INORDER, DS_WALK_MIRROR,
                                 DS_WALK_INORDER | DS_WALK_MIRROR};
        // Trees walk in order, plain or mirrored, using flags 0 or INORDER with or without MIRROR.
        int flags = m.isTree() ? (dir == 12 ? 12 : treeFlags[rng() % 4]) : dir;
        std::vector<uintptr_t> seen;
        gSeen = &seen;
        int* s = st();
        bool withArg = rng() % 2 == 0;
        int r = withArg ? M()->walk(S, recordWithArg, &seen, count, flags, s)
                        : M()->walk(S, fn<DS_WalkFunction>(recordNoArg), nullptr, count, flags, s);

        std::vector<uintptr_t> expected;
        int expectedStatus = ZE_NO_ERROR;
        bool refused = false;
        // Keeps at most count words. A count of 0 or -2 keeps none.
        auto take = [&](std::vector<uintptr_t> v) {
            for (uintptr_t w : v)
                if (count == -1 || static_cast<int>(expected.size()) < count)
                    expected.push_back(w);
        };
        if (m.isArray()) {
            if (dir != 0 && dir != 1) {
                refused = true;
                expectedStatus = ZE_ARGUMENT_ERROR;
            } else if (!m.visibleIndexes().empty()) {
                // A counted array walk starts at the cursor. A whole walk starts at the end it
                // walks from and may visit every visible item. Either one stops at a null word or
                // at the edge.
                int limit = count;
                int i = m.pos;
                if (count == -1) {
                    limit = static_cast<int>(m.visibleIndexes().size());
                    i = dir == 0 ? 0 : m.size() - 1;
                }
                int visited = 0;
                while (i >= 0 && i < m.size() && m.items[static_cast<size_t>(i)] != 0 &&
                       visited < limit) {
                    uintptr_t w = m.items[static_cast<size_t>(i)];
                    if (m.visible(w)) {
                        expected.push_back(w);
                        ++visited;
                    }
                    i += dir == 0 ? 1 : -1;
                }
                // The cursor ends one step past the last position the loop reached, clamped to
                // size(). A backward walk off the front leaves -1. With no visible items the
                // cursor does not move.
                m.pos = std::min(i, m.size());
            }
        } else if (m.items.empty() || (m.isList() && dir != 0 && dir != 1) ||
                   (m.kind == DS_KIND_SLIST && dir == 1 && count != -1)) {
            refused = true;
            expectedStatus = ZE_ARGUMENT_ERROR;
        } else if (m.isTree() && flags == 12) {
            refused = true;
            expectedStatus = ZE_WALK_ERROR;
        } else {
            std::vector<uintptr_t> v = m.visibleWords();
            // A mirror flag or a backward list walk reverses the visible order.
            if ((m.isTree() && (flags & DS_WALK_MIRROR)) || (m.isList() && dir == 1))
                std::reverse(v.begin(), v.end());
            take(v);
        }
        EXPECT_EQ(seen, expected);
        // Every expected item is still visited. A callback returning 0 only changes the result to
        // 0. Lists and arrays then report WALK_TERMINATED, while a tree keeps no error.
        bool anyFailed = std::any_of(expected.begin(), expected.end(), failsWalk);
        if (refused) {
            EXPECT_EQ(r, 0);
        } else {
            EXPECT_EQ(r, anyFailed ? 0 : 1);
            if (anyFailed && !m.isTree())
                expectedStatus = ZE_WALK_TERMINATED;
        }
        expectStatus(s, expectedStatus);
    }

    void opEnumerate() {
        int* s = st();
        // The count covers visible items only. For an array, enumerate also puts the cursor past
        // the end.
        EXPECT_EQ(M()->enumerate(S, s), static_cast<int>(m.visibleIndexes().size()));
        expectStatus(s, ZE_NO_ERROR);
        if (m.isArray())
            m.pos = m.size();
    }

    void opFind() {
        uintptr_t w = existingOrRandom();
        int* s = st();
        // Half the finds with a nonzero key pass equalsKey as the match function; the others pass
        // null.
        bool withMatch = w != 0 && rng() % 2 == 0;
        void* r = M()->find(S, withMatch ? equalsKey : nullptr, W(w), s);
        // A zero key is refused as an argument error.
        if (w == 0) {
            EXPECT_EQ(r, nullptr);
            expectStatus(s, ZE_ARGUMENT_ERROR);
            return;
        }
        expectStatus(s, ZE_NO_ERROR);
        int found = -1;
        for (int i : m.visibleIndexes())
            if (m.items[static_cast<size_t>(i)] == w) {
                found = i;
                break;
            }
        if (m.isArray()) {
            // An array find returns its record and moves the cursor to the match, or past the end
            // on a miss. Lists and trees return a node, which becomes the held handle.
            EXPECT_EQ(r, found < 0 ? nullptr : S->data);
            m.pos = found < 0 ? m.size() : found;
        } else {
            EXPECT_EQ(r == nullptr, found < 0);
            takeHandle(r, found);
        }
    }

    void opContains() {
        uintptr_t w = existingOrRandom();
        int* s = st();
        int r = M()->contains_item(S, W(w), s);
        int found = -1;
        for (int i : m.visibleIndexes())
            if (m.items[static_cast<size_t>(i)] == w) {
                found = i;
                break;
            }
        EXPECT_EQ(r, found >= 0 ? 1 : 0);
        // A miss on an empty list reports no error; any other miss is ITEM_NOT_FOUND. An array
        // moves its cursor the same way as find.
        expectStatus(s, found >= 0 || (m.isList() && m.items.empty()) ? ZE_NO_ERROR
                                                                      : ZE_ITEM_NOT_FOUND);
        if (m.isArray())
            m.pos = found >= 0 ? found : m.size();
    }

    void opMove() {
        int* s = st();
        int which = static_cast<int>(rng() % 4);
        // Lists and trees without a handle turn next into head and prev into tail.
        if (which >= 2 && !m.isArray() && !handle)
            which -= 2; // next and prev need a node
        void* r = nullptr;
        int target = -1;
        int expected = ZE_NO_ERROR;
        switch (which) {
        case 0: // head
            r = M()->head(S, s);
            if (m.items.empty())
                expected = m.kind == DS_KIND_SLIST
                               ? ZE_NO_ERROR
                               : (m.kind == DS_KIND_DLIST ? ZE_ARGUMENT_ERROR
                                                          : ZE_UNEXPECTED_NULL_STRUCTURE);
            else
                target = m.nextVisible(-1);
            // With items but none visible, an array head puts the cursor past the end.
            if (m.isArray() && !m.items.empty())
                m.pos = target < 0 ? m.size() : target;
            break;
        case 1: // tail
            r = M()->tail(S, s);
            if (m.items.empty())
                expected = ZE_UNEXPECTED_NULL_STRUCTURE;
            else
                target = m.prevVisible(m.size());
            if (m.isArray() && !m.items.empty())
                m.pos = target;
            break;
        case 2: // next
            // Arrays step through their record, whose cursor holds the position.
            r = M()->next(S, m.isArray() ? S->data : handle, s);
            if (m.isArray()) {
                m.pos = m.stepForward(m.pos);
                target = m.pos < m.size() ? m.pos : -1;
            } else {
                target = m.nextVisible(m.pos);
            }
            break;
        default: // prev
            r = M()->prev(S, m.isArray() ? S->data : handle, s);
            if (m.isArray()) {
                // A cursor already at -1 stays there on prev.
                if (m.pos >= 0)
                    m.pos = m.stepBack(m.pos);
                target = m.pos;
            } else {
                target = m.prevVisible(m.pos);
            }
            break;
        }
        expectStatus(s, expected);
        if (m.isArray()) {
            EXPECT_EQ(r, target < 0 ? nullptr : S->data);
        } else {
            EXPECT_EQ(r == nullptr, target < 0);
            takeHandle(r, target);
        }
    }

    void opRemoveNulls() {
        int* s = st();
        // Returns 1 even when nothing is removed. The ordered flag is always cleared.
        EXPECT_EQ(DS_remove_nulls(S, s), 1);
        expectStatus(s, ZE_NO_ERROR);
        bool hadItems = !m.items.empty();
        // Erasing from the back keeps the indexes of entries not yet visited valid.
        for (int i = m.size() - 1; i >= 0; --i) {
            if (m.items[static_cast<size_t>(i)] != 0)
                continue;
            m.items.erase(m.items.begin() + i);
            if (m.isArray())
                m.arrayRemoved();
            if (handle && m.pos == i)
                takeHandle(nullptr, -1);
            else if (handle && m.pos > i)
                --m.pos;
        }
        // After removing nulls, an array with items leaves its cursor past the end.
        if (m.isArray() && hadItems)
            m.pos = m.size();
        m.ordered = 0;
    }

    void opEmpty() {
        std::vector<uintptr_t> released;
        gReleased = &released;
        EXPECT_EQ(DS_empty_list(S, fn<DS_ReleaseFunction>(releaseNoArg), nullptr, nullptr), 1);
        std::vector<uintptr_t> expected = m.items;
        // Items are released front to back for lists and back to front for arrays. The model
        // leaves the tree's release order open, so that case compares sorted copies.
        if (m.isArray())
            std::reverse(expected.begin(), expected.end());
        if (m.kind == DS_KIND_BINTREE) {
            std::sort(released.begin(), released.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(released, expected);
        m.items.clear();
        takeHandle(nullptr, -1);
        // The array comes back with a fresh record: cursor 0 and buffer 0.
        if (m.isArray()) {
            m.pos = 0;
            m.capacity = 0;
        }
    }

    // A second structure of the same kind and comparator, no filter.
    DS_Structure* makeOther() {
        std::vector<uintptr_t> words;
        for (int n = static_cast<int>(rng() % 8); n > 0; --n)
            words.push_back(randomWord());
        // Built with the default comparator, so the words are in ascending order, then switched to
        // the model's comparator with a random ordered flag. No filter is set, so T can hold words
        // S's filter would refuse.
        DS_Structure* T = makeStructure(m.kind, words, Ds_default_comparator);
        T->comparator = comparatorOf(m.cmp);
        T->ordered = static_cast<int>(rng() % 2);
        return T;
    }

    void opDuplicate() {
        int* s = st();
        uintptr_t plus = 1000;
        bool withCopy = rng() % 2 == 0;
        DS_Structure* D =
            DS_duplicate(S, withCopy ? plusThousand : nullptr, withCopy ? &plus : nullptr, s);
        std::vector<uintptr_t> v = m.visibleWords();
        if (withCopy)
            for (uintptr_t& w : v)
                w += 1000;
        // Only visible items are copied. Arrays keep their order, while lists and trees place the
        // copies by the comparator's rule.
        std::vector<uintptr_t> expected = m.isArray() ? v : Model::buildByRule(v, m.cmp);
        if (expected.empty()) {
            EXPECT_EQ(D, nullptr);
            // An empty copy gives null. Only an empty list or tree source makes that an argument
            // error.
            expectStatus(s, m.items.empty() && !m.isArray() ? ZE_ARGUMENT_ERROR : ZE_NO_ERROR);
            return;
        }
        ASSERT_NE(D, nullptr);
        // Without a comparator, a list or tree copy reports that it could not sort.
        expectStatus(s, m.cmp == kNoCmp && !m.isArray() ? ZE_CANNOT_SORT : ZE_NO_ERROR);
        EXPECT_EQ(allItems(D), expected);
        EXPECT_EQ(D->filter, S->filter);
        EXPECT_EQ(D->comparator, S->comparator);
        EXPECT_EQ(D->ordered, S->ordered);
        DS_destructor(&D, nullptr, nullptr, nullptr);
    }

    void opMerge() {
        DS_Structure* T = rng() % 5 == 0 ? nullptr : makeOther();
        int* s = st();
        DS_Structure* R = DS_merge(S, T, s);
        if (m.isArray() && !m.items.empty())
            m.pos = m.size(); // the merge traversed S with its cursor
        std::vector<uintptr_t> order = m.visibleWords();
        bool refused = false;
        if (T)
            for (uintptr_t w : allItems(T)) {
                // One of T's items that S's filter would refuse makes the whole merge fail with
                // ITEM_FILTERED.
                refused = refused || !m.visible(w);
                order.push_back(w);
            }
        if (refused) {
            EXPECT_EQ(R, nullptr);
            expectStatus(s, ZE_ITEM_FILTERED);
        } else {
            ASSERT_NE(R, nullptr);
            expectStatus(s, ZE_NO_ERROR);
            // The result is S's visible items followed by T's, placed by the comparator's rule.
            EXPECT_EQ(allItems(R), Model::buildByRule(order, m.cmp));
            // The result is ordered only with a comparator, and only if a status pointer was
            // passed or nothing was added.
            EXPECT_EQ(R->ordered, m.cmp != kNoCmp && (s || order.empty()) ? 1 : 0);
            EXPECT_EQ(R->filter, S->filter);
            DS_destructor(&R, nullptr, nullptr, nullptr);
        }
        // T is destroyed through its address whether or not it was created.
        DS_destructor(&T, nullptr, nullptr, nullptr);
    }

    void opSelect() {
        DS_Structure* T = makeOther();
        bool intersect = rng() % 2 == 0;
        int* s = st();
        DS_Structure* R = intersect ? DS_intersect(S, T, s) : DS_difference(S, T, s);
        std::vector<uintptr_t> inT = allItems(T);
        std::vector<uintptr_t> kept;
        // Tracks whether the last visible item of S was kept. Only then does a missing comparator
        // show as CANNOT_SORT.
        bool lastKept = false;
        for (uintptr_t w : m.visibleWords()) {
            bool contained = std::find(inT.begin(), inT.end(), w) != inT.end();
            // Intersect keeps the visible words of S that T holds; difference keeps the ones T
            // lacks.
            lastKept = contained == intersect;
            if (lastKept)
                kept.push_back(w);
        }
        // An empty S is refused as an argument error. An empty selection gives null with no error.
        if (m.items.empty()) {
            EXPECT_EQ(R, nullptr);
            expectStatus(s, ZE_ARGUMENT_ERROR);
        } else if (kept.empty()) {
            EXPECT_EQ(R, nullptr);
            expectStatus(s, ZE_NO_ERROR);
        } else {
            ASSERT_NE(R, nullptr);
            int expected = m.cmp == kNoCmp && lastKept ? ZE_CANNOT_SORT : ZE_NO_ERROR;
            expectStatus(s, expected);
            EXPECT_EQ(allItems(R), Model::buildByRule(kept, m.cmp));
            // The result is ordered only with a status pointer and no sorting failure, and only
            // when both S and T were ordered.
            EXPECT_EQ(R->ordered,
                      s && expected != ZE_CANNOT_SORT && S->ordered && T->ordered ? 1 : 0);
            DS_destructor(&R, nullptr, nullptr, nullptr);
        }
        DS_destructor(&T, nullptr, nullptr, nullptr);
    }

    DS_Structure* S = nullptr;
    Model m{};
    // The node last returned by find, head, tail, next or prev. check reads through it and
    // removals drop it.
    void* handle = nullptr;
    // The status slot that st() hands out when it does not pass null.
    int status = 0;
    // The kind under test, set before SetUp.
    int kind = DS_KIND_SLIST;
    // The source of every choice an operation makes.
    std::function<unsigned long()> rng;
};

} // namespace ds_model

#endif // KARVO_TESTS_DS_MODEL_H
