// Font properties.
#include <vector>

#include <gtest/gtest.h>

#include "karvo/util/FontProperties.h"
#include "karvo_test.h"

class FontPropertiesTest : public karvo_test::KarvoTest {};

// The size range is 1 to 720 with default 10. The size bit is 1 within the all-properties mask
// 255.
TEST_F(FontPropertiesTest, ConstantsAndDefault) {
    EXPECT_EQ(FontProperties::k_defaultFontSize, 10);
    EXPECT_EQ(FontProperties::k_minFontSize, 1);
    EXPECT_EQ(FontProperties::k_maxFontSize, 720);
    EXPECT_EQ(FontProperties::allPropertiesMask, 255);
    EXPECT_EQ(FontProperties::sizePropertyMask, 1);
    EXPECT_EQ(FontProperties().getFontSize(), 10);
    // Taking the address needs the exported definitions, not just the values.
    const int* maxSize = &FontProperties::k_maxFontSize;
    EXPECT_EQ(*maxSize, 720);
}

// Each request goes through both the constructor and setFontSize. Both clamp to the nearer bound
// (0 and -5 become 1, 721 becomes 720) and write the same debug report, while in-range sizes
// report nothing.
TEST_F(FontPropertiesTest, InvalidSizesAreClampedAndReported) {
    const struct {
        int requested;
        int stored;
        const char* report;
    } cases[] = {
        {1, 1, ""},
        {720, 720, ""},
        {12, 12, ""},
        {0, 1, "FontProperties::setFontSize invalid fontsize 0, clamping to allowed range 1\n"},
        {-5, 1, "FontProperties::setFontSize invalid fontsize -5, clamping to allowed range 1\n"},
        {721, 720,
         "FontProperties::setFontSize invalid fontsize 721, clamping to allowed range 720\n"},
    };
    for (const auto& c : cases) {
        // Clearing before each path means a report can only come from the path just run.
        reports.clear();
        FontProperties constructed(c.requested);
        EXPECT_EQ(constructed.getFontSize(), c.stored) << c.requested;
        EXPECT_EQ(reports.debug(), c.report) << c.requested;
        reports.clear();
        FontProperties set;
        set.setFontSize(c.requested);
        EXPECT_EQ(set.getFontSize(), c.stored) << c.requested;
        EXPECT_EQ(reports.debug(), c.report) << c.requested;
        // An empty expected report marks the in-range cases, so isValidFontSize must agree with
        // the clamping exactly.
        EXPECT_EQ(FontProperties::isValidFontSize(c.requested), c.report[0] == '\0');
    }
}

// The second argument is a property mask. With the size bit (1), 10 against 12 gives -1 and 1.
// With 254, the full mask minus the size bit, sizes are ignored and the result is 0.
TEST_F(FontPropertiesTest, CompareLooksAtTheSizeOnlyWhenAsked) {
    FontProperties ten(10), twelve(12);
    EXPECT_EQ(ten.compare(twelve, 1), -1);
    EXPECT_EQ(twelve.compare(ten, 1), 1);
    EXPECT_EQ(ten.compare(FontProperties(10), 255), 0);
    EXPECT_EQ(ten.compare(twelve, 254), 0);
    EXPECT_TRUE(ten.isScaledEquivalent(twelve));
    EXPECT_TRUE(twelve.isScaledEquivalent(ten));
}

// Sixteen sizes; a second call returns the same vector object, not a rebuilt one.
TEST_F(FontPropertiesTest, StandardSizesAreBuiltOnce) {
    const std::vector<int>& sizes = FontProperties::getStandardFontSizes();
    EXPECT_EQ(sizes,
              (std::vector<int>{8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}));
    EXPECT_EQ(&FontProperties::getStandardFontSizes(), &sizes);
}

// FontProperties_assign copies the source into the destination and returns the source. b set to
// 1000 clamps to 720 while a keeps 24, so the copy is independent.
TEST_F(FontPropertiesTest, PlainFunctionInterfaceToleratesNull) {
    FontProperties* a = FontProperties_alloc();
    FontProperties* b = FontProperties_alloc();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(FontProperties_getFontSize(a), 10);
    FontProperties_setFontSize(a, 24);
    EXPECT_EQ(FontProperties_getFontSize(a), 24);
    EXPECT_EQ(FontProperties_assign(b, a), a);
    EXPECT_EQ(FontProperties_getFontSize(b), 24);
    FontProperties_setFontSize(b, 1000);
    EXPECT_EQ(FontProperties_getFontSize(b), 720);
    EXPECT_EQ(FontProperties_getFontSize(a), 24);

    // Null handling: get gives 0, set does nothing, assign into null returns the source, assign
    // from null returns null and leaves a at 24, and free accepts null.
    EXPECT_EQ(FontProperties_getFontSize(nullptr), 0);
    FontProperties_setFontSize(nullptr, 5);
    EXPECT_EQ(FontProperties_assign(nullptr, a), a);
    EXPECT_EQ(FontProperties_assign(a, nullptr), nullptr);
    EXPECT_EQ(FontProperties_getFontSize(a), 24);
    FontProperties_free(nullptr);
    FontProperties_free(a);
    FontProperties_free(b);
}
