// Print-out mode 2: named debug files kept in the debug-file list.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "ds_support.h"
#include "karvo/platform/ma_memory.h"
#include "karvo/util/DS/ds_structures.h"
#include "karvo/util/aa_debug.h"
#include "karvo_test.h"

using karvo_test::captureDebugOutput;
using karvo_test::readFile;

namespace {

// The process reset leaves no kind registered: before the list kind is
// registered the list cannot be made, and nothing changes.
TEST(AaDebugFilesNoKindsTest, ModeTwoBeforeTheListKindIsRegisteredChangesNothing) {
    const std::string path = karvo_test::makeTempDir() + "never.txt";
    std::string out = captureDebugOutput([&] {
        AA_set_print_out(2, const_cast<char*>(path.c_str()));
        EXPECT_EQ(AA_get_print_out(nullptr), 3);
        AA_debug_print("kept");
    });
    EXPECT_EQ(out, "Cannot create debug file list\nkept");
    EXPECT_EQ(readFile(path), "");
}

class AaDebugFilesTest : public ds_test::DsTest {
  protected:
    void SetUp() override {
        DsTest::SetUp();
        dir = karvo_test::makeTempDir();
    }
    void to(const std::string& path) { AA_set_print_out(2, const_cast<char*>(path.c_str())); }
    std::string dir;
};

TEST_F(AaDebugFilesTest, SwitchingBackToANameAppends) {
    const std::string a = dir + "a.txt", b = dir + "b.txt";
    std::FILE* old = std::fopen(a.c_str(), "w");
    ASSERT_NE(old, nullptr);
    std::fputs("stale", old);
    std::fclose(old);

    to(a);
    AA_debug_print("one ");
    char* name = nullptr;
    EXPECT_EQ(AA_get_print_out(&name), 2);
    EXPECT_EQ(name, a);
    to(b);
    AA_debug_print("other");
    AA_set_print_out(1, nullptr);
    to(a);
    AA_debug_print("two ");
    to(a); // the same name again closes the file; the next print appends
    AA_debug_print("three");
    AA_set_print_out(1, nullptr);

    EXPECT_EQ(readFile(a), "one two three") << "truncated once, appended afterwards";
    EXPECT_EQ(readFile(b), "other");
}

TEST_F(AaDebugFilesTest, CurrentNameGivenBackKeepsItsFile) {
    // The name AA_get_print_out hands out is the entry's own string: setting
    // it again finds that entry, which keeps its name, and appends.
    const std::string a = dir + "own.txt";
    to(a);
    AA_debug_print("one ");
    char* name = nullptr;
    ASSERT_EQ(AA_get_print_out(&name), 2);
    AA_set_print_out(2, name);
    AA_debug_print("two");
    char* again = nullptr;
    AA_get_print_out(&again);
    EXPECT_EQ(again, name);
    EXPECT_EQ(std::string(again), a);
    AA_set_print_out(1, nullptr);
    EXPECT_EQ(readFile(a), "one two");
}

TEST_F(AaDebugFilesTest, FileThatCannotBeOpenedFallsBackToStandardOutput) {
    to(dir + "missing/dir/x.txt");
    testing::internal::CaptureStdout();
    EXPECT_EQ(AA_debug_print("to stdout"), 9);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "to stdout");
    EXPECT_EQ(AA_get_print_out(nullptr), 2);
}

TEST_F(AaDebugFilesTest, EntryThatCannotBeAllocatedLeavesNoCurrentEntry) {
    testing::internal::CaptureStderr();
    MA_fail_after(0);
    to(dir + "e.txt");
    MA_fail_after(-1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot create debug file entry\n");
    char sentinel[] = "x";
    char* name = sentinel;
    EXPECT_EQ(AA_get_print_out(&name), 1) << "the mode is unchanged";
    // The name was not taken: a later switch makes its entry.
    to(dir + "e.txt");
    AA_debug_print("fine");
    AA_set_print_out(1, nullptr);
    EXPECT_EQ(readFile(dir + "e.txt"), "fine");
}

TEST_F(AaDebugFilesTest, FailedSwitchAwayFromCallerStreamReleasesItsEntry) {
    const long live = MA_live_blocks();
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    AA_set_print_out(3, stream);
    MA_fail_after(0);
    to(dir + "f.txt");
    MA_fail_after(-1);
    EXPECT_EQ(AA_get_print_out(nullptr), 3) << "the mode is unchanged, with no current entry";
    EXPECT_EQ(MA_live_blocks(), live) << "the caller's stream entry is released";
    testing::internal::CaptureStdout();
    AA_debug_print("out");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "out");
    AA_set_print_out(1, nullptr);
    std::fclose(stream);
}

} // namespace
