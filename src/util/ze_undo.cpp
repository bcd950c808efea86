// ze_undo.cpp - the undo group stack, the replay flags and the command base.
#include "karvo/util/ze_undo.h"

#include <cstring>

#include "karvo/util/rtb_hooks.h"

namespace {

bool gInUndo = false;
bool gInRedo = false;
bool gUpdatePending = false;

vkUndo::Group* gStack[ZE_UNDO_STACK_SIZE] = {};
int gCount = 0;
// Pushes refused because the stack was full; their pops are absorbed.
int gRefusedPushes = 0;

} // namespace

namespace vkKarvoBase {

void undoInit() {
    (void)vkUndo::installedManager();
    vkUndo::Manager* manager = vkUndo::installManager(vkUndo::newManager());
    manager->creationDisabledSignal().addCallback(
        new vkRTB::FunctionArgGlobal<bool>(ZE_undo_creation_disable));
}

vkUndo::Group* undoGetGroup() {
    return ZE_undo_get_group();
}

UndoCommand::UndoCommand(vkUndo::Group* group, const char* name)
    : vkUndo::Command(group, name), fGroup(group) {}

UndoCommand::~UndoCommand() = default;

void UndoCommand::declare(const void* object) {
    if (object && fGroup)
        fGroup->declareObject(object);
}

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
    return manager ? manager->newGroup(name, flag) : nullptr;
}

int ZE_undo_push_group(vkUndo::Group* group) {
    if (gCount >= ZE_UNDO_STACK_SIZE) {
        ++gRefusedPushes;
        vkUndoReport("UNDO GROUP STACK FULL: push beyond %d groups refused\n", ZE_UNDO_STACK_SIZE);
        return -1;
    }
    gStack[gCount] = group;
    return gCount++;
}

int ZE_undo_push_new_group(const char* name, bool flag) {
    return ZE_undo_push_group(ZE_undo_new_group(name, flag));
}

intptr_t ZE_undo_pop_group(bool close) {
    if (gRefusedPushes > 0) {
        --gRefusedPushes;
        return -1;
    }
    if (gCount == 0) {
        vkUndoReport("UNDO GROUP STACK EMPTY: pop refused\n");
        return -1;
    }
    vkUndo::Group* group = gStack[--gCount];
    gStack[gCount] = nullptr;
    if (!group)
        return gCount;
    vkUndo::Manager* manager = vkUndo::installedManager();
    if (!manager || manager->getCurrentGroup(-1) != group || !close)
        return reinterpret_cast<intptr_t>(group);
    if (intptr_t closed = group->isClosed())
        return closed;
    return manager->closeGroup();
}

vkUndo::Group* ZE_undo_get_group() {
    return gCount > 0 ? gStack[gCount - 1] : nullptr;
}

int ZE_undo_get_num_groups() {
    return gCount;
}

void ZE_undo_creation_disable(bool disable) {
    if (disable)
        ZE_undo_push_group(nullptr);
    else
        ZE_undo_pop_group(false);
}

bool ZE_undo_in_undo() {
    return gInUndo;
}

bool ZE_undo_in_redo() {
    return gInRedo;
}

void ZE_undo_set_in_undo(bool on) {
    gInUndo = on;
}

void ZE_undo_set_in_redo(bool on) {
    gInRedo = on;
}

bool ZE_undo_is_active() {
    return gInUndo || gInRedo;
}

vkUndo::Group* ZE_undo_call_supported(const char* name) {
    if (vkUndo::Group* group = ZE_undo_get_group())
        return group;
    // No group to record into: the answer is the report's result, 0.
    vkUndoReport("UNSAFE call %s\n", name ? name : "(null)");
    return nullptr;
}

bool ZE_undo_call_unsupported(const char* name, bool report, const char* file, int line) {
    if (!report)
        return false;
    const char* base = file ? file : "(null)";
    if (const char* slash = std::strrchr(base, '\\'))
        base = slash + 1;
    return vkUndoReport("UNSUPPORTED %s from %s line %d\n", name ? name : "(null)", base, line) !=
           0;
}

extern "C" {

void vkKarvoBase_set_update_pending(void) {
    gUpdatePending = true;
}

bool vkKarvoBase_get_update_pending(void) {
    return gUpdatePending;
}

void vkKarvoBase_clear_update_pending(void) {
    gUpdatePending = false;
}

} // extern "C"
