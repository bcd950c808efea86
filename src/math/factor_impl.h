// factor_impl.h - what the factorisation classes share: the raise of a
// catalogue-5 message, the pivot vector as constraints and permutation, and
// the permutation of right-hand sides.
#ifndef KARVO_SRC_MATH_FACTOR_IMPL_H
#define KARVO_SRC_MATH_FACTOR_IMPL_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "karvo/math/DoubleVec.h"
#include "karvo/math/IntVec.h"
#include "karvo/math/RWFactorError.h"
#include "karvo/math/RWMathError.h"
#include "out_of_memory.h"

namespace karvo {
namespace detail {

template <class... Args>
inline void raiseFactor(std::uint16_t code, Args... args) {
    RWRaise(RWErrorDescriptor{code, RW_DEFAULT, RWTAG_MATRIX}, args...);
}

// Makes the pivot vector hold the p column constraints the routine reads and
// overwrites: entries kept, new ones 0 (FREE). A vector shared with a copy of
// the factorisation is detached first, so that factoring one object never
// rewrites the permutation another one still describes its factor with.
inline void prepareConstraints(IntVec& pivots, unsigned p) {
    pivots.deepenShallowCopy();
    pivots.resize(p);
}

// The routines count columns from 1; the classes describe the permutation
// from 0.
inline void pivotsFromOne(IntVec& pivots) {
    pivots -= 1;
}

// Element k of the result is x(pivots(k)); the lengths must match. An entry
// that is not a column index (the vector was given new constraints after the
// factorisation) ends with the vector's index message rather than reading
// outside x.
inline DoubleVec permuteByPivots(const DoubleVec& x, const IntVec& pivots) {
    if (x.length() != pivots.length())
        raiseFactor(RWFACT_PERMLEN, x.length(), pivots.length());
    DoubleVec result(x.length());
    for (int k = 0; k < int(x.length()); ++k)
        result(k) = x[pivots(k)];
    return result;
}

// The inverse of permuteByPivots: element pivots(k) of the result is x(k).
// Elements no entry names (only when the vector is not a permutation) are 0.
inline DoubleVec unpermuteByPivots(const DoubleVec& x, const IntVec& pivots) {
    if (x.length() != pivots.length())
        raiseFactor(RWFACT_PERMLEN, x.length(), pivots.length());
    DoubleVec result(x.length(), 0.0);
    for (int k = 0; k < int(x.length()); ++k)
        result[pivots(k)] = x(k);
    return result;
}

// The allocator of the factorisations' scratch storage. Running out of
// memory raises NOMEM (terminating) as every other allocation of the numeric
// layer does, rather than letting std::bad_alloc escape from the library.
template <class T>
struct WorkAllocator {
    using value_type = T;
    WorkAllocator() = default;
    template <class U>
    WorkAllocator(const WorkAllocator<U>&) {}
    T* allocate(std::size_t n) {
        void* p =
            n <= static_cast<std::size_t>(-1) / sizeof(T) ? std::malloc(n * sizeof(T)) : nullptr;
        if (p == nullptr)
            raiseNoMemory("workspace");
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) { std::free(p); }
    template <class U>
    bool operator==(const WorkAllocator<U>&) const {
        return true;
    }
    template <class U>
    bool operator!=(const WorkAllocator<U>&) const {
        return false;
    }
};

// Scratch storage of a factorisation routine.
using WorkVector = std::vector<double, WorkAllocator<double>>;

} // namespace detail
} // namespace karvo

#endif // KARVO_SRC_MATH_FACTOR_IMPL_H
