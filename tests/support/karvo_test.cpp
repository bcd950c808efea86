// karvo_test.cpp - shared test support.
#include "karvo_test.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "karvo/platform/ma_memory.h"
#include "host_paths.h"
#include "karvo/platform/rpt_report.h"
#include "karvo/platform/vk_undo.h"
#include "karvo/util/aa_debug.h"

// The library's whole-process reset: exported by libKarvoBase for the tests,
// declared in no public header.
extern "C" void karvo_reset_process_state(void);

namespace karvo_test {

// Every channel's sink points at this object, with this as the context that the static sink casts
// back.
ReportCapture::ReportCapture() {
    for (int c = 0; c < RPT_CHANNEL_COUNT; ++c)
        rptSetSink(c, &ReportCapture::sink, this);
}

// Clearing each channel's sink means the service cannot call back into a destroyed capture.
ReportCapture::~ReportCapture() {
    for (int c = 0; c < RPT_CHANNEL_COUNT; ++c)
        rptSetSink(c, nullptr, nullptr);
}

// Text is appended and the call counted, so output builds up until clear(). The channel must be a
// valid index into the four-element arrays.
void ReportCapture::sink(int channel, const char* text, void* context) {
    auto* self = static_cast<ReportCapture*>(context);
    self->fText[channel] += text;
    ++self->fCalls[channel];
}

const std::string& ReportCapture::text(int channel) const {
    return fText[channel];
}
const std::string& ReportCapture::errors() const {
    return fText[RPT_CHANNEL_ERROR];
}
const std::string& ReportCapture::status() const {
    return fText[RPT_CHANNEL_STATUS];
}
const std::string& ReportCapture::user() const {
    return fText[RPT_CHANNEL_USER];
}
const std::string& ReportCapture::debug() const {
    return fText[RPT_CHANNEL_DEBUG];
}
int ReportCapture::calls(int channel) const {
    return fCalls[channel];
}

void ReportCapture::clear() {
    for (int c = 0; c < RPT_CHANNEL_COUNT; ++c) {
        fText[c].clear();
        fCalls[c] = 0;
    }
}

// If no temporary stream can be opened, fn is not run and a marker string is returned instead.
std::string captureDebugOutput(const std::function<void()>& fn) {
    FILE* stream = std::tmpfile();
    if (!stream)
        return "<tmpfile failed>";
    AA_set_print_out(3, stream);
    fn();
    // The destination is switched back before the stream is flushed and rewound, so nothing more
    // is written to it while it is read.
    AA_set_print_out(1, nullptr);
    std::fflush(stream);
    std::rewind(stream);
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
        out.append(buffer, n);
    std::fclose(stream);
    return out;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Suite "Paths" with test "Read" gives "karvo_Paths_Read". Outside a running test the name is just
// "karvo".
std::string makeTempDir() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "karvo";
    if (info) {
        name += "_";
        name += info->test_suite_name();
        name += "_";
        name += info->name();
    }
    // Parameterized test names contain '/', which would otherwise split the name into nested
    // directories.
    for (char& c : name)
        if (c == '/')
            c = '_';
    return karvo_host::nativePath(karvo_host::makeTempDirectory(name));
}

void resetProcessState() {
    karvo_reset_process_state();
    // The stand-ins' state, through their own API.
    MA_fail_after(-1);
    rptRequestAbort(0);
    for (int c = 0; c < RPT_CHANNEL_COUNT; ++c)
        rptSetSink(c, nullptr, nullptr);
    vkUndo::installManager(nullptr);
}

void KarvoTest::SetUp() {
    reports.clear();
}

void KarvoTest::TearDown() {}

// The baseline is taken after the base setup, so TearDown compares against what was live when the
// test body began.
void KarvoMemoryTest::SetUp() {
    KarvoTest::SetUp();
    fLiveAtStart = MA_live_blocks();
}

void KarvoMemoryTest::TearDown() {
    // What the modules keep (path tables, debug file entries) is released by
    // the reset; anything still live after it was lost by the test's code.
    resetProcessState();
    // A count above the baseline means the test's own code left blocks allocated.
    EXPECT_EQ(MA_live_blocks(), fLiveAtStart) << "memory service blocks left live by the test";
    KarvoTest::TearDown();
}

} // namespace karvo_test
