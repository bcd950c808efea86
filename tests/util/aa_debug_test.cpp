// Status names, the error printer and the debug printer.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "karvo/platform/ma_memory.h"
#include "karvo/util/aa_debug.h"
#include "karvo_test.h"

using karvo_test::captureDebugOutput;
using karvo_test::readFile;

class AaDebugTest : public karvo_test::KarvoTest {};

// Codes 0 to 31 each have a name. Anything outside, including -1, 32 and 1 << 30, maps to INVALID
// STATUS CODE.
TEST_F(AaDebugTest, StatusTableHasThirtyTwoNamesAndGuardsItsBounds) {
    const struct {
        int code;
        const char* name;
    } cases[] = {{0, "NO ERROR"},
                 {1, "ARGUMENT ERROR"},
                 {3, "MEMORY FAULT"},
                 {12, "ITEM NOT FOUND"},
                 {15, "UNEXPECTED NULL STRUCTURE"},
                 {26, "MISSING CURVE(S)"},
                 {31, "EXPRESSION ERROR"},
                 {-1, "INVALID STATUS CODE"},
                 {32, "INVALID STATUS CODE"},
                 {1 << 30, "INVALID STATUS CODE"}};
    for (const auto& c : cases)
        EXPECT_STREQ(Ze_status_name(c.code), c.name) << "code " << c.code;
}

// One line in the form "ERROR <name> (file, line): message", written with a single error-channel
// call; the return is 1.
TEST_F(AaDebugTest, PrintErrorFormatsOneLine) {
    EXPECT_EQ(Ze_print_error(12, "ds.c", 42, "no such item"), 1);
    EXPECT_EQ(reports.errors(), "ERROR ITEM NOT FOUND (file ds.c, line 42): no such item");
    EXPECT_EQ(reports.calls(RPT_CHANNEL_ERROR), 1);
}

// Code 99 is past the table and gets the invalid-code name.
TEST_F(AaDebugTest, PrintErrorOutsideTableNamesItWithoutReadingPastIt) {
    EXPECT_EQ(Ze_print_error(99, "f", 1, "m"), 1);
    EXPECT_EQ(reports.errors(), "ERROR INVALID STATUS CODE (file f, line 1): m");
}

// Code 0 writes nothing, yet the return is still 1.
TEST_F(AaDebugTest, PrintConditionalIsSilentOnlyForNoError) {
    EXPECT_EQ(Ze_print_conditional(0, "f", 1, "m"), 1);
    EXPECT_EQ(reports.calls(RPT_CHANNEL_ERROR), 0);
    EXPECT_EQ(Ze_print_conditional(12, "f", 2, "m"), 1);
    EXPECT_EQ(reports.errors(), "ERROR ITEM NOT FOUND (file f, line 2): m");
}

TEST_F(AaDebugTest, ExportedVariablesStartAtZero) {
    EXPECT_EQ(zelkor_debug, 0);
    EXPECT_EQ(Ze_err_ignore, 0);
}

// At level 2 the assert line gets six spaces, three per level. Its return of 26 counts the assert
// text only, without the indentation. After the -2 and the first -1 nothing is indented; after the
// second -1 three spaces are.
TEST_F(AaDebugTest, IndentationLevelsAndAssertLine) {
    std::string out = captureDebugOutput([] {
        AA_set_indent(2);
        EXPECT_EQ(Aa_print_assert("f", 3, "x"), 26);
        AA_set_indent(0);
        AA_set_indent(-2); // level -1: no indentation
        EXPECT_EQ(AA_indent(), 1);
        AA_debug_print("|");
        AA_set_indent(-1); // back to 0
        AA_indent();
        AA_debug_print("|");
        AA_set_indent(-1);
        AA_indent();
        AA_debug_print("|");
    });
    EXPECT_EQ(out, "      ASSERT (file f, line 3): x||   |");
}

// The name is written only in mode 2. Elsewhere it stays as passed, and the mode is returned as
// set, even 7.
TEST_F(AaDebugTest, GetPrintOutLeavesNameAloneOutsideModeTwo) {
    char sentinel[] = "untouched";
    char* name = sentinel;
    EXPECT_EQ(AA_get_print_out(&name), 1);
    EXPECT_EQ(name, sentinel);
    AA_set_print_out(0, nullptr);
    EXPECT_EQ(AA_get_print_out(&name), 0);
    AA_set_print_out(7, nullptr);
    EXPECT_EQ(AA_get_print_out(nullptr), 7);
    EXPECT_EQ(name, sentinel);
}

// "42-ab" is five characters, the count returned.
TEST_F(AaDebugTest, DebugPrintReturnsCharacterCount) {
    std::string out = captureDebugOutput([] { EXPECT_EQ(AA_debug_print("%d-%s", 42, "ab"), 5); });
    EXPECT_EQ(out, "42-ab");
}

// A null stream for mode 3 is ignored, and printing still reaches the destination already in
// force.
TEST_F(AaDebugTest, ModeThreeWithNullStreamKeepsDestination) {
    std::string out = captureDebugOutput([] {
        AA_set_print_out(3, nullptr);
        EXPECT_EQ(AA_get_print_out(nullptr), 3);
        AA_debug_print("still here");
    });
    EXPECT_EQ(out, "still here");
}

// The failure message is itself indented one level (three spaces), and the mode read back is 3,
// not 2.
TEST_F(AaDebugTest, ModeTwoWithNullNameChangesNothing) {
    std::string out = captureDebugOutput([] {
        AA_set_indent(1);
        AA_set_print_out(2, nullptr);
        EXPECT_EQ(AA_get_print_out(nullptr), 3);
    });
    EXPECT_EQ(out, "   Cannot open debug output file\n");
}

// Setting the same stream twice and then leaving mode 3 brings the live block count back to its
// start. Each replaced entry is released.
TEST_F(AaDebugTest, CallerStreamEntryIsReleasedWhenReplaced) {
    long live = MA_live_blocks();
    FILE* a = std::tmpfile();
    ASSERT_NE(a, nullptr);
    AA_set_print_out(3, a);
    AA_set_print_out(3, a);
    AA_set_print_out(1, nullptr);
    EXPECT_EQ(MA_live_blocks(), live);
    std::fclose(a);
}

// When the entry for the new stream cannot be allocated, a message is printed and output keeps
// going where it went before.
TEST_F(AaDebugTest, ModeThreeEntryAllocationFailureKeepsDestination) {
    std::string out = captureDebugOutput([] {
        FILE* other = std::tmpfile();
        MA_fail_after(0);
        AA_set_print_out(3, other);
        MA_fail_after(-1);
        EXPECT_EQ(AA_get_print_out(nullptr), 3);
        AA_debug_print("x");
        std::fclose(other);
    });
    EXPECT_EQ(out, "Cannot create debug file entry\nx");
}
