// mat_catalogue_test.cpp - catalogue 4: its entries, their default
// severities and the counted initialiser.
#include <gtest/gtest.h>

#include "karvo/math/RWMatrixError.h"
#include "karvo_test.h"

namespace {

TEST(MatCatalogueTest, TwentySixEntriesWithTheirDefaults) {
    // Entries 0 and 14 to 19 continue; every other one terminates.
    for (unsigned entry = 0; entry < 26; ++entry) {
        SCOPED_TRACE(entry);
        const RWMessageEntry* message = RWFindMessage(std::uint16_t(0x4000 + entry));
        ASSERT_NE(message, nullptr);
        const bool continues = entry == 0 || (entry >= 14 && entry <= 19);
        EXPECT_EQ(message->severity == 0, continues);
    }
    EXPECT_EQ(RWFindMessage(0x401A), nullptr);
    EXPECT_STREQ(RWFindMessage(RWMATX_RESTORESIZE)->format,
                 "Restoring %s, data vector len %d, expected %u");
}

TEST(MatCatalogueTest, ContinuingEntriesReportAndReturn) {
    karvo_test::ReportCapture reports;
    RWRaise(RWErrorDescriptor{RWMATX_NOTSYM, RW_DEFAULT, RWTAG_MATRIX});
    RWRaise(RWErrorDescriptor{RWMATX_INTERNAL, RW_DEFAULT, RWTAG_MATRIX});
    EXPECT_EQ(reports.errors(), "** matrix not symmetric.\n** Processing continues.\n"
                                "** Internal error, you've found a bug.\n"
                                "** Processing continues.\n");
}

TEST(MatCatalogueTest, InitialisersAreCounted) {
    // The modules' static initialisers hold the catalogue: one more instance
    // coming and going leaves it registered.
    { const RWMATXInit extra; }
    const RWMATXInit a;
    RWMATXInit b(a);
    b = a;
    EXPECT_NE(RWFindMessage(RWMATX_SQUARE), nullptr);
}

} // namespace
