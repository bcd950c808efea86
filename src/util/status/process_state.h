// process_state.h - the library's process-wide state, reset in one call.
//
// Every module that keeps process-wide state (tolerances, hook slots, redraw
// bookkeeping, registries, the debug printer, the undo glue, print widths)
// keeps it in one place with its defaults written once, and registers one
// reset that returns it to those defaults, releasing what it owns:
//
//     const karvo::detail::StateReset kReset(&resetState);
//
// at namespace scope of its source. karvo_reset_process_state() runs every
// registered reset; each stands on its own, in no particular order.
//
// The reset is for the tests and for a host that wants a fresh start; it is
// exported by libKarvoBase but declared in no public header.
#ifndef KARVO_SRC_UTIL_STATUS_PROCESS_STATE_H
#define KARVO_SRC_UTIL_STATUS_PROCESS_STATE_H

#include "karvo/export.h"

namespace karvo {
namespace detail {

/// One module's reset, registered while the library is loaded. Objects of
/// this type live at namespace scope for the life of the library.
class StateReset {
  public:
    explicit StateReset(void (*reset)()) noexcept;
    StateReset(const StateReset&) = delete;
    StateReset& operator=(const StateReset&) = delete;

    /// Runs every registered reset.
    static void resetAll();

  private:
    void (*fReset)();
    const StateReset* fNext;
};

} // namespace detail
} // namespace karvo

KARVO_BEGIN_C
/* Returns every module of the library to its state at load. */
KARVO_API void karvo_reset_process_state(void);
KARVO_END_C

#endif // KARVO_SRC_UTIL_STATUS_PROCESS_STATE_H
