// The undo glue: the group stack, replay flags, reports and the command base.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "karvo/util/rtb_hooks.h"
#include "karvo/util/ze_undo.h"
#include "karvo_test.h"

namespace {

// An edit of one int, undoable through the glue's command base.
class SetValue : public vkKarvoBase::UndoCommand {
  public:
    // The constructor applies the new value at once and then declares the target to the group.
    // Undo and redo switch the target between the saved old value and the new one.
    SetValue(vkUndo::Group* group, int* target, int value)
        : vkKarvoBase::UndoCommand(group, "set value"), fTarget(target), fOld(*target),
          fNew(value) {
        *fTarget = fNew;
        declare(target);
    }
    void undo() override { *fTarget = fOld; }
    void redo() override { *fTarget = fNew; }

  private:
    int* fTarget;
    int fOld;
    int fNew;
};

// Installs a manager through undoInit; the process reset before each test
// leaves an empty stack, clear flags and no manager.
class ZeUndoTest : public karvo_test::KarvoTest {
  protected:
    // undoInit installs a new manager for each test, and manager() reads it back.
    void SetUp() override {
        KarvoTest::SetUp();
        vkKarvoBase::undoInit();
    }
    static vkUndo::Manager* manager() { return vkUndo::installedManager(); }
};

// pop_group sometimes returns the group pointer as an integer, so expected values are converted
// the same way.
intptr_t word(const vkUndo::Group* group) {
    return reinterpret_cast<intptr_t>(group);
}

} // namespace

TEST_F(ZeUndoTest, FreshStateIsEmptyAndClear) {
    EXPECT_EQ(ZE_undo_get_num_groups(), 0);
    EXPECT_EQ(ZE_undo_get_group(), nullptr);
    EXPECT_EQ(vkKarvoBase::undoGetGroup(), nullptr);
    EXPECT_FALSE(ZE_undo_in_undo());
    EXPECT_FALSE(ZE_undo_in_redo());
    EXPECT_FALSE(ZE_undo_is_active());
    EXPECT_FALSE(vkKarvoBase_get_update_pending());
    ASSERT_NE(manager(), nullptr);
}

TEST_F(ZeUndoTest, EditIsRecordedAndUndone) {
    int value = 1;
    // push_new_group returns the stack index it fills, which is 0 on an empty stack.
    EXPECT_EQ(ZE_undo_push_new_group("edit", true), 0);
    vkUndo::Group* group = ZE_undo_get_group();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(vkKarvoBase::undoGetGroup(), group);
    // With an open group, call_supported returns that group; with none, it returns null and
    // reports UNSAFE.
    EXPECT_EQ(ZE_undo_call_supported("set value"), group);
    new SetValue(group, &value, 5);
    EXPECT_TRUE(group->isDeclared(&value));
    // Popping the manager's innermost open group with closing requested closes it through the
    // manager and returns 1.
    EXPECT_EQ(ZE_undo_pop_group(true), 1); // closed by the manager
    EXPECT_EQ(ZE_undo_get_num_groups(), 0);
    EXPECT_STREQ(manager()->undoName(), "edit");

    // The in-undo flag is set around the manager's undo. Undo restores 1, redo applies 5 again,
    // and no error is reported.
    ZE_undo_set_in_undo(true);
    EXPECT_TRUE(ZE_undo_is_active());
    EXPECT_TRUE(manager()->undo());
    ZE_undo_set_in_undo(false);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(manager()->redo());
    EXPECT_EQ(value, 5);
    EXPECT_EQ(reports.errors(), "");
}

