// Runs the C translation unit that uses the structure headers.
#include <gtest/gtest.h>

extern "C" int karvo_ds_c_check(void);

TEST(CHeadersTest, StructureHeadersWorkFromC) {
    EXPECT_EQ(karvo_ds_c_check(), 0);
}
