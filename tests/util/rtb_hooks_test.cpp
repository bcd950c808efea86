// Host hook slots, pending-redraw bookkeeping and cursor procedures.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "karvo/platform/ma_memory.h"
#include "karvo/util/rtb_hooks.h"

// The host's types are only named by the library; the tests give them bodies.
struct PS_Polygon {
    int id;
};
struct PS_Polyset {
    int id;
};
struct PS_Vertex {
    int id;
};
struct Dag_node {
    int id;
};
struct MO_tess_data {
    int id;
};

namespace {

// What the fake host functions saw: one line per call, "name(args)".
std::vector<std::string> gCalls;

std::string args(std::initializer_list<RTB_Value> values) {
    std::string s;
    for (RTB_Value v : values)
        s += (s.empty() ? "" : ",") + std::to_string(static_cast<long long>(v));
    return s;
}
void record(const char* name, std::initializer_list<RTB_Value> values) {
    gCalls.push_back(std::string(name) + "(" + args(values) + ")");
}

void fakeAction() {
    record("action", {});
}
bool fakeFlag() {
    record("flag", {});
    return true;
}
RTB_Value fakeQuery0() {
    record("q0", {});
    return 70;
}
RTB_Value fakeQuery1(RTB_Value a) {
    record("q1", {a});
    return a + 100;
}
RTB_Value fakeQuery2(RTB_Value a, RTB_Value b) {
    record("q2", {a, b});
    return a * b;
}
RTB_Value fakeQuery4(RTB_Value a, RTB_Value b, RTB_Value c, RTB_Value d) {
    record("q4", {a, b, c, d});
    return a + b + c + d;
}
void fakeNotify1(RTB_Value a) {
    record("n1", {a});
}
void fakeNotify2(RTB_Value a, RTB_Value b) {
    record("n2", {a, b});
}
void fakeNotify3(RTB_Value a, RTB_Value b, RTB_Value c) {
    record("n3", {a, b, c});
}
void fakeNotifyFlag(RTB_Value a, bool flag) {
    record("nf", {a, flag ? 1 : 0});
}
void fakePolygon(PS_Polygon* p) {
    record("polygon", {p->id});
}
void fakePolyset(PS_Polyset* p) {
    record("polyset", {p->id});
}
void fakeDag(Dag_node* n) {
    record("dag", {n->id});
}
void fakeTess(MO_tess_data* d) {
    record("tess", {d->id});
}
void fakeVertexCopy(PS_Vertex& a, PS_Vertex& b) {
    record("vcopy", {a.id, b.id});
}
void fakeVertex(PS_Vertex& v) {
    record("vertex", {v.id});
}
char* fakeExpand(const char* name, int flag) {
    record("expand", {flag});
    std::string text = std::string(name) + ".iff";
    char* out = static_cast<char*>(
        MA_malloc(static_cast<uint32_t>(text.size() + 1), __LINE__, __FILE__, 1));
    std::copy(text.c_str(), text.c_str() + text.size() + 1, out);
    return out;
}

// One slot: installs a fake (or empties the slot), and calls its caller with
// fixed arguments, returning the caller's result as a word.
struct Slot {
    const char* name;
    void (*install)(bool withFake);
    RTB_Value (*call)();
    const char* expectedCall; // what the fake records
    RTB_Value expectedResult; // the fake's result (0 for callers without one)
};

PS_Polygon gPolygon{11};
PS_Polyset gPolyset{12};
Dag_node gNode{13};
MO_tess_data gTess{14};
PS_Vertex gVertexA{15}, gVertexB{16};

#define KARVO_SLOT(setter, fake, callExpr, expected, result)                                         \
    {                                                                                                \
#setter,                                                                                     \
            [](bool                                                                                  \
                   on) { setter(on ? fake : nullptr); },                                             \
                                                      []() -> RTB_Value { return callExpr; },        \
                                                                                           expected, \
                                                                                           result    \
    }
#define KARVO_VOID(expr) ((expr), RTB_Value(0))

const Slot kSlots[] = {
    KARVO_SLOT(rtbInit_redrawSetRedrawPending, fakeAction, KARVO_VOID(redraw_any_pending()),
               "action()", 0),
    KARVO_SLOT(rtbInit_createItermats, fakeQuery1, create_itermats(5), "q1(5)", 105),
    KARVO_SLOT(rtbInit_freeBranchItermats, fakeNotify3, KARVO_VOID(free_branch_itermats(1, 2, 3)),
               "n3(1,2,3)", 0),
    KARVO_SLOT(rtbInit_AllocHanger, fakeQuery0, alloc_hanger(), "q0()", 70),
    KARVO_SLOT(rtbInit_FreeHangerList, fakeNotify1, KARVO_VOID(free_hanger_list(9)), "n1(9)", 0),
    KARVO_SLOT(rtbInit_InsertHanger, fakeQuery4, insert_hanger(1, 2, 3, 4), "q4(1,2,3,4)", 10),
    KARVO_SLOT(rtbInit_PrintHangerList, fakeNotify2, KARVO_VOID(print_hanger_list(7, 8)), "n2(7,8)",
               0),
    KARVO_SLOT(rtbInit_PolysetDeletePolygon, fakePolygon,
               KARVO_VOID(PS_polygon_delete_notify(&gPolygon)), "polygon(11)", 0),
    KARVO_SLOT(rtbInit_PolysetDelete, fakePolyset, KARVO_VOID(PS_polyset_delete_notify(&gPolyset)),
               "polyset(12)", 0),
    KARVO_SLOT(rtbInit_PolysetDeleteParent, fakeDag,
               KARVO_VOID(PS_setInteractiveDeleteHackParent(&gNode)), "dag(13)", 0),
    KARVO_SLOT(rtbInit_PolysetNew, fakePolyset, KARVO_VOID(Ps_interactiveNewHack(&gPolyset)),
               "polyset(12)", 0),
    KARVO_SLOT(rtbInit_PolysetVertexCopy, fakeVertexCopy,
               KARVO_VOID(Ps_interactiveVertexCopyHack(gVertexA, gVertexB)), "vcopy(15,16)", 0),
    KARVO_SLOT(rtbInit_PolysetVertexDelete, fakeVertex,
               KARVO_VOID(Ps_interactiveVertexDeleteHack(gVertexB)), "vertex(16)", 0),
    KARVO_SLOT(rtbInit_PolysetDeletePolysetStart, fakePolyset,
               KARVO_VOID(Ps_interactivePolysetDeleteHackStart(&gPolyset)), "polyset(12)", 0),
    KARVO_SLOT(rtbInit_PolysetDeletePolysetFinish, fakePolyset,
               KARVO_VOID(Ps_interactivePolysetDeleteHackFinish(&gPolyset)), "polyset(12)", 0),
    KARVO_SLOT(rtbInit_GetNewPolysetDefaultNormalsDisplay, fakeFlag,
               RTB_Value(get_NewPolyset_defaultNormalsDisplay()), "flag()", 1),
    KARVO_SLOT(rtbInit_GetNewPolysetDefaultVertDisplay, fakeFlag,
               RTB_Value(get_NewPolyset_defaultVertDisplay()), "flag()", 1),
    KARVO_SLOT(rtbInit_copyRenderInfo, fakeQuery2, RI_copyRenderInfo(6, 7), "q2(6,7)", 42),
    KARVO_SLOT(rtbInit_freeRenderInfo, fakeNotify1, KARVO_VOID(RI_freeRenderInfo(3)), "n1(3)", 0),
    KARVO_SLOT(rtbInit_getShaderList, fakeQuery1, RI_getShaderList(1), "q1(1)", 101),
    KARVO_SLOT(rtbInit_getNext, fakeQuery1, RI_getNext(2), "q1(2)", 102),
    KARVO_SLOT(rtbInit_getName, fakeQuery1, RI_getName(3), "q1(3)", 103),
    KARVO_SLOT(rtbInit_getPSColoured, fakeQuery1, RI_getPSColoured(4), "q1(4)", 104),
    KARVO_SLOT(rtbInit_setPSColoured, fakeNotify2, KARVO_VOID(RI_setPSColoured(4, 5)), "n2(4,5)",
               0),
    KARVO_SLOT(rtbInit_showLightInShaderList, fakeNotifyFlag,
               KARVO_VOID(RI_showLightInShaderList(8, true)), "nf(8,1)", 0),
    KARVO_SLOT(rtbInit_light_lister_delentry, fakeNotify1, KARVO_VOID(RI_light_lister_delentry(2)),
               "n1(2)", 0),
    KARVO_SLOT(rtbInit_MOTessFreeData, fakeTess, KARVO_VOID(MO_tess_free_data(&gTess)), "tess(14)",
               0),
};

#undef KARVO_SLOT
#undef KARVO_VOID

class RtbHooksTest : public ::testing::Test {
  protected:
    void SetUp() override { gCalls.clear(); }
    void TearDown() override {
        for (const Slot& s : kSlots)
            s.install(false);
        rtbInit_Ar_expand_pixname(nullptr);
        redraw_reset_pending();
        redraw_reset_vectors_drawn();
        set_cursor_procedure(nullptr);
        for (ZE_CursorProcedure fn : {cursorF, cursorG, cursorSlot, cursorAddsG})
            remove_cursor_procedure(fn);
    }
    static void cursorF(RTB_Value a) { record("f", {a}); }
    static void cursorG(RTB_Value a) { record("g", {a}); }
    static void cursorSlot(RTB_Value a) { record("slot", {a}); }
    static void cursorAddsG(RTB_Value a) {
        record("adds-g", {a});
        add_cursor_procedure(cursorG);
    }
    static std::vector<std::string> dispatch(RTB_Value a) {
        gCalls.clear();
        get_cursor_procedure()(a);
        return gCalls;
    }
};

using Calls = std::vector<std::string>;

} // namespace

