// Runs the C translation unit that uses the item-list headers.
#include <gtest/gtest.h>

extern "C" int karvo_anim_c_check(void);

TEST(CHeadersTest, ItemListHeadersWorkFromC) {
    EXPECT_EQ(karvo_anim_c_check(), 0);
}
