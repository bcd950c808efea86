// ze_undo.h - the application's glue to the base library's undo manager.
//
// vkKarvoBase::undoInit installs a manager at start-up. Edits are recorded
// into the group on top of a small stack: an edit pushes a group, creates its
// commands (vkKarvoBase::UndoCommand) in ZE_undo_get_group() and pops the
// group again; nested pushes form the stack. A null group on the stack
// switches recording off for its level. Two flags tell whether an undo or a
// redo is being replayed, and an update-pending flag is kept for the host.
//
// The stack holds ZE_UNDO_STACK_SIZE groups. A push beyond that is refused
// and reported through vkUndoReport; the pop that matches it is absorbed, so
// that pushes and pops stay paired. A pop of an empty stack is refused and
// reported too.
//
// All state is process-wide and unsynchronised.
#ifndef KARVO_UTIL_ZE_UNDO_H
#define KARVO_UTIL_ZE_UNDO_H

#include <stdint.h>

#include "karvo/export.h"
#include "karvo/platform/vk_undo.h"

/// The redraw requests of commands: which display planes need redrawing.
enum KarvoRedraw {
    KarvoRedrawActivePlanes = 1,
    KarvoRedrawModelPlanes = 2,
    KarvoRedrawTemplatePlanes = 3,
    KarvoRedrawWindowPlanes = 4
};

/// The depth of the undo group stack.
constexpr int ZE_UNDO_STACK_SIZE = 10;

namespace vkKarvoBase {

/// Creates and installs a new undo manager and connects its creation signal
/// to ZE_undo_creation_disable. Runs once at start-up. A manager installed
/// before is destroyed with its groups, which the stack must not hold then;
/// the stack itself is not touched.
KARVO_API void undoInit();

/// The group on top of the stack, or null when the stack is empty.
KARVO_API vkUndo::Group* undoGetGroup();

/// The base of the application's undoable commands: a command that remembers
/// the group it was created in. Concrete commands implement undo and redo.
class KARVO_API UndoCommand : public vkUndo::Command {
  public:
    /// Records the command in group (when not null) under name.
    UndoCommand(vkUndo::Group* group, const char* name);
    ~UndoCommand() override;

    /// Tells the group that the edit touches object; nothing happens for a
    /// null object or without a group.
    void declare(const void* object);
    /// Adds the pending redraw planes for which: the active, model, template
    /// or window planes with one layer; other values do nothing.
    void redrawPlanes(KarvoRedraw which);
    /// The group the command was created in, or null.
    vkUndo::Group* group() const;

  private:
    vkUndo::Group* fGroup;
};

} // namespace vkKarvoBase

/// A new group of the installed manager, or null when none is installed.
KARVO_API vkUndo::Group* ZE_undo_new_group(const char* name, bool flag);
/// Puts group (null: recording off) on top of the stack and returns the count
/// before the push; -1 when the stack is full (reported, nothing stored).
KARVO_API int ZE_undo_push_group(vkUndo::Group* group);
/// ZE_undo_push_group(ZE_undo_new_group(name, flag)).
KARVO_API int ZE_undo_push_new_group(const char* name, bool flag);
/// Takes the top group off the stack. The result depends on what was there:
///   - a null group: the new count;
///   - a group that is not the manager's innermost open group, or close
///     false: the group itself, as a word;
///   - otherwise the group is closed: the group's closed query when non-zero,
///     else the manager's closeGroup() result.
/// -1 for a pop of an empty stack (reported) or one that matches a refused push.
KARVO_API intptr_t ZE_undo_pop_group(bool close);
/// The group on top of the stack, or null when the stack is empty.
KARVO_API vkUndo::Group* ZE_undo_get_group();
/// The number of groups on the stack.
KARVO_API int ZE_undo_get_num_groups();
/// true pushes a null group (recording off); false pops without closing.
KARVO_API void ZE_undo_creation_disable(bool disable);

/// The replay flags: set while an undo or a redo is being replayed.
KARVO_API bool ZE_undo_in_undo();
KARVO_API bool ZE_undo_in_redo();
KARVO_API void ZE_undo_set_in_undo(bool on);
KARVO_API void ZE_undo_set_in_redo(bool on);
/// True while either replay flag is set.
KARVO_API bool ZE_undo_is_active();

/// The current group when there is one; otherwise reports "UNSAFE call %s\n"
/// with name through vkUndoReport and returns null (the report's 0).
KARVO_API vkUndo::Group* ZE_undo_call_supported(const char* name);
/// false without reporting when report is false; otherwise reports
/// "UNSUPPORTED %s from %s line %d\n" with name, the part of file after its
/// last backslash (all of it when there is none) and line through
/// vkUndoReport and returns false (the report's 0). Null texts print "(null)".
KARVO_API bool ZE_undo_call_unsupported(const char* name, bool report, const char* file, int line);

KARVO_BEGIN_C

/* The update-pending flag: set, read and clear. Clear at load. */
KARVO_API void vkKarvoBase_set_update_pending(void);
KARVO_API bool vkKarvoBase_get_update_pending(void);
KARVO_API void vkKarvoBase_clear_update_pending(void);

KARVO_END_C

#endif // KARVO_UTIL_ZE_UNDO_H
