// mat_test_util.h - helpers of the matrix tests: the storage block behind a
// vector, the text of a terminating report, and small matrix builders.
#ifndef KARVO_TESTS_MATH_MAT_TEST_UTIL_H
#define KARVO_TESTS_MATH_MAT_TEST_UTIL_H

#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "karvo/math/DoubleGenMat.h"
#include "karvo/math/RWBlock.h"
#include "regex_literal.h"

namespace mat_test {

// The storage block a vector holds: the record's first field (block, data,
// length, stride in that order), read without touching the vector.
template <class V>
const RWBlock* blockOf(const V& v) {
    static_assert(std::is_standard_layout<V>::value, "the vector record has a fixed layout");
    const RWBlock* block = nullptr;
    std::memcpy(&block, static_cast<const void*>(&v), sizeof block);
    return block;
}

// The reference count of the block behind a matrix's elements.
template <class M>
unsigned refsOf(const M& a) {
    return blockOf(a.dataVec())->references();
}

// The regex of a terminating report of message.
inline std::string terminated(const std::string& message) {
    return karvo_test::regexLiteral("** " + message + ".\n** Processing terminated.\n");
}

// A matrix given row by row.
inline DoubleGenMat rowsOf(unsigned m, unsigned n, std::initializer_list<double> values) {
    DoubleGenMat a(m, n);
    unsigned k = 0;
    for (double x : values) {
        a(int(k / n), int(k % n)) = x;
        ++k;
    }
    return a;
}

// An m x n matrix of pseudo-random values in [-1, 1).
inline DoubleGenMat randomMatrix(unsigned m, unsigned n, std::mt19937& rng) {
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    DoubleGenMat a(m, n);
    for (unsigned j = 0; j < n; ++j) {
        for (unsigned i = 0; i < m; ++i)
            a(int(i), int(j)) = dist(rng);
    }
    return a;
}

} // namespace mat_test

#endif // KARVO_TESTS_MATH_MAT_TEST_UTIL_H
