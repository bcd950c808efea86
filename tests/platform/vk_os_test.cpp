// The base library's file operations and their error object.
#include <string>

#include <gtest/gtest.h>

#include "karvo/platform/vk_os.h"
#include "karvo_paths.h"

using karvo_test::hostExists;
using karvo_test::readHostFile;
using karvo_test::writeHostFile;
using vkUtil::Error;

// The conversion to bool is true only for a failure, so a caller tests if (error); a default Error
// has kNone and an empty message.
TEST(VkUtilErrorTest, ConvertsToTrueOnlyOnFailure) {
    Error ok;
    EXPECT_FALSE(static_cast<bool>(ok));
    EXPECT_EQ(ok.code(), Error::kNone);
    EXPECT_STREQ(ok.message(), "");
    Error bad(Error::kNotFound, "no such file: x");
    EXPECT_TRUE(static_cast<bool>(bad));
    EXPECT_EQ(bad.code(), Error::kNotFound);
    EXPECT_STREQ(bad.message(), "no such file: x");
}

TEST(VkOsTest, FailuresNameTheirCauseAndChangeNothing) {
    std::string dir = karvo_test::makeHostTempDir();
    std::string a = dir + "a", b = dir + "b", missing = dir + "missing";
    ASSERT_TRUE(writeHostFile(a, "A"));
    ASSERT_TRUE(writeHostFile(b, "B"));
    // Every operation runs while the table is built, against a holding "A" and b holding "B"; the
    // checks after the loop confirm no file changed and dir + "c" was never created.
    const struct {
        const char* what;
        Error error;
        Error::Code code;
    } cases[] = {
        {"delete null", vkOS::fileDelete(nullptr), Error::kBadArgument},
        {"copy null", vkOS::fileCopy(a.c_str(), nullptr, true), Error::kBadArgument},
        {"move null", vkOS::fileMove(nullptr, b.c_str(), true), Error::kBadArgument},
        {"delete missing", vkOS::fileDelete(missing.c_str()), Error::kNotFound},
        {"delete directory", vkOS::fileDelete(dir.c_str()), Error::kNotFound},
        {"copy missing", vkOS::fileCopy(missing.c_str(), b.c_str(), true), Error::kNotFound},
        {"copy directory", vkOS::fileCopy(dir.c_str(), (dir + "c").c_str(), true),
         Error::kNotFound},
        {"copy onto existing", vkOS::fileCopy(a.c_str(), b.c_str(), false), Error::kTargetExists},
        {"move onto existing", vkOS::fileMove(a.c_str(), b.c_str(), false), Error::kTargetExists},
        {"copy into missing directory",
         vkOS::fileCopy(a.c_str(), (dir + "no\\such\\c").c_str(), true), Error::kCannotWrite},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(static_cast<bool>(c.error)) << c.what;
        EXPECT_EQ(c.error.code(), c.code) << c.what;
        EXPECT_NE(std::string(c.error.message()), "") << c.what;
    }
    EXPECT_EQ(readHostFile(a), "A");
    EXPECT_EQ(readHostFile(b), "B");
    EXPECT_FALSE(hostExists(dir + "c"));
}

TEST(VkOsTest, CopyReplacesWholeFilesAndLeavesNoPartialFile) {
    std::string dir = karvo_test::makeHostTempDir();
    std::string a = dir + "a.bin", b = dir + "b.bin";
    std::string big;
    // 200000 bytes in a repeating pattern, far longer than b's old text, so a copy that wrote only
    // part of the file would not match.
    for (int i = 0; i < 200000; ++i)
        big += static_cast<char>(i * 7);
    ASSERT_TRUE(writeHostFile(a, big));
    ASSERT_TRUE(writeHostFile(b, "old, and longer than nothing"));
    EXPECT_FALSE(vkOS::fileCopy(a.c_str(), b.c_str(), true));
    EXPECT_EQ(readHostFile(b), big);
    // A successful copy leaves no b.bin.~copy file behind.
    EXPECT_FALSE(hostExists(b + ".~copy"));

    // Copying a file onto itself succeeds without emptying or shortening it.
    EXPECT_FALSE(vkOS::fileCopy(a.c_str(), a.c_str(), true)); // onto itself: intact
    EXPECT_EQ(readHostFile(a), big);
}

TEST(VkOsTest, MoveAndDelete) {
    std::string dir = karvo_test::makeHostTempDir();
    std::string a = dir + "a", b = dir + "b";
    ASSERT_TRUE(writeHostFile(a, "A"));
    ASSERT_TRUE(writeHostFile(b, "B"));
    // With overwrite true the move replaces b with a's contents and removes a.
    EXPECT_FALSE(vkOS::fileMove(a.c_str(), b.c_str(), true));
    EXPECT_FALSE(hostExists(a));
    EXPECT_EQ(readHostFile(b), "A");
    EXPECT_FALSE(vkOS::fileDelete(b.c_str()));
    EXPECT_FALSE(hostExists(b));
}
