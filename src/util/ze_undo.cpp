// ze_undo.cpp - the undo group stack, the replay flags and the command base.
#include "karvo/util/ze_undo.h"

#include <cstring>

#include "karvo/util/rtb_hooks.h"
#include "process_state.h"

namespace {

// The glue's process-wide state; at load nothing is being replayed, no update
// is pending and the group stack is empty. The groups belong to the undo
// manager, not to the stack.
struct UndoState {
    // Changed only through ZE_undo_set_in_undo and ZE_undo_set_in_redo; ZE_undo_is_active is true
    // while either one is set.
    bool inUndo = false;
    bool inRedo = false;
    bool updatePending = false;
    // Slots 0 to count-1 hold the pushed groups, with the top at count-1. A slot may hold null,
    // pushed by ZE_undo_creation_disable, and a popped slot is set back to null.
    vkUndo::Group* stack[ZE_UNDO_STACK_SIZE] = {};
    int count = 0;
    // Pushes refused because the stack was full; their pops are absorbed.
    int refusedPushes = 0;
};
UndoState gUndo;

void resetState() {
    gUndo = UndoState();
}
const karvo::detail::StateReset kReset(&resetState);

} // namespace

namespace vkKarvoBase {

void undoInit() {
    (void)vkUndo::installedManager();
    vkUndo::Manager* manager = vkUndo::installManager(vkUndo::newManager());
    // The callback is attached to the manager that installManager returns. From then on, a
    // creation-disabled signal of true pushes a null group and a signal of false pops it.
    manager->creationDisabledSignal().addCallback(
        new vkRTB::FunctionArgGlobal<bool>(ZE_undo_creation_disable));
}

vkUndo::Group* undoGetGroup() {
    return ZE_undo_get_group();
}

// fGroup keeps the group given at construction. declare and group() use it, not the group on top
// of the stack at the time of the call.
UndoCommand::UndoCommand(vkUndo::Group* group, const char* name)
    : vkUndo::Command(group, name), fGroup(group) {}

UndoCommand::~UndoCommand() = default;

void UndoCommand::declare(const void* object) {
    // A null object, or a command built without a group, declares nothing.
    if (object && fGroup)
        fGroup->declareObject(object);
}

// Each of the four KarvoRedraw values adds one set of planes; any other value adds none.
void UndoCommand::redrawPlanes(KarvoRedraw which) {
    switch (which) {
    case KarvoRedrawActivePlanes:
        redraw_add_active_planes();
        break;
    case KarvoRedrawModelPlanes:
        redraw_add_model_planes();
        break;
    case KarvoRedrawTemplatePlanes:
        redraw_add_template_planes();
        break;
    case KarvoRedrawWindowPlanes:
        redraw_add_window_planes();
        break;
    }
}

vkUndo::Group* UndoCommand::group() const {
    return fGroup;
}

} // namespace vkKarvoBase

vkUndo::Group* ZE_undo_new_group(const char* name, bool flag) {
    vkUndo::Manager* manager = vkUndo::installedManager();
    // When no manager is installed the result is null, and ZE_undo_push_new_group then pushes that
    // null.
    return manager ? manager->newGroup(name, flag) : nullptr;
}

int ZE_undo_push_group(vkUndo::Group* group) {
    // A push onto a full stack is counted and reported, not stored, and a later pop absorbs it.
    // For example, with the stack full, push, push, pop, pop: both pushes are refused, both pops
    // return -1, and the stored groups stay as they were.
    if (gUndo.count >= ZE_UNDO_STACK_SIZE) {
        ++gUndo.refusedPushes;
        vkUndoReport("UNDO GROUP STACK FULL: push beyond %d groups refused\n", ZE_UNDO_STACK_SIZE);
        return -1;
    }
    gUndo.stack[gUndo.count] = group;
    // Returns the slot the group went into: 0 for the first push on an empty stack.
    return gUndo.count++;
}

int ZE_undo_push_new_group(const char* name, bool flag) {
    return ZE_undo_push_group(ZE_undo_new_group(name, flag));
}

intptr_t ZE_undo_pop_group(bool close) {
    // Refused pushes are paid off before any stored group is removed, so the pop matching a
    // refused push never takes an older group off the stack.
    if (gUndo.refusedPushes > 0) {
        --gUndo.refusedPushes;
        return -1;
    }
    if (gUndo.count == 0) {
        vkUndoReport("UNDO GROUP STACK EMPTY: pop refused\n");
        return -1;
    }
    vkUndo::Group* group = gUndo.stack[--gUndo.count];
    gUndo.stack[gUndo.count] = nullptr;
    // A null entry, pushed while creation was disabled, yields the new count instead of a group
    // pointer.
    if (!group)
        return gUndo.count;
    vkUndo::Manager* manager = vkUndo::installedManager();
    // The group is closed only when close is true, a manager exists and the group is that
    // manager's current group. In every other case the group pointer itself is the result.
    if (!manager || manager->getCurrentGroup(-1) != group || !close)
        return reinterpret_cast<intptr_t>(group);
    // A group that already reports itself closed returns that nonzero value and is not closed a
    // second time.
    if (intptr_t closed = group->isClosed())
        return closed;
    return manager->closeGroup();
}

vkUndo::Group* ZE_undo_get_group() {
    return gUndo.count > 0 ? gUndo.stack[gUndo.count - 1] : nullptr;
}

int ZE_undo_get_num_groups() {
    return gUndo.count;
}

void ZE_undo_creation_disable(bool disable) {
    // Disabling pushes a null placeholder, so ZE_undo_get_group returns null until creation is
    // enabled again. Enabling pops the placeholder without closing any group.
    if (disable)
        ZE_undo_push_group(nullptr);
    else
        ZE_undo_pop_group(false);
}

bool ZE_undo_in_undo() {
    return gUndo.inUndo;
}

bool ZE_undo_in_redo() {
    return gUndo.inRedo;
}

void ZE_undo_set_in_undo(bool on) {
    gUndo.inUndo = on;
}

void ZE_undo_set_in_redo(bool on) {
    gUndo.inRedo = on;
}

bool ZE_undo_is_active() {
    return gUndo.inUndo || gUndo.inRedo;
}

vkUndo::Group* ZE_undo_call_supported(const char* name) {
    // A non-null top group is returned as it is. A null top, whether from an empty stack or a
    // disabled-creation placeholder, goes on to the report.
    if (vkUndo::Group* group = ZE_undo_get_group())
        return group;
    // No group to record into: the answer is the report's result, 0.
    vkUndoReport("UNSAFE call %s\n", name ? name : "(null)");
    return nullptr;
}

bool ZE_undo_call_unsupported(const char* name, bool report, const char* file, int line) {
    // With report false, nothing is written and the result is false.
    if (!report)
        return false;
    const char* base = file ? file : "(null)";
    // Only the part after the last backslash is printed; a path with forward slashes only is
    // printed whole.
    if (const char* slash = std::strrchr(base, '\\'))
        base = slash + 1;
    return vkUndoReport("UNSUPPORTED %s from %s line %d\n", name ? name : "(null)", base, line) !=
           0;
}

extern "C" {

// A plain flag, not a count: two sets followed by one clear leave it false. It is reset to false
// together with the rest of the state.
void vkKarvoBase_set_update_pending(void) {
    gUndo.updatePending = true;
}

bool vkKarvoBase_get_update_pending(void) {
    return gUndo.updatePending;
}

void vkKarvoBase_clear_update_pending(void) {
    gUndo.updatePending = false;
}

} // extern "C"
