// Seeded operation sequences on TdblLinkedList, checked after every step
// against boost::intrusive::list holding mirror nodes (64-bit Linux only).
#if defined(KARVO_HAVE_BOOST)

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include <boost/intrusive/list.hpp>
#include <gtest/gtest.h>

#include "arrays_support.h"
#include "karvo/auto/containers/TdblLinkedList.h"

namespace {

using arrays_test::ContainerTest;

// The element that the list under test links. Its id ties it to the Mirror with the same id in the
// reference list.
struct Item : TdblLinkedListElement {
    explicit Item(int id) : id(id) {}
    int id;
};

struct Mirror : boost::intrusive::list_base_hook<> {
    explicit Mirror(int id) : id(id) {}
    int id;
};

using MirrorList = boost::intrusive::list<Mirror>;

// The model: the mirror list, and the current position as an element or a
// rest on one of the ends.
struct Model {
    // kOn means current points at an element; kHead and kTail mean the position rests before the
    // first or after the last element.
    enum Rest { kOn, kHead, kTail };
    MirrorList list;
    MirrorList::iterator current;
    Rest rest = kHead;
    // mirrors owns the reference nodes. items points at the linked Items, which the test deletes
    // itself only after removing them (case 3).
    std::map<int, std::unique_ptr<Mirror>> mirrors;
    std::map<int, Item*> items;

