// The host service stand-ins: reporting, memory, and the OS layer.
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "karvo/platform/ma_memory.h"
#include "os_layer.h"
#include "karvo/platform/rpt_report.h"
#include "karvo_test.h"

TEST(ReportServiceTest, SinksReceiveFormattedTextPerChannel) {
    // The capture collects each channel's formatted text separately, after the printf-style
    // arguments are applied.
    karvo_test::ReportCapture capture;
    rptError("e%d", 1);
    rptDebug("d%s", "x");
    rptStatus("s%.1f", 0.5);
    rptUser("u");
    EXPECT_EQ(capture.errors(), "e1");
    EXPECT_EQ(capture.debug(), "dx");
    EXPECT_EQ(capture.status(), "s0.5");
    EXPECT_EQ(capture.user(), "u");
    // RPT_CHANNEL_COUNT is one past the last channel; the test only requires these calls to
    // return.
    rptSetSink(-1, nullptr, nullptr); // out of range: ignored
    rptSetSink(RPT_CHANNEL_COUNT, nullptr, nullptr);
}

TEST(ReportServiceTest, StopRequestIsReadInTheLowBits) {
    // Only the low byte is compared: a request of 5 must set something there, and a request of 0
    // must clear the whole value.
    EXPECT_EQ(rptCheckAbort() & 0xff, 0);
    rptRequestAbort(5);
    EXPECT_NE(rptCheckAbort() & 0xff, 0);
    rptRequestAbort(0);
    EXPECT_EQ(rptCheckAbort(), 0);
}

TEST(ReportServiceDeathTest, UnroutedErrorGoesToStandardErrorAsFormatted) {
    // No capture is installed inside the death statement, so the text goes to stderr as formatted;
    // the explicit abort makes the child die, and the anchored regex requires the output to be
    // exactly "plain text".
    EXPECT_DEATH(
        {
            rptError("plain %s", "text");
            std::abort();
        },
        "^plain text$");
}

TEST(MemoryServiceTest, CountsLiveBlocksAndFailsOnRequest) {
    long live = MA_live_blocks();
    void* a = MA_malloc(16, __LINE__, __FILE__, 1);
    // A zero-byte request still yields a non-null block that counts as live.
    void* b = MA_malloc(0, __LINE__, __FILE__, 1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(MA_live_blocks(), live + 2);
    // After MA_fail_after(1) one more allocation succeeds and the next returns null; -1 turns
    // failures off again.
    MA_fail_after(1);
    void* c = MA_malloc(8, __LINE__, __FILE__, 1);
    EXPECT_NE(c, nullptr);
    EXPECT_EQ(MA_malloc(8, __LINE__, __FILE__, 1), nullptr);
    MA_fail_after(-1);
    MA_free(a, __LINE__, __FILE__);
    MA_free(b, __LINE__, __FILE__);
    MA_free(c, __LINE__, __FILE__);
    // Freeing null is accepted and changes no count, so the live count returns to where it began.
    MA_free(nullptr, __LINE__, __FILE__);
    EXPECT_EQ(MA_live_blocks(), live);
}

TEST(OsLayerTest, PathMapping) {
    char out[64];
#ifdef _WIN32
    ASSERT_EQ(kos_native_path("C:\\proj\\pix", out, sizeof out), 0);
    EXPECT_STREQ(out, "C:\\proj\\pix");
#else
    // Off Windows a letter drive and its colon are dropped and backslashes become slashes; a digit
    // before the colon is not treated as a drive, so "1:\x" keeps its prefix.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"C:\\proj\\pix\\a.1", "/proj/pix/a.1"},
                 {"z:/tmp\\x", "/tmp/x"},
                 {"/already/posix", "/already/posix"},
                 {"rel\\dir", "rel/dir"},
                 {"1:\\x", "1:/x"},
                 {"", ""}};
    for (const auto& c : cases) {
        ASSERT_EQ(kos_native_path(c.in, out, sizeof out), 0) << c.in;
        EXPECT_STREQ(out, c.out) << c.in;
    }
    EXPECT_EQ(kos_getdrive(), 3);
#endif
    // A 4-byte buffer cannot hold "abcdef" and its terminator, so the call returns -1 and leaves
    // out empty.
    EXPECT_EQ(kos_native_path("abcdef", out, 4), -1);
    EXPECT_STREQ(out, "");
}

TEST(OsLayerTest, DirectoriesFilesAndCopies) {
    std::string dir = karvo_test::makeTempDir();
    KosStat info{};
    ASSERT_EQ(kos_stat(dir.c_str(), &info), 0);
    EXPECT_NE(info.isDirectory, 0);
    std::string sub = dir + "sub";
    EXPECT_EQ(kos_mkdir(sub.c_str()), 0);
    // Creating a directory that already exists returns -1.
    EXPECT_EQ(kos_mkdir(sub.c_str()), -1);
    std::string file = dir + "f.txt";
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("abc", f);
    std::fclose(f);
    ASSERT_EQ(kos_stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.isDirectory, 0);
    EXPECT_EQ(info.size, 3);
    std::string moved = dir + "g.txt";
    EXPECT_EQ(kos_rename(file.c_str(), moved.c_str()), 0);
    // The info pointer may be null; the old name no longer exists after the rename, so the call
    // returns -1.
    EXPECT_EQ(kos_stat(file.c_str(), nullptr), -1);
    EXPECT_EQ(kos_remove(moved.c_str()), 0);
    EXPECT_EQ(kos_stat(nullptr, nullptr), -1);
    char* copy = kos_strdup("text");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "text");
    std::free(copy);
    // The copy is released with std::free, so it comes from malloc-compatible memory; a null input
    // gives null.
    EXPECT_EQ(kos_strdup(nullptr), nullptr);
}
