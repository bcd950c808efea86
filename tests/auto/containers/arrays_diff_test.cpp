// Seeded operation sequences on the three arrays, checked after every step
// against std::vector doing the same.
#include <algorithm>
#include <cstdint>
#include <random>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "arrays_support.h"
#include "karvo/auto/containers/T3dDblPointArray.h"
#include "karvo/auto/containers/TcharPtrArray.h"
#include "karvo/auto/containers/TdoubleArray.h"

namespace {

using arrays_test::ContainerTest;

// Only the addresses of these 32 bytes serve as char-pointer elements; equal k always gives the
// same address, so finds can hit.
signed char gTexts[32];

// The k-th value of each element type: a small alphabet, so that finds hit.
template <class T>
T valueOf(unsigned k);
// k * 0.5 - 3 is exact in binary, so k = 0..20 gives -3, -2.5, ... 7 and == compares without
// rounding; k = 6 gives 0.
template <>
double valueOf<double>(unsigned k) {
    return k * 0.5 - 3;
}
template <>
signed char* valueOf<signed char*>(unsigned k) {
    return &gTexts[k % 32];
}
template <>
T3dDblPoint valueOf<T3dDblPoint>(unsigned k) {
    return T3dDblPoint(k, -1.0 * k, 2.0 * k);
}

// Checks the length against the model, that the logical length never exceeds the physical size,
// and each element by the type's ==; the step in each message locates the first divergence.
template <class Array, class T>
void expectSame(const Array& a, const std::vector<T>& model, int step) {
    ASSERT_EQ(a.length(), model.size()) << "step " << step;
    ASSERT_LE(a.length(), a.physicalSize()) << "step " << step;
    for (unsigned i = 0; i < a.length(); ++i)
        ASSERT_TRUE(a[i] == model[i]) << "step " << step << ", element " << i;
}

template <class Array, class T>
void runSequence(uint32_t seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    // Only the point array takes the object path: its copy goes through another array and back,
    // and its find reports a miss as -1 where the raw arrays report 150.
    constexpr bool kObjects = std::is_same<Array, T3dDblPointArray>::value;
    std::mt19937 rng(seed);
    // Returns a value in [0, n], both ends included, so pick(n + 3) can name places past the end.
    auto pick = [&rng](unsigned n) { return static_cast<unsigned>(rng() % (n + 1)); };
    Array a(1 + rng() % 8);
    Array other;
    std::vector<T> model;
    for (int step = 0; step < 3000; ++step) {
        const unsigned n = a.length();
        // Drawn on every step whichever case runs, so a seed fixes the whole sequence.
        const T v = valueOf<T>(pick(20));
        switch (rng() % 13) {
        case 0:
        case 1:
            a.addLast(v);
            model.push_back(v);
            break;
        case 2: {
            // An index past the end is expected to append: with n = 4 and at = 6 the model inserts
            // at 4.
            const unsigned at = pick(n + 3);
            a.insert(v, at);
            model.insert(model.begin() + std::min(at, n), v);
            break;
        }
        case 3: {
            const unsigned at = pick(n + 2), count = pick(5);
            // The array is expected to ignore a start at or past the end and to clip the count
            // there: n = 4, at = 2, count = 5 erases elements 2 and 3.
            a.removeAt(at, count);
            if (at < n)
                model.erase(model.begin() + at, model.begin() + std::min(n, at + count));
            break;
        }
        case 4: {
            const unsigned count = pick(3);
            a.removeLast(count);
            model.resize(count >= n ? 0 : n - count);
            break;
        }
        case 5:
            if (n) {
                // The source is an element of the array itself, so an append that moves the
                // storage must still copy the right value.
                const unsigned i = pick(n - 1);
                a.addLast(a[i]);
                model.push_back(model[i]);
            }
            break;
        case 6:
            // The model appends from a copy because std::vector::insert may not take a range of
            // the vector itself; the cap of 300 bounds the doubling.
            if (n < 300) {
                a.catenate(a);
                const std::vector<T> copy = model;
                model.insert(model.end(), copy.begin(), copy.end());
            }
            break;
        case 7:
            // The point array copies to other and back, leaving its contents as they were; the raw
            // arrays copy a subrange of themselves, start in [0, n - 1] and count in [0, n -
            // start].
            if constexpr (kObjects) {
                other.copy(a);
                a.copy(other);
            } else if (n) {
                const unsigned start = pick(n - 1), count = pick(n - start);
                a.copy(a, start, count);
                model = std::vector<T>(model.begin() + start, model.begin() + start + count);
            }
            break;
        case 8: {
            const auto found = std::find(model.begin(), model.end(), v);
            // 12345 shows that find always writes index: the position of the first match, or the
            // length on a miss.
            unsigned index = 12345;
            const long result = a.find(v, index);
            ASSERT_EQ(index, static_cast<unsigned>(found - model.begin()));
            ASSERT_EQ(result, found == model.end() ? (kObjects ? -1 : 150) : 0);
            a.remove(v);
            if (found != model.end())
                model.erase(found);
            break;
        }
        case 9:
            a.pack();
            ASSERT_EQ(a.physicalSize(), n);
            // Every move of the storage raises the increment by a quarter,
            // and after a pack the next append moves it: without a reset
            // here the increment would climb to 2^31 places.
            a.setSizeIncrement(1 + pick(7));
            break;
        case 10:
            a.buffer(pick(40));
            break;
        case 11: {
            // m never exceeds n, so the array only shrinks or keeps its length and the model's
            // resize never has to invent values.
            const unsigned m = pick(n);
            a.changeLogicalSizeTo(m);
            model.resize(m);
            break;
        }
        case 12:
            // A reset on one eighth of these draws lets the arrays grow long between clears.
            if (rng() % 8 == 0) {
                a.reset();
                model.clear();
            }
            break;
        }
        expectSame(a, model, step);
    }
}

class ArraysAgainstVectorTest : public ContainerTest {};

TEST_F(ArraysAgainstVectorTest, DoubleArray) {
    for (uint32_t seed = 1; seed <= 6; ++seed)
        runSequence<TdoubleArray, double>(seed);
}

TEST_F(ArraysAgainstVectorTest, CharPtrArray) {
    for (uint32_t seed = 11; seed <= 16; ++seed)
        runSequence<TcharPtrArray, signed char*>(seed);
}

TEST_F(ArraysAgainstVectorTest, PointArray) {
    for (uint32_t seed = 21; seed <= 26; ++seed)
        runSequence<T3dDblPointArray, T3dDblPoint>(seed);
}

} // namespace