    // Members are destroyed in reverse order, so mirrors goes before list. Unlinking every node
    // first keeps the list from referring to destroyed Mirrors.
    ~Model() { list.clear(); }
    Item* currentItem() const { return rest == kOn ? items.at(current->id) : nullptr; }
    void setCurrent(MirrorList::iterator it) {
        current = it;
        // Landing on end() means the step went past the last element, which the model records as a
        // rest on the tail.
        rest = it == list.end() ? kTail : kOn;
    }
};

// Walks the model's order and checks that each neighbouring pair of Items is linked both ways. It
// then compares the current element and the beyondEnds flag.
void expectSame(const TdblLinkedList& list, const Model& m, int step) {
    ASSERT_EQ(list.length(), static_cast<int>(m.list.size())) << "step " << step;
    const TdblLinkedListElement* before = nullptr;
    for (const Mirror& mirror : m.list) {
        const Item* item = m.items.at(mirror.id);
        if (before) {
            ASSERT_EQ(before->nextLink(), item) << "step " << step;
            ASSERT_EQ(item->prevLink(), before) << "step " << step;
        }
        before = item;
    }
    ASSERT_EQ(list.getElement(), m.currentItem()) << "step " << step;
    // beyondEnds must be 1 whenever the list is empty or the model rests on either end, and 0
    // while it is on an element.
    ASSERT_EQ(list.beyondEnds(), (m.list.empty() || m.rest != Model::kOn) ? 1 : 0);
}

void runSequence(uint32_t seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    TdblLinkedList list;
    Model m;
    int nextId = 0;
    // A random element of the list, or null (null as well when it is empty).
    auto anyId = [&](bool allowNull) -> int {
        // When null is allowed, about one call in three yields -1, which stands for a null
        // argument.
        if (m.list.empty() || (allowNull && rng() % 3 == 0))
            return -1;
        auto it = m.list.begin();
        std::advance(it, rng() % m.list.size());
        return it->id;
    };
    for (int step = 0; step < 2500; ++step) {
        // The size before this step's operation, used by the cases that must know whether the list
        // was empty.
        const int n = static_cast<int>(m.list.size());
        // Of the nine outcomes, appending and stepping forward get two each; every other operation
        // gets one.
        switch (rng() % 9) {
        case 0:
        case 1: { // append after an anchor or at the end
            const int anchor = anyId(true);
            const int id = nextId++;
            auto* item = new Item(id);
            m.items[id] = item;
            m.mirrors[id] = std::make_unique<Mirror>(id);
            // A null anchor appends at the end, otherwise right after the anchor. Either way the
            // new item becomes current, as the model's setCurrent records.
            ASSERT_EQ(list.append(item, anchor < 0 ? nullptr : m.items[anchor]), item);
            auto where =
                anchor < 0 ? m.list.end() : std::next(m.list.iterator_to(*m.mirrors[anchor]));
            m.setCurrent(m.list.insert(where, *m.mirrors[id]));
            break;
        }
        case 2: { // insert before an anchor or at the start
            const int anchor = anyId(true);
            const int id = nextId++;
            auto* item = new Item(id);
            m.items[id] = item;
            m.mirrors[id] = std::make_unique<Mirror>(id);
            ASSERT_EQ(list.insert(item, anchor < 0 ? nullptr : m.items[anchor]), item);
            auto where = anchor < 0 ? m.list.begin() : m.list.iterator_to(*m.mirrors[anchor]);
            m.setCurrent(m.list.insert(where, *m.mirrors[id]));
            break;
        }
        case 3: { // remove an element or the current one
            int id = anyId(true);
            // A null argument removes the current element. While resting on an end there is none,
            // so the list must return null and change nothing.
            Item* expected = id < 0 ? m.currentItem() : m.items[id];
            TdblLinkedListElement* removed = list.remove(id < 0 ? nullptr : m.items[id]);
            ASSERT_EQ(removed, expected);
            if (!expected)
                break;
            id = static_cast<Item*>(removed)->id;
            auto it = m.list.iterator_to(*m.mirrors[id]);
            // erase returns the position after the removed mirror, so current moves to the next
            // element, or rests on the tail when the last one went.
            m.setCurrent(m.list.erase(it));
            m.mirrors.erase(id);
            m.items.erase(id);
            // After removal the item is no longer the list's to delete, so the test frees it once
            // here.
            delete removed;
            break;
        }
        case 4: // first or last
            if (rng() % 2) {
                // On an empty list first() and last() return null and leave the model's rest as it
                // was.
                ASSERT_EQ(list.first(), n ? m.items[m.list.front().id] : nullptr);
                if (n)
                    m.setCurrent(m.list.begin());
            } else {
                ASSERT_EQ(list.last(), n ? m.items[m.list.back().id] : nullptr);
                if (n)
                    m.setCurrent(std::prev(m.list.end()));
            }
            break;
        case 5:
        case 6: { // next from the current position or an element
            const int id = anyId(true);
            // Without an argument, next from the tail rest yields null and changes nothing; the
            // same holds for any call on an empty list.
            if (n == 0 || (id < 0 && m.rest == Model::kTail)) {
                ASSERT_EQ(list.next(), nullptr);
                break;
            }
            MirrorList::iterator it;
            if (id >= 0)
                it = std::next(m.list.iterator_to(*m.mirrors[id]));
            else
                it = m.rest == Model::kHead ? m.list.begin() : std::next(m.current);
            m.setCurrent(it);
            ASSERT_EQ(list.next(id < 0 ? nullptr : m.items[id]), m.currentItem());
            break;
        }
        case 7: { // prev from the current position or an element
            const int id = anyId(true);
            if (n == 0 || (id < 0 && m.rest == Model::kHead)) {
                ASSERT_EQ(list.prev(), nullptr);
                break;
            }
            MirrorList::iterator from;
            if (id >= 0)
                from = m.list.iterator_to(*m.mirrors[id]);
            else
                from = m.rest == Model::kTail ? m.list.end() : m.current;
            // Stepping back from the first element leaves the position resting on the head.
            // current is not reassigned, and currentItem() returns null because rest is no longer
            // kOn.
            if (from == m.list.begin()) {
                m.rest = Model::kHead;
            } else {
                m.setCurrent(std::prev(from));
            }
            ASSERT_EQ(list.prev(id < 0 ? nullptr : m.items[id]), m.currentItem());
            break;
        }
        case 8: { // index lookups both ways
            // Tries one index below and one above the valid range as well. For n = 3 it draws from
            // -1..3, where -1 and 3 must yield null.
            const int i = static_cast<int>(rng() % (n + 2)) - 1;
            if (i >= 0 && i < n) {
                auto it = std::next(m.list.begin(), i);
                ASSERT_EQ(list.getElement(i), m.items[it->id]);
                m.setCurrent(it);
                // Right after getElement(i) made element i current, elementIndex() must report
                // that same i.
                ASSERT_EQ(list.elementIndex(), i);
            } else {
                // The model is not touched here, so a bad index must also leave the list's current
                // position alone, which expectSame then checks.
                ASSERT_EQ(list.getElement(i), nullptr);
            }
            break;
        }
        }
        expectSame(list, m, step);
    }
}

class ListAgainstBoostTest : public ContainerTest {};

TEST_F(ListAgainstBoostTest, SeededSequences) {
    // Six fixed seeds of 2500 steps each replay exactly. SCOPED_TRACE adds the seed to every
    // failure.
    for (uint32_t seed = 1; seed <= 6; ++seed)
        runSequence(seed);
}

} // namespace

#endif // KARVO_HAVE_BOOST
