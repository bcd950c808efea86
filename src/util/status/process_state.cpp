// process_state.cpp - the registry of the modules' resets.
#include "process_state.h"

namespace {

// Constant-initialised, so modules may register during static initialisation
// in any order.
const karvo::detail::StateReset* gLatest = nullptr;

} // namespace

namespace karvo {
namespace detail {

StateReset::StateReset(void (*reset)()) noexcept : fReset(reset), fNext(gLatest) {
    gLatest = this;
}

void StateReset::resetAll() {
    // Each reset stands on its own (a module releases what it owns through
    // the public calls of the layers below), so the order is not relied on.
    for (const StateReset* r = gLatest; r; r = r->fNext)
        r->fReset();
}

} // namespace detail
} // namespace karvo

extern "C" void karvo_reset_process_state(void) {
    karvo::detail::StateReset::resetAll();
}
