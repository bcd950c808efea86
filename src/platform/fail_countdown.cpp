// fail_countdown.cpp - the scheduled allocation failure of the OS layer, the
// one countdown behind MA_fail_after and DS_fail_after.
#include "os_layer.h"

namespace {

// Allocations left before failures start; -1: never fail.
long gLeft = -1;

} // namespace

extern "C" void kos_fail_after(long count) {
    gLeft = count < 0 ? -1 : count;
}

extern "C" int kos_allocation_allowed(void) {
    if (gLeft < 0)
        return 1;
    if (gLeft == 0)
        return 0;
    --gLeft;
    return 1;
}
