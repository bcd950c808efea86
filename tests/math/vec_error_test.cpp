// vec_error_test.cpp - the message catalogues, the raise path and the default
// handler of the numeric layer.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "karvo/math/RWMathError.h"
#include "karvo_test.h"
#include "regex_literal.h"

namespace {

using karvo_test::KarvoTest;
using karvo_test::regexLiteral;

// The fixture's reports captures what the raise path prints on the error channel.
class RWMathErrorTest : public KarvoTest {};

// Each row gives a code, whether its default terminates (only zero against nonzero severity is
// compared) and the exact format text.
TEST_F(RWMathErrorTest, CatalogueThreeHasItsTwentyEntriesWithTheirDefaults) {
    struct Row {
        std::uint16_t code;
        std::int32_t severity;
        const char* format;
    };
    const Row rows[] = {
        {RWMATH_BADORDER, 1, "[BADORDER: %s]: Mismatch of function (%u) and rhs (%u) order"},
        {RWMATH_INDEX, 1, "[INDEX: %s]: Index (%d) out of range [0->%u]"},
        {RWMATH_NOMEM, 1, "[NOMEM: %s]: Out of memory"},
        {RWMATH_SLICE, 1, "[SLICE: %s]: slice (%d, %u, %d) cannot be made from vector (%u)"},
        {RWMATH_VNMATCH, 1, "[VNMATCH: %s]: Vector lengths do not match (%u vs %u)"},
        {RWMATH_ZEROSD, 0, "[ZEROSD: %s]: Series has zero standard deviation"},
        {RWMATH_ZEROVEC, 0, "[ZEROVEC: %s]: %s: vector is empty"},
        {RWMATH_BADROOT, 1, "[BADROOT: %s]: Zero'th root of 1 requested"},
    };
    for (const Row& row : rows) {
        const RWMessageEntry* entry = RWFindMessage(row.code);
        ASSERT_NE(entry, nullptr) << std::hex << row.code;
        EXPECT_EQ(entry->severity != 0, row.severity != 0) << std::hex << row.code;
        EXPECT_STREQ(entry->format, row.format);
    }
    // Entries 0 to 19 exist, 20 does not; only entries 16 and 17 continue.
    for (std::uint16_t code = 0x3000; code < 0x3014; ++code) {
        const RWMessageEntry* entry = RWFindMessage(code);
        ASSERT_NE(entry, nullptr) << std::hex << code;
        // Severity zero, meaning the default is to continue, belongs exactly to ZEROSD and
        // ZEROVEC.
        EXPECT_EQ(entry->severity == 0, code == RWMATH_ZEROSD || code == RWMATH_ZEROVEC);
    }
    // 0x3014 is one past the last entry of catalogue 3, and 0x7000 belongs to a catalogue that is
    // not registered.
    EXPECT_EQ(RWFindMessage(0x3014), nullptr);
    EXPECT_EQ(RWFindMessage(0x7000), nullptr);
}

TEST_F(RWMathErrorTest, ContinuingErrorPrintsMessageAndReturns) {
    // RW_DEFAULT takes the catalogue's severity, which continues for ZEROVEC; the two %s fields
    // take the class name and then the function name.
    RWRaise(RWErrorDescriptor{RWMATH_ZEROVEC, RW_DEFAULT, RWTAG_DOUBLEVEC}, "DoubleVec",
            "maxIndex");
    EXPECT_EQ(reports.errors(), "** [ZEROVEC: DoubleVec]: maxIndex: vector is empty.\n"
                                "** Processing continues.\n");
}

TEST_F(RWMathErrorTest, ExplicitContinueOverridesTerminatingDefault) {
    // STRIDE terminates by default, but an explicit RW_CONTINUE wins and only the continue line
    // follows.
    RWRaise(RWErrorDescriptor{RWMATH_STRIDE, RW_CONTINUE, RWTAG_INTVEC}, "IntVec");
    EXPECT_EQ(reports.errors(), "** [STRIDE: IntVec]: Stride must be 1.\n"
                                "** Processing continues.\n");
}

TEST_F(RWMathErrorTest, CodeZeroPrintsNothing) {
    // Code 0 raises nothing, even when termination is requested.
    RWRaise(RWErrorDescriptor{0, RW_TERMINATE, RWTAG_INTVEC}, "IntVec");
    EXPECT_EQ(reports.errors(), "");
}

TEST_F(RWMathErrorTest, RegisteredCatalogueIsFoundUntilRemoved) {
    // Static so the entries stay valid while the catalogue that points at them is registered.
    static const RWMessageEntry entries[] = {{0, "[FIRST: %s]: %d"}, {0, "[SECOND: %s]"}};
    // Catalogue number 7 places its entries at codes 0x7000 and 0x7001, as catalogue 3 starts at
    // 0x3000.
    RWMessageCatalogue catalogue = {7, entries, 2, nullptr};
    RWRegisterCatalogue(&catalogue);
    RWRegisterCatalogue(&catalogue); // a second registration is ignored
    EXPECT_EQ(RWFindMessage(0x7001), &entries[1]);
    // Index 2 is past the catalogue's count of 2.
    EXPECT_EQ(RWFindMessage(0x7002), nullptr);
    // The first entry has severity 0, so the default continues; 42 fills the %d field.
    RWRaise(RWErrorDescriptor{0x7000, RW_DEFAULT, 0}, "Probe", 42);
    EXPECT_EQ(reports.errors(), "** [FIRST: Probe]: 42.\n** Processing continues.\n");
    RWRemoveCatalogue(7);
    EXPECT_EQ(RWFindMessage(0x7000), nullptr);
    // Catalogue 3 is untouched by registering and removing another.
    EXPECT_NE(RWFindMessage(RWMATH_INDEX), nullptr);
}

TEST_F(RWMathErrorTest, FurtherInitialisersKeepTheCatalogueRegistered) {
    {
        // Construction, copy construction and assignment of further initialisers must all leave
        // catalogue 3 registered, and so must destroying them.
        RWMATHInit extra;
        RWMATHInit copied(extra);
        copied = extra;
        EXPECT_NE(RWFindMessage(RWMATH_INDEX), nullptr);
    }
    // The library's own instances still hold the count above zero.
    EXPECT_NE(RWFindMessage(RWMATH_INDEX), nullptr);
}

TEST(RWMathErrorDeathTest, TerminatingErrorPrintsMessageThenAborts) {
    EXPECT_DEATH(
        RWRaise(RWErrorDescriptor{RWMATH_INDEX, RW_DEFAULT, RWTAG_DOUBLEVEC}, "DoubleVec", 7, 4u),
        regexLiteral("** [INDEX: DoubleVec]: Index (7) out of range [0->4].\n"
                     "** Processing terminated.\n"));
}

TEST(RWMathErrorDeathTest, ExplicitTerminateOverridesContinuingDefault) {
    // The printed class name comes from the string argument, not from the RWTAG_MATRIX tag.
    EXPECT_DEATH(RWRaise(RWErrorDescriptor{RWMATH_ZEROSD, RW_TERMINATE, RWTAG_MATRIX}, "DoubleVec"),
                 regexLiteral("** [ZEROSD: DoubleVec]: Series has zero standard deviation.\n"
                              "** Processing terminated.\n"));
}

TEST(RWMathErrorDeathTest, UnknownCodeTerminates) {
    // A code with no catalogue entry prints its number in hex and terminates even when RW_CONTINUE
    // is asked for.
    EXPECT_DEATH(RWRaise(RWErrorDescriptor{0x7001, RW_CONTINUE, 0}),
                 regexLiteral("** Error number 0x7001.\n** Processing terminated.\n"));
}

} // namespace
