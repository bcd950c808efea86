// Runs the C translation unit that includes the plain-function headers.
#include <gtest/gtest.h>

extern "C" int karvo_c_check(void);

TEST(CHeadersTest, PlainFunctionHeadersWorkFromC) {
    EXPECT_EQ(karvo_c_check(), 0);
}
