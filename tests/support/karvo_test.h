// karvo_test.h - shared test support: report capture, a fixture that resets
// process-wide state, and a check that the memory service ends with no live
// blocks.
#ifndef KARVO_TESTS_SUPPORT_KARVO_TEST_H
#define KARVO_TESTS_SUPPORT_KARVO_TEST_H

#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "karvo/platform/rpt_report.h"

namespace karvo_test {

// Collects the text of every reporting-service call while it lives; the
// standard streams are restored when it is destroyed.
class ReportCapture {
  public:
    ReportCapture();
    ~ReportCapture();
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    // Everything reported on one channel (RPT_CHANNEL_*) since construction
    // or the last clear().
    const std::string& text(int channel) const;
    const std::string& errors() const;
    const std::string& status() const;
    const std::string& user() const;
    const std::string& debug() const;
    // Number of calls made on one channel.
    int calls(int channel) const;
    void clear();

  private:
    static void sink(int channel, const char* text, void* context);
    std::string fText[4];
    int fCalls[4] = {0, 0, 0, 0};
};

// Runs fn with the debug printer writing to a temporary stream (mode 3) and
// returns what it printed; the destination is mode 1 afterwards.
std::string captureDebugOutput(const std::function<void()>& fn);

// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::string& path);

// A fresh temporary directory for one test (removed by the test's own cleanup
// when it wants to); ends with a slash.
std::string makeTempDir();

// Returns the whole process to its state at load: every module of the library
// (tolerances, hook slots, redraw bookkeeping, registries, the debug printer,
// the undo glue, print widths) and the host-service stand-ins (no scheduled
// allocation failure, no abort request, no report sink, no undo manager). The test program's
// main runs it before every test; a test may run it again.
void resetProcessState();

// Base fixture: captures the reporting service's output in `reports`. The
// process state was reset before the test began.
class KarvoTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    ReportCapture reports;
};

// A fixture that also checks that the memory service has no more live blocks
// at the end of the test than at its start.
class KarvoMemoryTest : public KarvoTest {
  protected:
    void SetUp() override;
    void TearDown() override;

  private:
    long fLiveAtStart = 0;
};

} // namespace karvo_test

#endif // KARVO_TESTS_SUPPORT_KARVO_TEST_H
