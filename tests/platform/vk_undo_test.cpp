// The base library's undo manager, its signals and the undo report.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "karvo/platform/vk_rtb.h"
#include "karvo/platform/vk_undo.h"
#include "karvo_test.h"

namespace {

// A command that appends to a shared log on every call, so the tests can see
// the order of replay, commits and destruction.
class LogCommand : public vkUndo::Command {
  public:
    // The base constructor attaches the command to its group; the tests allocate with new and
    // never delete, and the ~ entries in the log show when the manager destroys each command.
    LogCommand(vkUndo::Group* group, const char* name, std::vector<std::string>* log)
        : vkUndo::Command(group, name), fLog(log) {}
    ~LogCommand() override { fLog->push_back(std::string("~") + name()); }
    void undo() override { fLog->push_back(std::string("undo ") + name()); }
    void redo() override { fLog->push_back(std::string("redo ") + name()); }
    void commit() override { fLog->push_back(std::string("commit ") + name()); }

  private:
    std::vector<std::string>* fLog;
};

using Log = std::vector<std::string>;

// Records every value delivered to onSignal; a test that reads it clears it first.
std::vector<bool> gSignalled;
void onSignal(bool value) {
    gSignalled.push_back(value);
}

} // namespace

TEST(VkUndoManagerTest, UndoReplaysBackwardsAndRedoForwards) {
    Log log;
    vkUndo::Manager manager;
    vkUndo::Group* edit = manager.newGroup("edit", true);
    new LogCommand(edit, "a", &log);
    new LogCommand(edit, "b", &log);
    EXPECT_EQ(edit->numCommands(), 2);
    EXPECT_EQ(manager.undoName(), nullptr);
    // undo() refuses while a group is open, and undoName() stays null until the group is closed.
    EXPECT_FALSE(manager.undo()); // the group is still open
    // closeGroup returns 1 when it closed a group and 0 when none was open.
    EXPECT_EQ(manager.closeGroup(), 1);
    EXPECT_EQ(edit->isClosed(), 1);
    EXPECT_STREQ(manager.undoName(), "edit");

    EXPECT_TRUE(manager.undo());
    // Undo runs a group's commands from last to first; redo runs them from first to last.
    EXPECT_EQ(log, (Log{"undo b", "undo a"}));
    EXPECT_FALSE(manager.undo());
    EXPECT_STREQ(manager.redoName(), "edit");
    EXPECT_TRUE(manager.redo());
    EXPECT_EQ(log, (Log{"undo b", "undo a", "redo a", "redo b"}));
    EXPECT_FALSE(manager.redo());
    EXPECT_EQ(manager.numUndoSteps(), 1);
    EXPECT_EQ(manager.numRedoSteps(), 0);
}

TEST(VkUndoManagerTest, NewStepDropsUndoneStepsAndDestructionCommitsTheRest) {
    Log log;
    {
        vkUndo::Manager manager;
        new LogCommand(manager.newGroup("one", true), "1", &log);
        manager.closeGroup();
        new LogCommand(manager.newGroup("two", true), "2", &log);
        manager.closeGroup();
        manager.undo();
        log.clear();
        new LogCommand(manager.newGroup("three", true), "3", &log);
        // The undo moved "two" to the redo side; closing "three" discards that side.
        manager.closeGroup(); // "two" can no longer be redone: destroyed, not committed
        EXPECT_EQ(log, Log{"~2"});
        EXPECT_EQ(manager.numRedoSteps(), 0);
        EXPECT_EQ(manager.numUndoSteps(), 2);
        log.clear();
    }
    // On destruction each remaining step is committed and then its commands destroyed, oldest
    // first: commit 1, ~1, commit 3, ~3.
    EXPECT_EQ(log, (Log{"commit 1", "~1", "commit 3", "~3"}));
}

TEST(VkUndoManagerTest, GroupThatIsNotUndoableCommitsAtClose) {
    Log log;
    vkUndo::Manager manager;
    vkUndo::Group* group = manager.newGroup("final", false);
    new LogCommand(group, "x", &log);
    manager.closeGroup();
    // A group created with undoable false commits and destroys its commands at closeGroup and adds
    // no undo step.
    EXPECT_EQ(log, (Log{"commit x", "~x"}));
    EXPECT_EQ(manager.numUndoSteps(), 0);
    EXPECT_EQ(group->isClosed(), 1); // the group itself lives on with the manager
    EXPECT_EQ(group->numCommands(), 0);
}

TEST(VkUndoManagerTest, OpenGroupsAreIndexedFromBothEnds) {
    vkUndo::Manager manager;
    // With no open group, getCurrentGroup(-1) is null and closeGroup returns 0.
    EXPECT_EQ(manager.getCurrentGroup(-1), nullptr);
    EXPECT_EQ(manager.closeGroup(), 0);
    vkUndo::Group* outer = manager.newGroup("outer", true);
    vkUndo::Group* inner = manager.newGroup(nullptr, true);
    EXPECT_STREQ(inner->name(), "");
    EXPECT_EQ(manager.numOpenGroups(), 2);
    // With two groups open, 0 gives the outer and 1 the inner, -1 also gives the inner, and 2 and
    // -2 give null; a null name reads back as "".
    EXPECT_EQ(manager.getCurrentGroup(-1), inner);
    EXPECT_EQ(manager.getCurrentGroup(0), outer);
    EXPECT_EQ(manager.getCurrentGroup(1), inner);
    EXPECT_EQ(manager.getCurrentGroup(2), nullptr);
    EXPECT_EQ(manager.getCurrentGroup(-2), nullptr);
    manager.closeGroup();
    EXPECT_EQ(manager.getCurrentGroup(-1), outer);
    // Closing the inner group leaves the outer one open and current.
    EXPECT_EQ(outer->isClosed(), 0);
}