TEST_F(RtbHooksTest, EmptySlotsGiveTheirDefaultsAndCallNothing) {
    for (const Slot& s : kSlots)
        EXPECT_EQ(s.call(), 0) << s.name;
    EXPECT_EQ(Ar_expand_pixname("a.1", 1), nullptr);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(RtbHooksTest, InstalledFunctionsGetTheArgumentsAndGiveTheResult) {
    for (const Slot& s : kSlots) {
        s.install(true);
        gCalls.clear();
        EXPECT_EQ(s.call(), s.expectedResult) << s.name;
        EXPECT_EQ(gCalls, Calls{s.expectedCall}) << s.name;
        s.install(false); // null returns the caller to its default
        gCalls.clear();
        EXPECT_EQ(s.call(), 0) << s.name;
        EXPECT_TRUE(gCalls.empty()) << s.name;
    }
}

TEST_F(RtbHooksTest, ImageNameExpansionHandsOverANewName) {
    rtbInit_Ar_expand_pixname(fakeExpand);
    long live = MA_live_blocks();
    char* name = Ar_expand_pixname("pix\\a.7", 1);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "pix\\a.7.iff");
    EXPECT_EQ(gCalls, Calls{"expand(1)"});
    MA_free(name, __LINE__, __FILE__);
    EXPECT_EQ(MA_live_blocks(), live);
}

