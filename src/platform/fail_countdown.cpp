// fail_countdown.cpp - the scheduled allocation failure of the OS layer, the
// one countdown behind MA_fail_after and DS_fail_after.
#include "os_layer.h"

extern "C" void kos_fail_countdown_set(KosFailCountdown* countdown, long count) {
    countdown->left = count < 0 ? -1 : count;
}

extern "C" int kos_fail_countdown_allows(KosFailCountdown* countdown) {
    if (countdown->left < 0)
        return 1;
    if (countdown->left == 0)
        return 0;
    --countdown->left;
    return 1;
}
