// fitting_support.h - helpers of the fitting-container tests: vectors from
// literals, their elements, and the whole state of a sparse matrix.
#ifndef KARVO_TESTS_AUTO_CONTAINERS_FITTING_SUPPORT_H
#define KARVO_TESTS_AUTO_CONTAINERS_FITTING_SUPPORT_H

#include <cstring>
#include <initializer_list>
#include <ostream>
#include <type_traits>
#include <vector>

#include "karvo/auto/containers/TsparseMatrix.h"

namespace karvo_test {

// Counters and the full content of the four vectors.
struct SparseState {
    // Holds rows, cols, numberOfElements and the three maxima, in the order stateOf fills them and
    // operator<< prints them.
    int counters[6];
    std::vector<int> beginnings, counts, indices;
    std::vector<double> data;

    // data is compared by its bytes, so a NaN equals the same NaN and 0.0 differs from -0.0. The
    // empty test keeps memcmp from being handed the data pointer of an empty vector.
    bool operator==(const SparseState& o) const {
        return std::memcmp(counters, o.counters, sizeof counters) == 0 &&
               beginnings == o.beginnings && counts == o.counts && indices == o.indices &&
               data.size() == o.data.size() &&
               (data.empty() ||
                std::memcmp(data.data(), o.data.data(), data.size() * sizeof(double)) == 0);
    }
};

template <class Vec>
auto elementsOf(const Vec& v) {
    // The element type is what v(0) yields, without reference and const, so the same helper serves
    // IntVec and DoubleVec. v(0) sits only inside decltype and is never evaluated, so an empty v
    // is fine.
    std::vector<std::remove_cv_t<std::remove_reference_t<decltype(v(0))>>> r;
    for (unsigned i = 0; i < v.length(); ++i)
        r.push_back(v(int(i)));
    return r;
}

inline SparseState stateOf(const TsparseMatrix& m) {
    // Captures every counter and all four vectors, so an operation that leaves any part of the
    // matrix changed makes two states unequal.
    return SparseState{{m.rows(), m.cols(), m.numberOfElements(), m.maxNumberOfRows(),
                        m.maxNumberOfCols(), m.maxNumberOfElements()},
                       elementsOf(m.beginnings()),
                       elementsOf(m.counts()),
                       elementsOf(m.indices()),
                       elementsOf(m.data())};
}

inline std::ostream& operator<<(std::ostream& s, const SparseState& st) {
    // Prints only the six counters, not the four vectors, which keeps a failed comparison's
    // message to one line.
    s << "rows " << st.counters[0] << " cols " << st.counters[1] << " elements " << st.counters[2]
      << " max " << st.counters[3] << "/" << st.counters[4] << "/" << st.counters[5];
    return s;
}

// A dense matrix from rows given in reading order.
inline DoubleGenMat denseRows(unsigned rows, unsigned cols, const std::vector<double>& v) {
    // v must hold rows*cols values read row by row. In a 2×3 matrix, element (1, 0) comes from
    // v[1*3+0] = v[3].
    DoubleGenMat m(rows, cols, 0.0);
    for (unsigned i = 0; i < rows; ++i)
        for (unsigned j = 0; j < cols; ++j)
            m(int(i), int(j)) = v[i * cols + j];
    return m;
}

// A vector of the listed values.
template <class Vec, class T>
Vec vectorOf(std::initializer_list<T> l) {
    // Sized to the list first; the loop then writes each value at its position, converting T to
    // the element type.
    Vec v(static_cast<unsigned>(l.size()));
    int k = 0;
    for (T x : l)
        v(k++) = x;
    return v;
}

inline IntVec ints(std::initializer_list<int> l) {
    return vectorOf<IntVec>(l);
}

inline DoubleVec doubles(std::initializer_list<double> l) {
    return vectorOf<DoubleVec>(l);
}

} // namespace karvo_test

#endif // KARVO_TESTS_AUTO_CONTAINERS_FITTING_SUPPORT_H