TEST(VkUndoManagerTest, GroupsNoteDeclaredObjectsOnce) {
    Log log; // outlives the manager, whose destruction logs
    vkUndo::Manager manager;
    vkUndo::Group* group = manager.newGroup("g", true);
    int a = 0, b = 0;
    group->declareObject(&a);
    // Declaring the same object twice, and declaring null, are both accepted; only &a reads as
    // declared.
    group->declareObject(&a);
    group->declareObject(nullptr);
    EXPECT_TRUE(group->isDeclared(&a));
    EXPECT_FALSE(group->isDeclared(&b));
    new LogCommand(group, "sized", &log);
    // The byte count covers at least the base size of each command added.
    EXPECT_GE(group->getNumBytesUsed(), sizeof(vkUndo::Command));
}

TEST(VkUndoManagerTest, CommandWithoutGroupBelongsToItsCreator) {
    Log log;
    {
        // A command with a null group is a stack object destroyed at the end of its scope without
        // a commit.
        LogCommand command(nullptr, "free", &log);
        EXPECT_STREQ(command.name(), "free");
    }
    EXPECT_EQ(log, Log{"~free"});
}

TEST(VkUndoManagerTest, InstallingReplacesAndDestroysThePrevious) {
    Log log;
    // installManager returns the installed manager; installing the same one again keeps it,
    // installing another destroys the previous one with its open group's command, and installing
    // null leaves none installed.
    vkUndo::Manager* first = vkUndo::installManager(vkUndo::newManager());
    EXPECT_EQ(vkUndo::installedManager(), first);
    new LogCommand(first->newGroup("open", true), "c", &log);
    EXPECT_EQ(vkUndo::installManager(first), first); // the same one: kept
    vkUndo::Manager* second = vkUndo::installManager(vkUndo::newManager());
    EXPECT_EQ(log, Log{"~c"}); // the first manager went with its open group
    EXPECT_EQ(vkUndo::installedManager(), second);
    EXPECT_EQ(vkUndo::installManager(nullptr), nullptr);
    EXPECT_EQ(vkUndo::installedManager(), nullptr);
}

TEST(VkUndoManagerTest, CreationSignalCallsTheConnectedFunctions) {
    gSignalled.clear();
    vkUndo::Manager manager;
    int id =
        manager.creationDisabledSignal().addCallback(new vkRTB::FunctionArgGlobal<bool>(onSignal));
    EXPECT_GT(id, 0);
    // Each disableCreation call emits its argument on the signal.
    manager.disableCreation(true);
    manager.disableCreation(false);
    EXPECT_EQ(gSignalled, (std::vector<bool>{true, false}));
}

namespace {

// A callback that records its tag and can remove a callback of its signal.
struct Probe : vkRTB::CallbackBase {
    Probe(Log* log, std::string tag, vkRTB::SignalBase* signal, int* removeId)
        : fLog(log), fTag(std::move(tag)), fSignal(signal), fRemoveId(removeId) {}
    ~Probe() override { fLog->push_back("~" + fTag); }
    // The emitted value arrives as an untyped pointer; Probe reads it as an int, so it belongs
    // only on a Signal<int>.
    void invoke(const void* value) override {
        fLog->push_back(fTag + "=" + std::to_string(*static_cast<const int*>(value)));
        // Removal is requested only when removeId points at a nonzero id, which is why selfId is
        // set after addCallback returns.
        if (fRemoveId && *fRemoveId)
            fSignal->removeCallback(*fRemoveId);
    }
    Log* fLog;
    std::string fTag;
    vkRTB::SignalBase* fSignal;
    int* fRemoveId;
};

} // namespace

TEST(VkRtbSignalTest, CallbacksRunInOrderAndMayRemoveThemselves) {
    Log log;
    {
        vkRTB::Signal<int> signal;
        // A null callback is refused with id 0.
        EXPECT_EQ(signal.addCallback(nullptr), 0);
        int selfId = 0;
        int first = signal.addCallback(new Probe(&log, "a", &signal, &selfId));
        selfId = first;
        signal.addCallback(new Probe(&log, "b", &signal, nullptr));
        EXPECT_EQ(signal.numCallbacks(), 2);
        signal.emit(1); // "a" removes itself while running: destroyed afterwards
        EXPECT_EQ(log, (Log{"a=1", "b=1", "~a"}));
        EXPECT_EQ(signal.numCallbacks(), 1);
        // An id that was already removed yields false.
        EXPECT_FALSE(signal.removeCallback(first));
        signal.emit(2);
        EXPECT_EQ(log.back(), "b=2");
        log.clear();
    }
    // Destroying the signal destroys the callback that remained.
    EXPECT_EQ(log, Log{"~b"});
}

TEST(VkRtbSignalTest, NullFunctionDoesNothing) {
    vkRTB::Signal<bool> signal;
    // A wrapper around a null function stays registered, and emitting through it calls nothing.
    signal.addCallback(new vkRTB::FunctionArgGlobal<bool>(nullptr));
    signal.emit(true);
    EXPECT_EQ(signal.numCallbacks(), 1);
}

TEST(VkUndoReportTest, WritesOnTheErrorChannelAndReturnsZero) {
    karvo_test::ReportCapture capture;
    // Formats like printf, writes once on the error channel and returns 0.
    EXPECT_EQ(vkUndoReport("UNSAFE call %s\n", "move"), 0);
    EXPECT_EQ(capture.errors(), "UNSAFE call move\n");
    EXPECT_EQ(capture.calls(RPT_CHANNEL_ERROR), 1);
}
