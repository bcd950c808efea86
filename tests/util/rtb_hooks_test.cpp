// Host hook slots, pending-redraw bookkeeping and cursor procedures.
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "karvo/platform/ma_memory.h"
#include "karvo/util/rtb_hooks.h"
#include "karvo_test.h"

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

// The image-name expansion's result: a new name from the memory service.
char* fakeExpandResult(const char* name, int) {
    std::string text = std::string(name) + ".iff";
    char* out = static_cast<char*>(
        MA_malloc(static_cast<uint32_t>(text.size() + 1), __LINE__, __FILE__, 1));
    std::copy(text.c_str(), text.c_str() + text.size() + 1, out);
    return out;
}
template <typename... P>
char* fakeExpandResult(P...) {
    return nullptr;
}

// Distinct arguments for every parameter position, by parameter type.
PS_Vertex gVertexA{15}, gVertexB{16};

// Words and integers (RTB_Value is int on 32-bit targets) count up from 5.
template <typename T>
struct Arg {
    static_assert(std::is_integral<T>::value, "no argument for this parameter type");
    static T get(int position) { return T(5 + position); }
};
template <>
struct Arg<bool> {
    static bool get(int position) { return position % 2 == 1; }
};
template <>
struct Arg<const char*> {
    static const char* get(int) { return "pix\\a.7"; }
};
// Host records: one of each type, with id 11.
template <typename Host>
struct Arg<Host*> {
    static Host* get(int) {
        static Host host{11};
        return &host;
    }
};
template <>
struct Arg<PS_Vertex&> {
    static PS_Vertex& get(int position) { return position == 0 ? gVertexA : gVertexB; }
};

// How a fake records an argument: words as they are, host records by id.
template <typename T>
typename std::enable_if<std::is_integral<T>::value, RTB_Value>::type word(T v) {
    return static_cast<RTB_Value>(v);
}
RTB_Value word(const char* v) {
    return static_cast<RTB_Value>(std::string(v).size());
}
template <typename Host>
RTB_Value word(Host* v) {
    return v->id;
}
RTB_Value word(PS_Vertex& v) {
    return v.id;
}

// A fake host function of every slot type: it records its arguments and
// returns a result made from them.
template <typename F>
struct Fake;
template <typename R, typename... P>
struct Fake<R (*)(P...)> {
    static R fn(P... p) {
        const std::initializer_list<RTB_Value> words = {word(p)...};
        record("fake", words);
        if constexpr (std::is_same<R, RTB_Value>::value) {
            RTB_Value sum = 100;
            for (RTB_Value w : words)
                sum += w;
            return sum;
        } else if constexpr (std::is_same<R, bool>::value) {
            return true;
        } else if constexpr (std::is_same<R, char*>::value) {
            return fakeExpandResult(p...);
        }
    }
};

// A caller's result as text; a name handed over is read and released.
template <typename R>
std::string text(R r) {
    return std::to_string(static_cast<long long>(r));
}
std::string text(char* name) {
    if (!name)
        return "null";
    std::string out = name;
    MA_free(name, __LINE__, __FILE__);
    return out;
}

// Calls fn with the distinct arguments of its parameter types and returns
// its result as text ("" for none).
template <typename R, typename... P, size_t... I>
std::string invokeAt(R (*fn)(P...), std::index_sequence<I...>) {
    if constexpr (std::is_void<R>::value) {
        fn(Arg<P>::get(static_cast<int>(I))...);
        return "";
    } else {
        return text(fn(Arg<P>::get(static_cast<int>(I))...));
    }
}
template <typename R, typename... P>
std::string invoke(R (*fn)(P...)) {
    return invokeAt(fn, std::index_sequence_for<P...>());
}

// One slot: installs its fake (or empties the slot), calls its caller, and
// calls the fake directly with the same arguments.
struct Slot {
    const char* name;
    void (*install)(bool withFake);
    std::string (*call)();
    std::string (*callFake)();
    std::string emptyResult; // the caller's result for an empty slot
};

template <typename R>
std::string emptyText() {
    if constexpr (std::is_void<R>::value)
        return "";
    else
        return text(R());
}

#define KARVO_SLOT_ROW(setter, type, result, caller, parameters, arguments)                        \
    {#setter, [](bool on) { setter(on ? &Fake<type>::fn : nullptr); },                             \
     []() { return invoke(&caller); }, []() { return invoke(&Fake<type>::fn); },                   \
     emptyText<result>()},
const Slot kSlots[] = {RTB_HOOK_SLOTS(KARVO_SLOT_ROW) RTB_HOOK_SLOTS_CXX(KARVO_SLOT_ROW)};
#undef KARVO_SLOT_ROW

// The process state is reset before every test: every slot empty, nothing
// pending, no cursor procedure.
class RtbHooksTest : public karvo_test::KarvoTest {
  protected:
    void SetUp() override {
        KarvoTest::SetUp();
        gCalls.clear();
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
    EXPECT_EQ(sizeof kSlots / sizeof kSlots[0], 28u);
    for (const Slot& s : kSlots)
        EXPECT_EQ(s.call(), s.emptyResult) << s.name;
    EXPECT_EQ(Ar_expand_pixname("a.1", 1), nullptr);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(RtbHooksTest, InstalledFunctionsGetTheArgumentsAndGiveTheResult) {
    for (const Slot& s : kSlots) {
        gCalls.clear();
        const std::string direct = s.callFake();
        const Calls directCalls = gCalls;
        ASSERT_EQ(directCalls.size(), 1u) << s.name;
        s.install(true);
        gCalls.clear();
        EXPECT_EQ(s.call(), direct) << s.name;
        EXPECT_EQ(gCalls, directCalls) << s.name;
        s.install(false); // null returns the caller to its default
        gCalls.clear();
        EXPECT_EQ(s.call(), s.emptyResult) << s.name;
        EXPECT_TRUE(gCalls.empty()) << s.name;
    }
}

TEST_F(RtbHooksTest, ImageNameExpansionHandsOverANewName) {
    rtbInit_Ar_expand_pixname(&Fake<RTB_ExpandName>::fn);
    long live = MA_live_blocks();
    char* name = Ar_expand_pixname("pix\\a.7", 1);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "pix\\a.7.iff");
    EXPECT_EQ(gCalls, Calls{"fake(7,1)"});
    MA_free(name, __LINE__, __FILE__);
    EXPECT_EQ(MA_live_blocks(), live);
}

TEST_F(RtbHooksTest, ProcessResetEmptiesTheSlotsAndForgetsThePendingRedraw) {
    for (const Slot& s : kSlots)
        s.install(true);
    redraw_add_planes(0x30, 2);
    redraw_add_all();
    redraw_add_vectors_drawn(9);
    add_cursor_procedure(cursorF);
    set_cursor_procedure(cursorSlot);
    karvo_test::resetProcessState();
    gCalls.clear();
    for (const Slot& s : kSlots)
        EXPECT_EQ(s.call(), s.emptyResult) << s.name;
    EXPECT_EQ(dispatch(1), Calls{});
    EXPECT_EQ(redraw_get_pending_planes(), 0u);
    EXPECT_EQ(redraw_get_pending_layers(), 0);
    EXPECT_EQ(redraw_get_pending_redraw_all(), 0);
    EXPECT_EQ(redraw_get_vectors_drawn(), 0);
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
    rtbInit_redrawSetRedrawPending(&Fake<RTB_Action>::fn);
    redraw(0x10, 2);
    EXPECT_EQ(gCalls, Calls{"fake()"});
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
