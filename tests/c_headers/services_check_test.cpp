// Runs the C translation unit that includes the application services' headers.
#include <gtest/gtest.h>

extern "C" int karvo_services_c_check(void);

TEST(CHeadersTest, ApplicationServiceHeadersWorkFromC) {
    EXPECT_EQ(karvo_services_c_check(), 0);
}
