// out_of_memory.h - running out of memory in the numeric layer.
//
// Every allocation of the numeric classes that fails raises NOMEM, which is
// terminating: the default handler prints the message and ends the process.
// The fast kernels take scratch storage from the standard allocator, whose
// failure is std::bad_alloc; the calls into them go through withNoMemory so
// that no exception leaves the library and the failure reads as every other.
#ifndef KARVO_SRC_MATH_OUT_OF_MEMORY_H
#define KARVO_SRC_MATH_OUT_OF_MEMORY_H

#include <cstdlib>
#include <new>

#include "karvo/math/RWMathError.h"

namespace karvo {
namespace detail {

/// Raises NOMEM for the named storage; does not return.
[[noreturn]] inline void raiseNoMemory(const char* what) {
    RWRaise(RWErrorDescriptor{RWMATH_NOMEM, RW_TERMINATE, RWTAG_MATRIX}, what);
    std::abort(); // a terminating error does not return
}

/// f(), with std::bad_alloc turned into NOMEM naming `what`.
template <class F>
auto withNoMemory(const char* what, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const std::bad_alloc&) {
        raiseNoMemory(what);
    }
}

} // namespace detail
} // namespace karvo

#endif // KARVO_SRC_MATH_OUT_OF_MEMORY_H