// A group comes back as a word when closing is not asked for, or when it is not the manager's
// innermost open group. A null group, and a group closed through the manager, give 1 instead.
TEST_F(ZeUndoTest, PopResultFollowsWhatWasOnTop) {
    vkUndo::Group* outer = ZE_undo_new_group("outer", true);
    vkUndo::Group* inner = ZE_undo_new_group("inner", true);

    // Not closing: the group comes back, still open.
    ZE_undo_push_group(inner);
    EXPECT_EQ(ZE_undo_pop_group(false), word(inner));
    EXPECT_EQ(inner->isClosed(), 0);

    // Closing a group that is not the manager's innermost: the group, left open.
    ZE_undo_push_group(outer);
    EXPECT_EQ(ZE_undo_pop_group(true), word(outer));
    EXPECT_EQ(outer->isClosed(), 0);

    // A null group: the new count.
    ZE_undo_push_group(outer);
    ZE_undo_push_group(nullptr);
    EXPECT_EQ(ZE_undo_pop_group(true), 1);
    ZE_undo_pop_group(false);

    // The innermost open group: closed through the manager.
    ZE_undo_push_group(inner);
    EXPECT_EQ(ZE_undo_pop_group(true), 1);
    EXPECT_EQ(inner->isClosed(), 1);
    // Once inner is closed, the manager's current group is outer, which is still open.
    EXPECT_EQ(manager()->getCurrentGroup(-1), outer);
}

// Without a manager, new_group gives null, but push_new_group still fills level 0 with a null
// entry, and the pop returns 0.
TEST_F(ZeUndoTest, WithoutManagerRecordingIsOff) {
    vkUndo::installManager(nullptr);
    EXPECT_EQ(ZE_undo_new_group("x", true), nullptr);
    EXPECT_EQ(ZE_undo_push_new_group("x", true), 0);
    EXPECT_EQ(ZE_undo_get_num_groups(), 1);
    EXPECT_EQ(ZE_undo_get_group(), nullptr);
    EXPECT_EQ(ZE_undo_pop_group(true), 0);
}

// Disabling creation pushes a null group, so get_group reports null; enabling pops it. The
// manager's disableCreation reaches the same stack.
TEST_F(ZeUndoTest, CreationSwitchPushesAndPopsANullGroup) {
    vkUndo::Group* group = ZE_undo_new_group("g", true);
    ZE_undo_push_group(group);
    ZE_undo_creation_disable(true);
    EXPECT_EQ(ZE_undo_get_group(), nullptr);
    EXPECT_EQ(ZE_undo_get_num_groups(), 2);
    ZE_undo_creation_disable(false);
    EXPECT_EQ(ZE_undo_get_group(), group);
    EXPECT_EQ(ZE_undo_get_num_groups(), 1);

    // The manager's signal reaches the same switch.
    manager()->disableCreation(true);
    EXPECT_EQ(ZE_undo_get_group(), nullptr);
    EXPECT_EQ(ZE_undo_get_num_groups(), 2);
    manager()->disableCreation(false);
    EXPECT_EQ(ZE_undo_get_group(), group);
}

// A refused push still counts for pairing. Each one makes a later pop return -1 without removing a
// group, so the ten real groups come off in reverse order. On an empty stack, both pop_group and
// creation_disable(false) report EMPTY.
TEST_F(ZeUndoTest, StackRefusesOverflowAndUnderflowAndStaysPaired) {
    std::vector<vkUndo::Group*> groups;
    for (int i = 0; i < ZE_UNDO_STACK_SIZE; ++i) {
        groups.push_back(ZE_undo_new_group("level", true));
        EXPECT_EQ(ZE_undo_push_group(groups.back()), i);
    }
    vkUndo::Group* extra = ZE_undo_new_group("extra", true);
    EXPECT_EQ(ZE_undo_push_group(extra), -1);
    EXPECT_EQ(ZE_undo_push_new_group("more", true), -1);
    EXPECT_EQ(reports.errors(), "UNDO GROUP STACK FULL: push beyond 10 groups refused\n"
                                "UNDO GROUP STACK FULL: push beyond 10 groups refused\n");
    EXPECT_EQ(ZE_undo_get_num_groups(), 10);
    EXPECT_EQ(ZE_undo_get_group(), groups.back());

    reports.clear();
    EXPECT_EQ(ZE_undo_pop_group(false), -1); // the pops of the refused pushes
    EXPECT_EQ(ZE_undo_pop_group(false), -1);
    EXPECT_EQ(ZE_undo_get_num_groups(), 10);
    for (int i = ZE_UNDO_STACK_SIZE - 1; i >= 0; --i)
        EXPECT_EQ(ZE_undo_pop_group(false), word(groups[static_cast<size_t>(i)]));
    EXPECT_EQ(reports.errors(), "");

    EXPECT_EQ(ZE_undo_pop_group(true), -1);
    ZE_undo_creation_disable(false);
    EXPECT_EQ(reports.errors(),
              "UNDO GROUP STACK EMPTY: pop refused\nUNDO GROUP STACK EMPTY: pop refused\n");
    EXPECT_EQ(ZE_undo_get_num_groups(), 0);
}

