// A name that is not a frame of a sequence becomes one when a frame is set:
// its whole name is then the base name of the frames the lookup tries.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "karvo/util/db_filename.h"
#include "karvo/util/ze_filename.h"
#include "karvo_paths.h"
#include "karvo_test.h"

namespace {

class ZeFilenameFrameTest : public karvo_test::KarvoMemoryTest {
  protected:
    void SetUp() override {
        KarvoMemoryTest::SetUp();
        const std::string dir = karvo_test::makeHostTempDir();
        Db_set_project_path(dir.c_str());
        Db_set_project_name("shot");
        ASSERT_EQ(Db_init_paths(), 1);
        char out[DB_PATH_BUFFER_SIZE];
        expand_filename(out, nullptr, DIR_DATA);
        expand_filename(out, "plate.tif.0012", PIX_DATA);
        ASSERT_TRUE(karvo_test::writeHostFile(out, "frame"));
        frame12 = out;
    }
    void TearDown() override {
        Db_free_paths();
        KarvoMemoryTest::TearDown();
    }
    std::string frame12;
};

TEST_F(ZeFilenameFrameTest, SetFrameOnAWholeNameLooksUpItsFrames) {
    for (const char* name : {"plate.tif", "plate.tif.Z"}) {
        SCOPED_TRACE(name);
        ZE_Filename f(name, PIX_DATA);
        ASSERT_EQ(f.Sequence(), 0);
        f.setFrame(12);
        EXPECT_EQ(f.Sequence(), 1);
        char out[DB_PATH_BUFFER_SIZE];
        std::memset(out, 'x', sizeof out);
        const long found = f.Filename(out);
        ASSERT_NE(std::memchr(out, '\0', sizeof out), nullptr) << "the path is terminated";
        if (std::strcmp(name, "plate.tif") == 0) {
            EXPECT_EQ(found, 1);
            EXPECT_EQ(out, frame12);
        } else {
            EXPECT_EQ(found, 0) << "no file plate.tif.Z.0012";
        }
    }
}

} // namespace