TEST_F(RtbHooksTest, SmallestLayerCountWinsAndZeroClears) {
    const struct {
        int32_t add;
        int32_t pending;
    } steps[] = {{5, 5},
                 {3, 3},
                 {4, 3},
                 {3, 3},
                 {0, 0},
                 {9, 9},
                 // signed comparison: a negative count is not replaced, not even by 0
                 {-2, -2},
                 {7, -2},
                 {0, -2}};
    for (const auto& s : steps) {
        redraw_add_pending_layers(s.add);
        EXPECT_EQ(redraw_get_pending_layers(), s.pending) << "after adding " << s.add;
    }
}

TEST_F(RtbHooksTest, PlaneAddersAndRemoval) {
    const struct {
        int32_t (*add)(void);
        uint32_t mask;
    } adders[] = {{redraw_add_active_planes, 0x9C0},
                  {redraw_add_model_planes, 0x9F8},
                  {redraw_add_template_planes, 0x9FF},
                  {redraw_add_window_planes, 0xFFF}};
    for (const auto& a : adders) {
        redraw_reset_pending();
        EXPECT_EQ(a.add(), 1);
        EXPECT_EQ(redraw_get_pending_planes(), a.mask);
        EXPECT_EQ(redraw_get_pending_layers(), 1);
    }

    redraw_reset_pending();
    redraw_add_model_planes();
    redraw_remove_planes(0x9F8);
    EXPECT_EQ(redraw_get_pending_planes(), 0u);
    EXPECT_EQ(redraw_get_pending_layers(), 0);

    EXPECT_EQ(redraw_add_planes(0x3, 4), 4);
    redraw_remove_planes(0x1); // a plane is left: the layer count stays
    EXPECT_EQ(redraw_get_pending_planes(), 0x2u);
    EXPECT_EQ(redraw_get_pending_layers(), 4);
}