// The in-undo and in-redo flags are separate. The glue is active while either one is set.
TEST_F(ZeUndoTest, ReplayFlagsAreIndependent) {
    ZE_undo_set_in_redo(true);
    EXPECT_TRUE(ZE_undo_in_redo());
    EXPECT_FALSE(ZE_undo_in_undo());
    EXPECT_TRUE(ZE_undo_is_active());
    ZE_undo_set_in_undo(true);
    ZE_undo_set_in_redo(false);
    EXPECT_TRUE(ZE_undo_in_undo());
    EXPECT_TRUE(ZE_undo_is_active());
    ZE_undo_set_in_undo(false);
    EXPECT_FALSE(ZE_undo_is_active());
}

// Only the part after the last backslash of the file is shown. Forward slashes are kept, a
// trailing backslash leaves nothing, and a null file prints "(null)". A false report argument
// prints nothing, but the call still returns false.
TEST_F(ZeUndoTest, CallReportsNameTheCallAndTheFileBaseName) {
    EXPECT_EQ(ZE_undo_call_supported("move"), nullptr);
    EXPECT_EQ(reports.errors(), "UNSAFE call move\n");

    const struct {
        const char* file;
        const char* shown;
    } cases[] = {{"D:\\src\\edit.c", "edit.c"},
                 {"edit.c", "edit.c"},
                 {"src/edit.c", "src/edit.c"},
                 {"D:\\src\\", ""},
                 {nullptr, "(null)"}};
    for (const auto& c : cases) {
        reports.clear();
        EXPECT_FALSE(ZE_undo_call_unsupported("scale", true, c.file, 12));
        EXPECT_EQ(reports.errors(),
                  std::string("UNSUPPORTED scale from ") + c.shown + " line 12\n");
    }
    reports.clear();
    EXPECT_FALSE(ZE_undo_call_unsupported("scale", false, "D:\\src\\edit.c", 12));
    EXPECT_EQ(reports.calls(RPT_CHANNEL_ERROR), 0);
}

// Values 1 to 4 each add a fixed plane mask, and each mask contains the bits of the one before;
// each also adds one pending layer. Values 0 and 5 add nothing.
TEST_F(ZeUndoTest, CommandRedrawRequestsAddTheirPlanes) {
    int value = 0;
    // Without a group, the constructor's declare does nothing.
    SetValue command(nullptr, &value, 3); // no group: declaring does nothing
    EXPECT_EQ(command.group(), nullptr);
    const struct {
        int which;
        uint32_t planes;
    } cases[] = {{1, 0x9C0}, {2, 0x9F8}, {3, 0x9FF}, {4, 0xFFF}, {0, 0}, {5, 0}};
    for (const auto& c : cases) {
        redraw_reset_pending();
        command.redrawPlanes(static_cast<KarvoRedraw>(c.which));
        EXPECT_EQ(redraw_get_pending_planes(), c.planes) << c.which;
        EXPECT_EQ(redraw_get_pending_layers(), c.planes ? 1 : 0) << c.which;
    }
}

// declare can record several targets in the group without adding commands, and a null target is
// accepted. Only the one SetValue is counted as a command.
TEST_F(ZeUndoTest, CommandRemembersItsGroupAndDeclaresToIt) {
    vkUndo::Group* group = ZE_undo_new_group("g", true);
    int a = 0, b = 0;
    auto* command = new SetValue(group, &a, 1);
    EXPECT_EQ(command->group(), group);
    command->declare(&b);
    command->declare(nullptr);
    EXPECT_TRUE(group->isDeclared(&a));
    EXPECT_TRUE(group->isDeclared(&b));
    EXPECT_EQ(group->numCommands(), 1);
}

TEST_F(ZeUndoTest, UpdatePendingFlag) {
    vkKarvoBase_set_update_pending();
    EXPECT_TRUE(vkKarvoBase_get_update_pending());
    vkKarvoBase_clear_update_pending();
    EXPECT_FALSE(vkKarvoBase_get_update_pending());
}
