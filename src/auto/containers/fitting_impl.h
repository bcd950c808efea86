// fitting_impl.h - helpers shared by the fitting containers (tuples, number
// sequences, sparse matrices): count checks and the tuple bounds-check report.
#ifndef KARVO_SRC_AUTO_CONTAINERS_FITTING_IMPL_H
#define KARVO_SRC_AUTO_CONTAINERS_FITTING_IMPL_H

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "karvo/math/IntVec.h"
#include "karvo/math/RWMathError.h"
#include "karvo/platform/rpt_report.h"

namespace karvo {
namespace detail {

// A count given by a caller: a negative one means nothing (it would otherwise
// become a huge unsigned length).
inline int countOrZero(int n) {
    return n < 0 ? 0 : n;
}

// n as a storage length: negative counts are 0. A length beyond the int range
// cannot be indexed (nor allocated on the 32-bit target): it is reported as
// the storage block reports a failed allocation, which ends the process.
inline int checkedLength(std::int64_t n) {
    if (n <= 0)
        return 0;
    if (n > INT_MAX)
        RWRaise(RWErrorDescriptor{RWMATH_NOMEM, RW_TERMINATE, RWTAG_RWBLOCK}, "RWBlock");
    return static_cast<int>(n);
}

// a * b as a storage length, multiplied in 64 bits so that it cannot wrap;
// negative factors count as 0 (checkedLength above).
inline int checkedProduct(std::int64_t a, std::int64_t b) {
    if (a <= 0 || b <= 0)
        return 0;
    return checkedLength(a * b); // factors below 2^31: exact in 64 bits
}

// True when first ... first + n - 1 (n >= 1) lies inside 0 ... limit - 1; in
// 64 bits so that a huge n cannot wrap into range.
inline bool rangeInside(int first, int n, int limit) {
    const std::int64_t last = std::int64_t(first) + n - 1;
    return n >= 1 && first >= 0 && first < limit && last < limit;
}

// True when every listed index lies inside 0 ... limit - 1.
inline bool listInside(const IntVec& list, int limit) {
    for (unsigned k = 0; k < list.length(); ++k)
        if (list(int(k)) < 0 || list(int(k)) >= limit)
            return false;
    return true;
}

// Gives `to` the values of `from` in storage `to` already holds when the
// lengths agree (so holders sharing it see them), else replaces it with a
// private copy: vector assignment without its abort on unequal lengths.
template <class Vec>
void assignOrCopy(Vec& to, const Vec& from) {
    if (to.length() == from.length())
        to = from;
    else
        to.reference(from.copy());
}

// The failed bounds check of the tuple containers: one report line naming the
// reason, the index, the module and its line, then the process ends.
[[noreturn]] inline void tupleBoundsFailed(const char* reason, int index, const char* file,
                                           int line) {
    rptError("**** %s ( %s, %d ) in FILE %s LINE %d\n", "Bounds checking", reason, index, file,
             line);
    std::abort();
}

} // namespace detail
} // namespace karvo

#endif // KARVO_SRC_AUTO_CONTAINERS_FITTING_IMPL_H
