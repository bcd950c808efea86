// Progress reporter messages.
#include <string>

#include <gtest/gtest.h>

#include "karvo/platform/rpt_report.h"
#include "karvo/util/TbaseReporter.h"
#include "karvo_test.h"

namespace {

// Opens up the protected setOptionName and inherits the constructors so the test can rename a
// reporter.
class TestReporter : public TbaseReporter {
  public:
    using TbaseReporter::setOptionName;
    using TbaseReporter::TbaseReporter;
};

} // namespace

class TbaseReporterTest : public karvo_test::KarvoTest {};

// The 15-character name keeps its first 11 characters. A null name, or the default constructor,
// gives "", and a default reporter is quiet (loud 0).
TEST_F(TbaseReporterTest, OptionNameIsCutToElevenCharacters) {
    EXPECT_STREQ(TbaseReporter("abcdefghijklmno", 1).optionName(), "abcdefghijk");
    EXPECT_STREQ(TbaseReporter(nullptr, 1).optionName(), "");
    EXPECT_STREQ(TbaseReporter().optionName(), "");
    EXPECT_EQ(TbaseReporter().loud(), 0);
    TestReporter r("first", 0);
    r.setOptionName(nullptr);
    EXPECT_STREQ(r.optionName(), "");
    r.setOptionName("second");
    EXPECT_STREQ(r.optionName(), "second");
}

// Copying and assignment both carry the name and the loudness. loud() returns an assignable
// reference, as the assignment of 0 shows.
TEST_F(TbaseReporterTest, CopyAndAssignmentCopyNameAndLoudness) {
    TbaseReporter a("fit", 1);
    TbaseReporter b(a);
    TbaseReporter c;
    c = a;
    EXPECT_STREQ(b.optionName(), "fit");
    EXPECT_STREQ(c.optionName(), "fit");
    EXPECT_EQ(c.loud(), 1);
    c.loud() = 0;
    EXPECT_EQ(c.loud(), 0);
}

// Arguments are iteration, maximum 10, position (0.5, 0.25) and deviation. At 2.0 the position and
// the ESC hint appear. At the last iteration, or at 0.5, the hint goes. At 0, 1e-10 or -1e-9 only
// the deviation is printed, and the sign survives as -0.0000.
TEST_F(TbaseReporterTest, ToleranceReportChoosesItsForm) {
    const struct {
        int iteration;
        double deviation;
        const char* expected;
    } cases[] = {
        {3, 2.0,
         "fit: Fitting iteration 3 (of max. 10). Rel. deviation: 2.0000 at (0.5000, 0.2500). "
         "(ESC to stop)."},
        {10, 2.0,
         "fit: Fitting iteration 10 (of max. 10). Rel. deviation: 2.0000 at (0.5000, "
         "0.2500)."},
        {3, 0.5,
         "fit: Fitting iteration 3 (of max. 10). Rel. deviation: 0.5000 at (0.5000, "
         "0.2500)."},
        {3, 0.0, "fit: Fitting iteration 3 (of max. 10). Rel. deviation: 0.0000."},
        {3, 1e-10, "fit: Fitting iteration 3 (of max. 10). Rel. deviation: 0.0000."},
        {3, -1e-9, "fit: Fitting iteration 3 (of max. 10). Rel. deviation: -0.0000."},
    };
    TbaseReporter r("fit", 1);
    for (const auto& c : cases) {
        reports.clear();
        // These reports go to the status channel.
        r.toleranceReport(c.iteration, 10, 0.5, 0.25, c.deviation);
        EXPECT_EQ(reports.status(), c.expected) << "deviation " << c.deviation;
    }
}

// tolReport writes to the user channel. The hint appears when 0.01 achieved equals 0.01 requested,
// and is dropped at 0.001. A percentage fraction of 0.5 prints as 50.0%.
TEST_F(TbaseReporterTest, OtherReportsUseTheirFormats) {
    TbaseReporter r("solve", 1);
    r.tolReport(4, 0.01, 0.01);
    EXPECT_EQ(reports.user(), "solve:  Iteration 4.  Tolerance achieved: 0.0100 (Requested "
                              "0.0100).  (ESC to stop).");
    reports.clear();
    r.tolReport(4, 0.001, 0.01);
    EXPECT_EQ(reports.user(),
              "solve:  Iteration 4.  Tolerance achieved: 0.0010 (Requested 0.0100).");
    reports.clear();
    r.percentageReport(0.5);
    EXPECT_EQ(reports.status(), " solve:  Constraint solving ... 50.0% completed");
    reports.clear();
    r.iterationsReport(7);
    EXPECT_EQ(reports.status(), " solve:  Constraint solving.  Iteration 7 (ESC to stop).");
    reports.clear();
    r.noMemoryReport();
    EXPECT_EQ(reports.status(), "solve: Not enough memory to complete this operation.");
}

// Loudness 0 silences every report, but quit still reads the abort request: 0 before
// rptRequestAbort(1), nonzero after. sleep(1) returns 1.
TEST_F(TbaseReporterTest, QuietReporterReportsNothingButStillAsksTheService) {
    TbaseReporter r("quiet", 0);
    r.toleranceReport(1, 2, 0, 0, 5);
    r.tolReport(1, 1, 2);
    r.percentageReport(0.1);
    r.iterationsReport(1);
    r.noMemoryReport();
    EXPECT_EQ(reports.status(), "");
    EXPECT_EQ(reports.user(), "");
    EXPECT_EQ(r.quit(), 0);
    rptRequestAbort(1);
    EXPECT_NE(r.quit(), 0);
    EXPECT_EQ(r.sleep(1), 1u);
}

// sPrompt and sPromptNoHist both land on the user channel, concatenated as "a1b", while
// sPromptStatus goes to status.
TEST_F(TbaseReporterTest, PromptSlotsReachTheService) {
    TbaseReporter::sPrompt("a%d", 1);
    TbaseReporter::sPromptNoHist("b");
    TbaseReporter::sPromptStatus("c%s", "!");
    EXPECT_EQ(reports.user(), "a1b");
    EXPECT_EQ(reports.status(), "c!");
}
