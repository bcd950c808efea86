// rtb_hooks.cpp - the host hook slots, the pending-redraw state and the cursor
// procedures.
#include "karvo/util/rtb_hooks.h"

#include <algorithm>
#include <vector>

#include "process_state.h"

namespace {

// The slots, one per entry of the lists in the header, all empty at load.
struct HookSlots {
#define KARVO_SLOT_FIELD(setter, type, result, caller, parameters, arguments) type caller = nullptr;
    RTB_HOOK_SLOTS(KARVO_SLOT_FIELD)
    RTB_HOOK_SLOTS_CXX(KARVO_SLOT_FIELD)
#undef KARVO_SLOT_FIELD
};
HookSlots gSlots;

// The pending redraw and the vectors-drawn counter: nothing pending at load.
struct RedrawState {
    uint32_t pendingPlanes = 0;
    int32_t pendingLayers = 0;
    unsigned char redrawAll = 0;
    int32_t vectorsDrawn = 0;
};
RedrawState gRedraw;

// The cursor procedures: an empty slot and an empty list at load.
struct CursorState {
    ZE_CursorProcedure slot = nullptr;
    std::vector<ZE_CursorProcedure> procedures;
};
CursorState& cursor() {
    static CursorState state;
    return state;
}

void dispatchCursor(RTB_Value argument) {
    if (cursor().slot)
        cursor().slot(argument);
    // A copy, so that a procedure that changes the list does not disturb the
    // walk over it.
    const std::vector<ZE_CursorProcedure> procedures = cursor().procedures;
    for (ZE_CursorProcedure fn : procedures)
        fn(argument);
}

// What a caller returns for an empty slot: 0, null, false, or nothing.
template <typename Result>
Result emptySlotResult() {
    return Result();
}

void resetState() {
    gSlots = HookSlots();
    gRedraw = RedrawState();
    cursor() = CursorState();
}
const karvo::detail::StateReset kReset(&resetState);

} // namespace

extern "C" {

#define KARVO_SLOT_DEFINE(setter, type, result, caller, parameters, arguments)                     \
    void setter(type fn) {                                                                         \
        gSlots.caller = fn;                                                                        \
    }                                                                                              \
    result caller parameters {                                                                     \
        if (gSlots.caller)                                                                         \
            return gSlots.caller arguments;                                                        \
        return emptySlotResult<result>();                                                          \
    }
RTB_HOOK_SLOTS(KARVO_SLOT_DEFINE)
RTB_HOOK_SLOTS_CXX(KARVO_SLOT_DEFINE)
#undef KARVO_SLOT_DEFINE

void redraw_add_pending_planes(uint32_t mask) {
    gRedraw.pendingPlanes |= mask;
}
void redraw_add_pending_layers(int32_t n) {
    if (gRedraw.pendingLayers != 0 && n >= gRedraw.pendingLayers)
        return;
    gRedraw.pendingLayers = n;
}
int32_t redraw_add_planes(uint32_t mask, int32_t n) {
    redraw_add_pending_planes(mask);
    redraw_add_pending_layers(n);
    return n;
}
void redraw_remove_planes(uint32_t mask) {
    gRedraw.pendingPlanes &= ~mask;
    if (gRedraw.pendingPlanes == 0)
        gRedraw.pendingLayers = 0;
}
int32_t redraw_add_active_planes(void) {
    return redraw_add_planes(REDRAW_ACTIVE_PLANES, 1);
}
int32_t redraw_add_model_planes(void) {
    return redraw_add_planes(REDRAW_MODEL_PLANES, 1);
}
int32_t redraw_add_template_planes(void) {
    return redraw_add_planes(REDRAW_TEMPLATE_PLANES, 1);
}
int32_t redraw_add_window_planes(void) {
    return redraw_add_planes(REDRAW_WINDOW_PLANES, 1);
}
void redraw_add_all(void) {
    gRedraw.redrawAll = 1;
}
void redraw_remove_redraw_all(void) {
    gRedraw.redrawAll = 0;
}
void redraw_reset_pending(void) {
    gRedraw.pendingPlanes = 0;
    gRedraw.pendingLayers = 0;
    gRedraw.redrawAll = 0;
}
uint32_t redraw_get_pending_planes(void) {
    return gRedraw.pendingPlanes;
}
int32_t redraw_get_pending_layers(void) {
    return gRedraw.pendingLayers;
}
unsigned char redraw_get_pending_redraw_all(void) {
    return gRedraw.redrawAll;
}
void redraw(uint32_t mask, int32_t n) {
    redraw_add_planes(mask, n);
    redraw_any_pending();
}
void redraw_all(void) {
    redraw_add_all();
    redraw_any_pending();
}
int32_t redraw_get_vectors_drawn(void) {
    return gRedraw.vectorsDrawn;
}
int32_t redraw_add_vectors_drawn(int32_t n) {
    // Summed in unsigned arithmetic: a counter that runs past the top wraps
    // rather than overflowing a signed integer.
    gRedraw.vectorsDrawn = static_cast<int32_t>(static_cast<uint32_t>(gRedraw.vectorsDrawn) +
                                                static_cast<uint32_t>(n));
    return gRedraw.vectorsDrawn;
}
void redraw_reset_vectors_drawn(void) {
    gRedraw.vectorsDrawn = 0;
}

void add_cursor_procedure(ZE_CursorProcedure fn) {
    if (!fn)
        return;
    std::vector<ZE_CursorProcedure>& list = cursor().procedures;
    list.push_back(fn);
    list.erase(std::unique(list.begin(), list.end()), list.end());
}
void remove_cursor_procedure(ZE_CursorProcedure fn) {
    std::vector<ZE_CursorProcedure>& list = cursor().procedures;
    list.erase(std::remove(list.begin(), list.end(), fn), list.end());
}
void set_cursor_procedure(ZE_CursorProcedure fn) {
    cursor().slot = fn;
}
ZE_CursorProcedure get_cursor_procedure(void) {
    return dispatchCursor;
}

} // extern "C"