TEST_F(RtbHooksTest, RedrawAddsThenAsksTheHostAndNeverClears) {
    rtbInit_redrawSetRedrawPending(fakeAction);
    redraw(0x10, 2);
    EXPECT_EQ(gCalls, Calls{"action()"});
    EXPECT_EQ(redraw_get_pending_planes(), 0x10u);
    EXPECT_EQ(redraw_get_pending_layers(), 2);
    EXPECT_EQ(redraw_get_pending_redraw_all(), 0);
    redraw_all();
    EXPECT_EQ(gCalls.size(), 2u);
    EXPECT_EQ(redraw_get_pending_redraw_all(), 1);
    redraw_remove_redraw_all();
    EXPECT_EQ(redraw_get_pending_redraw_all(), 0);
    redraw_add_all();
    redraw_reset_pending();
    EXPECT_EQ(redraw_get_pending_planes(), 0u);
    EXPECT_EQ(redraw_get_pending_layers(), 0);
    EXPECT_EQ(redraw_get_pending_redraw_all(), 0);
}

TEST_F(RtbHooksTest, VectorsDrawnCounterAddsAndWraps) {
    EXPECT_EQ(redraw_get_vectors_drawn(), 0);
    EXPECT_EQ(redraw_add_vectors_drawn(5), 5);
    EXPECT_EQ(redraw_add_vectors_drawn(-2), 3);
    redraw_reset_vectors_drawn();
    redraw_add_vectors_drawn(2147483647);
    EXPECT_EQ(redraw_add_vectors_drawn(1), -2147483647 - 1);
}

TEST_F(RtbHooksTest, CursorListDropsAdjacentRepeatsAndRemovesEveryCopy) {
    add_cursor_procedure(nullptr);
    EXPECT_TRUE(dispatch(1).empty());
    for (ZE_CursorProcedure fn : {cursorF, cursorF, cursorG, cursorF})
        add_cursor_procedure(fn);
    EXPECT_EQ(dispatch(1), (Calls{"f(1)", "g(1)", "f(1)"}));
    remove_cursor_procedure(cursorF);
    EXPECT_EQ(dispatch(2), Calls{"g(2)"});
    remove_cursor_procedure(cursorF); // absent: nothing changes
    EXPECT_EQ(dispatch(3), Calls{"g(3)"});
}

TEST_F(RtbHooksTest, DispatcherCallsTheSlotFirstThenTheListInOrder) {
    add_cursor_procedure(cursorG);
    add_cursor_procedure(cursorF);
    set_cursor_procedure(cursorSlot);
    EXPECT_EQ(dispatch(7), (Calls{"slot(7)", "g(7)", "f(7)"}));
    set_cursor_procedure(cursorF);
    EXPECT_EQ(dispatch(8), (Calls{"f(8)", "g(8)", "f(8)"}));
    set_cursor_procedure(nullptr);
    EXPECT_EQ(dispatch(9), (Calls{"g(9)", "f(9)"}));
}

TEST_F(RtbHooksTest, ProcedureChangingTheListTakesEffectNextTime) {
    add_cursor_procedure(cursorAddsG);
    EXPECT_EQ(dispatch(1), Calls{"adds-g(1)"});
    EXPECT_EQ(dispatch(2), (Calls{"adds-g(2)", "g(2)"}));
}
