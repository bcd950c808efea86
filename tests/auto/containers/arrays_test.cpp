// Growable arrays: the growth rule, the edge cases of the raw and object
// arrays, aliasing, failures, copies, and element lifetimes.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <set>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "arrays_support.h"
#include "karvo/auto/containers/T3dDblPointArray.h"
#include "karvo/auto/containers/TcharPtrArray.h"
#include "karvo/auto/containers/TdoubleArray.h"

namespace {

using arrays_test::ContainerTest;

std::vector<double> contents(const TdoubleArray& a) {
    std::vector<double> out;
    for (unsigned i = 0; i < a.length(); ++i)
        out.push_back(a[i]);
    return out;
}

std::vector<double> xs(const T3dDblPointArray& a) {
    std::vector<double> out;
    for (unsigned i = 0; i < a.length(); ++i)
        out.push_back(a[i].x);
    return out;
}

// Appends each value and expects the 0 that every successful call returns; with the default
// increment of 32, ten values occupy 32 places.
TdoubleArray filled(std::vector<double> values, unsigned increment = 32) {
    TdoubleArray a(increment);
    for (double v : values)
        EXPECT_EQ(a.addLast(v), 0);
    return a;
}

// A Tarray that is full: length == physical size, so the next append grows.
TdoubleArray full(unsigned n) {
    // With increment n the first append allocates exactly n places, so after n appends the array
    // is full and the next growing call must move the storage.
    TdoubleArray a(n);
    for (unsigned i = 0; i < n; ++i)
        a.addLast(i + 1.0);
    EXPECT_EQ(a.length(), a.physicalSize());
    return a;
}

class TdoubleArrayTest : public ContainerTest {};

TEST_F(TdoubleArrayTest, GrowthFollowsTheIncrements) {
    TdoubleArray a;
    EXPECT_EQ(a.length(), 0u);
    EXPECT_EQ(a.physicalSize(), 0u);
    EXPECT_EQ(a.sizeIncrement(), 32u);
    EXPECT_TRUE(a.isEmpty());
    // Worked through: the first append allocates one increment of 32 without raising it; at length
    // 33 the storage grows by 32 to 64 and the increment becomes int(32 * 1.25) + 1 = 41; at 65 it
    // grows by 41 to 105 and the increment becomes int(41 * 1.25) + 1 = 52.
    const struct {
        unsigned length, physical, increment;
    } steps[] = {{1, 32, 32}, {32, 32, 32}, {33, 64, 41}, {64, 64, 41}, {65, 105, 52}};
    for (const auto& s : steps) {
        while (a.length() < s.length)
            a.addLast(a.length());
        EXPECT_EQ(a.physicalSize(), s.physical) << "at length " << s.length;
        EXPECT_EQ(a.sizeIncrement(), s.increment) << "at length " << s.length;
    }

    // A long run against the rule worked out independently, and jumps of
    // many elements at once round the shortfall up to whole increments.
    TdoubleArray b(7);
    // The model rounds the shortfall up to whole increments and raises the increment only when
    // storage existed before: with increment 7, n = 1 gives 7 places and keeps 7; n = 8 gives 14
    // places and int(8.75) + 1 = 9.
    uint64_t physical = 0, increment = 7;
    // Each multiple of 97 is followed by a jump of 1000, so one call can need several increments
    // at once.
    for (unsigned n = 1; n <= 200000; n += (n % 97 == 0 ? 1000 : 1)) {
        ASSERT_EQ(b.changeLogicalSizeTo(n), 0);
        if (n > physical) {
            const uint64_t shortfall = n - physical;
            const bool had = physical > 0;
            physical += (shortfall + increment - 1) / increment * increment;
            if (had)
                increment = static_cast<uint64_t>(increment * 1.25) + 1;
        }
        ASSERT_EQ(b.physicalSize(), physical) << "n = " << n;
        ASSERT_EQ(b.sizeIncrement(), increment) << "n = " << n;
    }
}

TEST_F(TdoubleArrayTest, EdgeCases) {
    TdoubleArray a = filled({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Shrinking the length keeps all 32 places until pack trims the storage to the length.
    EXPECT_EQ(a.changeLogicalSizeTo(5), 0);
    EXPECT_EQ(a.length(), 5u);
    EXPECT_EQ(a.physicalSize(), 32u);
    EXPECT_EQ(a.pack(), 0);
    EXPECT_EQ(a.physicalSize(), 5u);
    EXPECT_EQ(contents(a), (std::vector<double>{0, 1, 2, 3, 4}));
    // buffer(k) leaves room for length + k: 5 + 10 = 15 here, and 5 + 20 = 25 in the object test
    // below.
    EXPECT_EQ(a.buffer(10), 0);
    EXPECT_EQ(a.physicalSize(), 15u);
    EXPECT_EQ(a.length(), 5u);
    EXPECT_EQ(a.reset(), 0);
    EXPECT_EQ(a.physicalSize(), 15u) << "reset keeps the storage";
    EXPECT_EQ(a.changePhysicalSizeTo(0), 0);
    EXPECT_EQ(a.physicalSize(), 0u);

    TdoubleArray b = filled({1, 2, 3});
    // An index past the end appends; index 1 inserts before the element there.
    EXPECT_EQ(b.insert(9, 100), 0);
    EXPECT_EQ(contents(b), (std::vector<double>{1, 2, 3, 9}));
    EXPECT_EQ(b.insert(8, 1), 0);
    EXPECT_EQ(contents(b), (std::vector<double>{1, 8, 2, 3, 9}));
    EXPECT_EQ(b.last(), 9);

    // A start at or past the length removes nothing, a count is clipped at the end, a count of 0
    // does nothing, and a start equal to the length with a count of 0xFFFFFFFF stays a no-op;
    // removal never gives storage back, so 32 places remain.
    const struct {
        unsigned index, count;
        std::vector<double> left;
    } removals[] = {
        {1, 10, {1}},         {7, 1, {1, 2, 3, 4}},
        {1, 0, {1, 2, 3, 4}}, {3, 0, {1, 2, 3, 4}},
        {3, 1, {1, 2, 3}},    {0, 2, {3, 4}},
        {1, 2, {1, 4}},       {4, 0xFFFFFFFFu, {1, 2, 3, 4}},
    };
    for (const auto& r : removals) {
        TdoubleArray c = filled({1, 2, 3, 4});
        EXPECT_EQ(c.removeAt(r.index, r.count), 0);
        EXPECT_EQ(contents(c), r.left) << "removeAt(" << r.index << ", " << r.count << ")";
        EXPECT_EQ(c.physicalSize(), 32u);
    }
    TdoubleArray d = filled({1, 2, 3, 4});
    EXPECT_EQ(d.removeLast(3), 0);
    EXPECT_EQ(contents(d), (std::vector<double>{1}));
    EXPECT_EQ(d.removeLast(5), 0);
    EXPECT_TRUE(d.isEmpty());

    TdoubleArray ten = filled({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    const TdoubleArray two = filled({5, 6});
    EXPECT_EQ(ten.copy(two), 0);
    EXPECT_EQ(contents(ten), (std::vector<double>{5, 6}));
    const TdoubleArray none;
    EXPECT_EQ(ten.catenate(none), 0);
    EXPECT_EQ(contents(ten), (std::vector<double>{5, 6}));
    // catenate(two, 1, 1) appends 6, the element at index 1, and catenate(two, 1) appends 5, so
    // the two calls give 5, 6, 6, 5.
    EXPECT_EQ(ten.catenate(two, 1, 1), 0);
    EXPECT_EQ(ten.catenate(two, 1), 0);
    EXPECT_EQ(contents(ten), (std::vector<double>{5, 6, 6, 5}));
    EXPECT_EQ(ten.copy(two, 1, 1), 0);
    EXPECT_EQ(contents(ten), (std::vector<double>{6}));
    EXPECT_EQ(ten.copy(none), 0);
    EXPECT_TRUE(ten.isEmpty());

    double out[2] = {0, 0};
    // copyTo filled both slots of out with 5 and 6, so the buffer must hold at least the array's
    // length.
    two.copyTo(reinterpret_cast<void**>(out));
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(out[1], 6);
    TdoubleArray set;
    EXPECT_EQ(set.createAndSet(2.5, 4, 3), 0);
    EXPECT_EQ(contents(set), (std::vector<double>{2.5, 2.5, 2.5, 2.5}));
    EXPECT_EQ(set.sizeIncrement(), 3u);
    // create sizes the storage to the length, not to a whole increment: 2 places, though the
    // increment is 5.
    EXPECT_EQ(set.create(2, 5), 0) << "create on existing storage replaces it";
    EXPECT_EQ(set.length(), 2u);
    EXPECT_EQ(set.physicalSize(), 2u);
}

// find and remove compare the bits of doubles: 0.0 misses -0.0 although == holds, a NaN finds
// itself although == fails, and a NaN with another payload misses; a miss returns 150 and sets
// index to the length, 3.
TEST_F(TdoubleArrayTest, FindIsBitwise) {
    const double nan1 = std::numeric_limits<double>::quiet_NaN();
    double nan2;
    uint64_t bits;
    std::memcpy(&bits, &nan1, sizeof bits);
    // Flipping the lowest mantissa bit keeps the exponent all ones and the quiet bit set, so nan2
    // stays a NaN with other bits.
    bits ^= 1; // another payload
    std::memcpy(&nan2, &bits, sizeof bits);
    TdoubleArray a = filled({1.0, -0.0, nan1});
    unsigned index = 99;
    EXPECT_EQ(a.find(0.0, index), 150);
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(a.find(-0.0, index), 0);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(a.find(nan1, index), 0);
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(a.find(nan2, index), 150);
    EXPECT_EQ(a.remove(0.0), 150);
    EXPECT_EQ(a.remove(-0.0), 0);
    EXPECT_EQ(a.length(), 2u);
    EXPECT_TRUE(std::isnan(a[1]));

    char text[] = "abc";
    char same[] = "abc";
    TcharPtrArray p;
    p.addLast(reinterpret_cast<signed char*>(text));
    // The same text at two addresses: the pointer array compares pointer values.
    EXPECT_EQ(p.find(reinterpret_cast<signed char*>(same), index), 150) << "pointers, not texts";
    EXPECT_EQ(p.find(reinterpret_cast<signed char*>(text), index), 0);
    EXPECT_EQ(sizeof(signed char*), p.elementSize());
}

// Each source lies inside an array that is full, so the call must move the storage while its
// argument still refers into the old block.
TEST_F(TdoubleArrayTest, SourcesInsideTheArray) {
    {
        TdoubleArray a = full(4);
        EXPECT_EQ(a.addLast(a[0]), 0);
        EXPECT_EQ(contents(a), (std::vector<double>{1, 2, 3, 4, 1}));
    }
    {
        TdoubleArray a = full(4);
        EXPECT_EQ(a.insert(a.last(), 0), 0);
        EXPECT_EQ(contents(a), (std::vector<double>{4, 1, 2, 3, 4}));
    }
    {
        TdoubleArray a = full(4);
        EXPECT_EQ(a.catenate(a), 0);
        EXPECT_EQ(contents(a), (std::vector<double>{1, 2, 3, 4, 1, 2, 3, 4}));
    }
    {
        TdoubleArray a = full(4);
        // A range of three elements starting at a[1], read from the storage the append replaces.
        EXPECT_EQ(a.addLast(&a[1], 3), 0);
        EXPECT_EQ(contents(a), (std::vector<double>{1, 2, 3, 4, 2, 3, 4}));
    }
    {
        TdoubleArray a = full(4);
        // A subrange of itself, start 1 and count 2, becomes the whole content; copying itself
        // whole then changes nothing.
        EXPECT_EQ(a.copy(a, 1, 2), 0);
        EXPECT_EQ(contents(a), (std::vector<double>{2, 3}));
        EXPECT_EQ(a.copy(a), 0);
        EXPECT_EQ(contents(a), (std::vector<double>{2, 3}));
    }
    {
        TdoubleArray a = full(4);
        EXPECT_EQ(a.createAndSet(a[2], 3, 1), 0);
        EXPECT_EQ(contents(a), (std::vector<double>{3, 3, 3}));
    }
    {
        TdoubleArray a = full(4);
        a = a;
        EXPECT_EQ(contents(a), (std::vector<double>{1, 2, 3, 4}));
    }
}

// After DS_fail_after(0) each case is expected to return 2 and to leave contents, physical size,
// increment and storage address as they were; DS_fail_after(-1) lifts the failure before the array
// is used again.
TEST_F(TdoubleArrayTest, FailuresLeaveTheArrayUnchanged) {
    struct Case {
        const char* name;
        long (*op)(TdoubleArray&);
    };
    // Static so that the captureless lambdas, which must convert to plain function pointers, can
    // still reach the values.
    static double values[3] = {7, 8, 9};
    // The 'below 0' and both 'past 32 bits' cases also return 2, the same code as an allocation
    // failure.
    const Case cases[] = {
        {"append", [](TdoubleArray& a) { return a.addLast(5.0); }},
        {"insert", [](TdoubleArray& a) { return a.insert(5.0, 0); }},
        {"append many", [](TdoubleArray& a) { return a.addLast(values, 3); }},
        {"append own", [](TdoubleArray& a) { return a.addLast(&a[0], 2); }},
        {"catenate own", [](TdoubleArray& a) { return a.catenate(a); }},
        {"grow", [](TdoubleArray& a) { return a.changeLogicalSizeTo(100); }},
        {"grow by", [](TdoubleArray& a) { return a.changeLogicalSizeBy(100); }},
        {"below 0", [](TdoubleArray& a) { return a.changeLogicalSizeBy(-5); }},
        {"past 32 bits", [](TdoubleArray& a) { return a.changeLogicalSizeBy(LONG_MAX); }},
        {"count past 32 bits", [](TdoubleArray& a) { return a.addLast(values, 0xFFFFFFFFu); }},
        {"physical", [](TdoubleArray& a) { return a.changePhysicalSizeTo(50); }},
        {"buffer", [](TdoubleArray& a) { return a.buffer(50); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        TdoubleArray a = full(4);
        const unsigned physical = a.physicalSize();
        const unsigned increment = a.sizeIncrement();
        const double* data = &a[0];
        DS_fail_after(0);
        EXPECT_EQ(k.op(a), 2);
        DS_fail_after(-1);
        EXPECT_EQ(contents(a), (std::vector<double>{1, 2, 3, 4}));
        EXPECT_EQ(a.physicalSize(), physical);
        EXPECT_EQ(a.sizeIncrement(), increment);
        EXPECT_EQ(&a[0], data);
        EXPECT_EQ(a.addLast(5.0), 0) << "usable afterwards";
    }

    // An array without storage fails the same way and stays at length 0 with no places.
    TdoubleArray empty;
    DS_fail_after(0);
    EXPECT_EQ(empty.addLast(1.0), 2);
    EXPECT_EQ(empty.changePhysicalSizeTo(8), 2);
    EXPECT_EQ(empty.create(4, 8), 2);
    DS_fail_after(-1);
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_EQ(empty.physicalSize(), 0u);
}

// Copy construction and assignment report an allocation failure by throwing std::bad_alloc; target
// is cut to one place so that taking four elements needs new storage, and it still holds {9}
// afterwards.
TEST_F(TdoubleArrayTest, FailedCopiesThrow) {
    KARVO_SKIP_WHERE_EXCEPTIONS_STOP_AT_THE_DLL();
    TdoubleArray a = full(4);
    TdoubleArray target = filled({9});
    target.changePhysicalSizeTo(1);
    DS_fail_after(0);
    EXPECT_THROW(TdoubleArray copy(a), std::bad_alloc);
    EXPECT_THROW(target = a, std::bad_alloc);
    DS_fail_after(-1);
    EXPECT_EQ(contents(target), (std::vector<double>{9}));
}

// An increment of 0, whether from the constructor, setSizeIncrement or create, is stored as 1, so
// growth still adds places.
TEST_F(TdoubleArrayTest, IncrementZeroIsOne) {
    TdoubleArray a(0);
    EXPECT_EQ(a.sizeIncrement(), 1u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a.addLast(i), 0);
    EXPECT_EQ(a.length(), 5u);
    a.setSizeIncrement(0);
    EXPECT_EQ(a.sizeIncrement(), 1u);
    EXPECT_EQ(a.create(3, 0), 0);
    EXPECT_EQ(a.sizeIncrement(), 1u);
    T3dDblPointArray p(0);
    EXPECT_EQ(p.sizeIncrement(), 1u);
    p.addLast(T3dDblPoint(1, 2, 3));
    p.addLast(T3dDblPoint(1, 2, 3));
    EXPECT_EQ(p.length(), 2u);
}

// Copies hold their own elements: writing to b leaves a as it was, and b takes a's increment of 5.
TEST_F(TdoubleArrayTest, CopiesOwnTheirElements) {
    TdoubleArray a = filled({1, 2, 3}, 5);
    TdoubleArray b(a);
    b[0] = 10;
    EXPECT_EQ(contents(a), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(contents(b), (std::vector<double>{10, 2, 3}));
    EXPECT_EQ(b.sizeIncrement(), 5u);
    TdoubleArray c = filled({7, 7, 7, 7, 7});
    c = a;
    EXPECT_EQ(contents(c), (std::vector<double>{1, 2, 3}));
    const TdoubleArray empty;
    c = empty;
    EXPECT_TRUE(c.isEmpty());

    T3dDblPointArray p;
    p.addLast(T3dDblPoint(1, 0, 0));
    T3dDblPointArray q(p);
    q[0].x = 2;
    EXPECT_EQ(p[0].x, 1);
    p = q;
    EXPECT_EQ(p[0].x, 2);
}

// ---- Object arrays ---------------------------------------------------------------

// An element that records its lifetime: every place is constructed once
// before it is destroyed once.
struct Counted {
    // Addresses of places holding a constructed, not yet destroyed element.
    static std::set<const Counted*> live;
    static long constructed;
    // Set when an element is constructed at a live address or destroyed at one that is not live.
    static bool twice;
    double value = 0;
    Counted() { enter(); }
    Counted(const Counted& o) : value(o.value) { enter(); }
    // Assignment is allowed only between live elements, so assigning into raw storage fails the
    // test.
    Counted& operator=(const Counted& o) {
        EXPECT_TRUE(live.count(this) && live.count(&o)) << "assignment of a dead element";
        value = o.value;
        return *this;
    }
    ~Counted() {
        if (!live.erase(this))
            twice = true;
    }
    void enter() {
        ++constructed;
        if (!live.insert(this).second)
            twice = true;
    }
};
std::set<const Counted*> Counted::live;
long Counted::constructed = 0;
bool Counted::twice = false;

// add and insertAt pass insertElement's result to element as the index of the new place; add
// inserts at the length, so it appends.
class CountedArray : public karvo::detail::TtypedObjArray<Counted> {
  public:
    explicit CountedArray(unsigned increment = 4) : TtypedObjArray<Counted>(increment) {}
    ~CountedArray() override = default;
    void add(double v) { element(insertElement(length(), 1)).value = v; }
    void insertAt(double v, unsigned index) { element(insertElement(index, 1)).value = v; }
    std::vector<double> values() const {
        std::vector<double> out;
        for (unsigned i = 0; i < length(); ++i)
            out.push_back(element(i).value);
        return out;
    }
};

class TobjArrayTest : public ContainerTest {
  protected:
    void SetUp() override {
        ContainerTest::SetUp();
        Counted::live.clear();
        Counted::twice = false;
    }
    void TearDown() override {
        EXPECT_TRUE(Counted::live.empty()) << Counted::live.size() << " elements never destroyed";
        EXPECT_FALSE(Counted::twice) << "an element constructed or destroyed twice";
        ContainerTest::TearDown();
    }
    // The live count equals the length, so places between the length and the physical size hold no
    // constructed elements.
    void expectLive(const CountedArray& a) {
        EXPECT_EQ(Counted::live.size(), a.length());
        EXPECT_LE(a.length(), a.physicalSize());
    }
};

TEST_F(TobjArrayTest, EachElementLivesOnce) {
    {
        CountedArray a;
        for (int i = 0; i < 40; ++i)
            a.add(i);
        expectLive(a);
        a.insertAt(-1, 0);
        a.insertAt(-2, 100);
        EXPECT_EQ(a.values().front(), -1);
        EXPECT_EQ(a.values().back(), -2);
        a.changeLogicalSizeTo(10);
        expectLive(a);
        a.pack();
        EXPECT_EQ(a.physicalSize(), 10u);
        expectLive(a);
        // The ten values are -1, 0, 1 ... 8; indices 2 to 4 hold 1, 2 and 3.
        a.removeAt(2, 3);
        EXPECT_EQ(a.values(), (std::vector<double>{-1, 0, 4, 5, 6, 7, 8}));
        // Count 100 from index 5 clips to 7 and 8; index 9 is past the end, and count 0 does
        // nothing.
        a.removeAt(5, 100);
        a.removeAt(9, 1);
        a.removeAt(0, 0);
        EXPECT_EQ(a.values(), (std::vector<double>{-1, 0, 4, 5, 6}));
        a.removeLast(2);
        EXPECT_EQ(a.values(), (std::vector<double>{-1, 0, 4}));
        expectLive(a);
        a.changeLogicalSizeBy(2);
        EXPECT_EQ(a.values(), (std::vector<double>{-1, 0, 4, 0, 0}));
        a.buffer(20);
        EXPECT_EQ(a.physicalSize(), 25u);
        // Shrinking the storage below the length cuts the length to 2 and destroys the rest.
        a.changePhysicalSizeTo(2);
        EXPECT_EQ(a.values(), (std::vector<double>{-1, 0}));
        expectLive(a);
        a.reset();
        expectLive(a);
        a.create(3, 2);
        expectLive(a);
        a.create(2, 2);
        expectLive(a);
        a.removeLast(9);
        a.add(1);
        // Dropping the storage with one live element destroys it; the ten elements added next are
        // left for the array's destructor.
        a.changePhysicalSizeTo(0);
        expectLive(a);
        for (int i = 0; i < 10; ++i)
            a.add(i);
    }
    EXPECT_GT(Counted::constructed, 0);
}

// Object arrays throw instead of returning 2: std::bad_alloc for each allocation, even shrinking
// to one place, and std::length_error for a length below 0; afterwards contents, size, increment
// and live count are unchanged.
TEST_F(TobjArrayTest, FailuresThrowAndChangeNothing) {
    KARVO_SKIP_WHERE_EXCEPTIONS_STOP_AT_THE_DLL();
    CountedArray a(2);
    a.add(1);
    a.add(2);
    ASSERT_EQ(a.physicalSize(), 2u);
    DS_fail_after(0);
    EXPECT_THROW(a.add(3), std::bad_alloc);
    EXPECT_THROW(a.changeLogicalSizeTo(9), std::bad_alloc);
    EXPECT_THROW(a.changePhysicalSizeTo(9), std::bad_alloc);
    EXPECT_THROW(a.changePhysicalSizeTo(1), std::bad_alloc);
    EXPECT_THROW(a.buffer(5), std::bad_alloc);
    DS_fail_after(-1);
    EXPECT_THROW(a.changeLogicalSizeBy(-3), std::length_error);
    EXPECT_THROW(a.changeLogicalSizeBy(LONG_MAX), std::bad_alloc);
    EXPECT_EQ(a.values(), (std::vector<double>{1, 2}));
    EXPECT_EQ(a.physicalSize(), 2u);
    EXPECT_EQ(a.sizeIncrement(), 2u);
    expectLive(a);
}

TEST_F(TobjArrayTest, PointArray) {
    static_assert(sizeof(T3dDblPointArray::Obj) == 24, "a point holder is three doubles");
    T3dDblPointArray a;
    EXPECT_EQ(a.sizeIncrement(), 32u);
    // Points compare by value, unlike the bitwise double find, so zero finds negZero; a miss
    // returns -1 and sets index to the length, 3.
    const T3dDblPoint p1(1, 2, 3), p2(1, 2, -3), zero(0, 0, 0), negZero(-0.0, 0, 0);
    a.addLast(p1);
    a.addLast(negZero);
    a.insert(p2, 0);
    unsigned index = 99;
    EXPECT_EQ(a.find(p1, index), 0);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(a.find(zero, index), 0) << "-0.0 == 0.0 for points: exact numeric equality";
    EXPECT_EQ(index, 2u);
    EXPECT_EQ(a.find(T3dDblPoint(1, 2, 4), index), -1);
    EXPECT_EQ(index, 3u);
    EXPECT_EQ(a.find(T3dDblPoint(7, 7, 7)), -1);
    EXPECT_EQ(a.remove(T3dDblPoint(7, 7, 7)), -1);
    EXPECT_EQ(a.remove(p2), 0);
    EXPECT_EQ(a.length(), 2u);
    EXPECT_EQ(a[0], p1);
    EXPECT_EQ(a.last(), negZero);

    const T3dDblPoint many[3] = {{4, 0, 0}, {5, 0, 0}, {6, 0, 0}};
    a.addLast(many, 3);
    // The comparison uses ==, so the -0.0 entry would also match 0.0.
    EXPECT_EQ(xs(a), (std::vector<double>{1, -0.0, 4, 5, 6}));
    T3dDblPointArray b;
    b.catenate(T3dDblPointArray());
    EXPECT_TRUE(b.isEmpty());
    b.copy(a);
    EXPECT_EQ(xs(b), xs(a));
    b.copy(T3dDblPointArray());
    EXPECT_TRUE(b.isEmpty());
}

TEST_F(TobjArrayTest, PointSourcesInsideTheArray) {
    // Increment 3 with three points leaves each fresh array full, so the next append moves the
    // storage.
    auto make = [] {
        T3dDblPointArray a(3);
        for (int i = 1; i <= 3; ++i)
            a.addLast(T3dDblPoint(i, 0, 0));
        EXPECT_EQ(a.length(), a.physicalSize());
        return a;
    };
    T3dDblPointArray a = make();
    a.addLast(a[0]);
    EXPECT_EQ(xs(a), (std::vector<double>{1, 2, 3, 1}));
    a = make();
    a.insert(a.last(), 0);
    EXPECT_EQ(xs(a), (std::vector<double>{3, 1, 2, 3}));
    a = make();
    a.catenate(a);
    EXPECT_EQ(xs(a), (std::vector<double>{1, 2, 3, 1, 2, 3}));
    a = make();
    a.copy(a);
    EXPECT_EQ(xs(a), (std::vector<double>{1, 2, 3})) << "a copy of itself keeps its points";
    a = a;
    EXPECT_EQ(xs(a), (std::vector<double>{1, 2, 3}));
    a = make();
    a.addLast(&a[1], 2);
    EXPECT_EQ(xs(a), (std::vector<double>{1, 2, 3, 2, 3}));
}

} // namespace
