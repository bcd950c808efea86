// vk_undo.h - the undo manager of the host's base library (libBase).
//
// Edits are recorded as commands in groups. A manager opens a group with
// newGroup; commands created with that group are recorded in it, in order, and
// belong to it. closeGroup closes the innermost open group: an undoable group
// then becomes the newest undo step (and the steps that could be redone are
// dropped and destroyed); a group that is not undoable commits its commands,
// which can never be undone, and destroys them. undo() replays the newest step
// backwards (each command's undo, last recorded first) and makes it redoable;
// redo() replays the newest undone step forwards.
//
// Groups belong to their manager and live until it is destroyed, except undone
// steps dropped by a new step. The manager also carries the signal that
// switches the recording of edits off (true) and on again (false).
//
// vkUndoReport writes one message of the undo machinery like rptError: to
// standard error, or to the sink installed on the error channel.
#ifndef KARVO_PLATFORM_VK_UNDO_H
#define KARVO_PLATFORM_VK_UNDO_H

#include <stddef.h>

#include <string>
#include <vector>

#include "karvo/export.h"
#include "karvo/platform/vk_rtb.h"

namespace vkUndo {

class Group;
class Manager;

/// An undoable edit. Derived classes implement undo and redo.
class KARVO_BASE_API Command {
  public:
    /// A command named name (null: ""). With a group the command is recorded
    /// in it and belongs to it from then on; without one the creator owns it.
    Command(Group* group, const char* name);
    virtual ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    /// Takes the edit back.
    virtual void undo() = 0;
    /// Makes the edit again after undo.
    virtual void redo() = 0;
    /// The memory the command keeps alive; by default its own record and name.
    virtual size_t getNumBytesUsed() const;
    /// Called once when the command will never be undone again (its group was
    /// not undoable, or its step is destroyed with the manager); does nothing
    /// by default.
    virtual void commit();

    /// The command's name.
    const char* name() const;

  private:
    std::string fName;
};

/// A group of commands recorded for one edit.
class KARVO_BASE_API Group {
  public:
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    /// The group's name.
    const char* name() const;
    /// Whether the group becomes an undo step when closed.
    bool isUndoable() const;
    /// 1 once the group has been closed, else 0.
    int isClosed() const;
    /// Notes that the edit touches object (null is ignored; each object is
    /// noted once).
    void declareObject(const void* object);
    /// Whether object was declared.
    bool isDeclared(const void* object) const;
    /// The number of commands recorded.
    int numCommands() const;
    /// The memory the group's commands keep alive.
    size_t getNumBytesUsed() const;

  private:
    friend class Command;
    friend class Manager;
    Group(const char* name, bool undoable);
    ~Group();
    void record(Command* command);
    void destroyCommands(bool commitFirst);

    std::string fName;
    bool fUndoable;
    int fClosed;
    std::vector<Command*> fCommands;
    std::vector<const void*> fDeclared;
};

/// The undo manager: open groups, the undo and redo steps, and the signal of
/// creation switching.
class KARVO_BASE_API Manager {
  public:
    Manager();
    /// Destroys every group; the commands of undo steps are committed first.
    ~Manager();
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    /// Opens a new group (name null: "") inside the open ones and returns it.
    Group* newGroup(const char* name, bool undoable);
    /// An open group: -1 the innermost, 0 the outermost, 1 the next inside it,
    /// and so on; null when there is no such open group.
    Group* getCurrentGroup(int index) const;
    /// The number of open groups.
    int numOpenGroups() const;
    /// Closes the innermost open group (see the file comment). Returns 1, or 0
    /// when no group is open.
    int closeGroup();

    /// Undoes the newest undo step; false when there is none or a group is open.
    bool undo();
    /// Redoes the newest undone step; false when there is none or a group is open.
    bool redo();
    /// The number of steps that undo / redo can replay.
    int numUndoSteps() const;
    int numRedoSteps() const;
    /// The name of the step undo / redo would replay, or null.
    const char* undoName() const;
    const char* redoName() const;

    /// Switches the recording of edits off (true) or on (false) by emitting
    /// the creation signal; calls are expected in pairs.
    void disableCreation(bool disable);
    /// The signal emitted by disableCreation.
    vkRTB::Signal<bool>& creationDisabledSignal();

  private:
    static void destroyGroups(std::vector<Group*>& groups);

    std::vector<Group*> fOpen;
    std::vector<Group*> fUndoSteps;
    std::vector<Group*> fRedoSteps;
    std::vector<Group*> fRetired; // closed groups that are no step
    vkRTB::Signal<bool> fCreationDisabled;
};

/// A new manager, not installed.
KARVO_BASE_API Manager* newManager();
/// Makes manager the installed one (null: none) and returns it. A previously
/// installed manager, when different, is destroyed with its groups.
KARVO_BASE_API Manager* installManager(Manager* manager);
/// The installed manager, or null.
KARVO_BASE_API Manager* installedManager();

} // namespace vkUndo

KARVO_BEGIN_C

/* Reports one message of the undo machinery, printf-style, on the reporting
 * service's error channel (standard error unless a sink is installed).
 * Returns 0. */
KARVO_BASE_API int vkUndoReport(const char* format, ...) KARVO_PRINTF(1, 2);

KARVO_END_C

#endif // KARVO_PLATFORM_VK_UNDO_H
