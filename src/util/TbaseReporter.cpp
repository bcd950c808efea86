// TbaseReporter.cpp - progress reporter messages.
#include "karvo/util/TbaseReporter.h"

#include <cmath>
#include <cstring>

#include "karvo/platform/rpt_report.h"
#include "process_state.h"

namespace {

// Below this magnitude the deviation counts as zero and no position is shown.
constexpr double kZeroDeviation = 1e-9;

// The prompt functions at load: the user-area, status-line and user-area
// channels of the reporting service.
const struct {
    // The three slots the static prompt pointers start with and return to on reset; the first and
    // third are both rptUser.
    TbaseReporter::PromptFunction prompt, promptStatus, promptNoHist;
} kDefaultPrompts = {rptUser, rptStatus, rptUser};

// Puts the three static prompt pointers back to their values at load; kReset registers it, so
// karvo_reset_process_state runs it with every other module's reset.
void resetState() {
    TbaseReporter::sPrompt = kDefaultPrompts.prompt;
    TbaseReporter::sPromptStatus = kDefaultPrompts.promptStatus;
    TbaseReporter::sPromptNoHist = kDefaultPrompts.promptNoHist;
}
const karvo::detail::StateReset kReset(&resetState);

} // namespace

TbaseReporter::PromptFunction TbaseReporter::sPrompt = kDefaultPrompts.prompt;
TbaseReporter::PromptFunction TbaseReporter::sPromptStatus = kDefaultPrompts.promptStatus;
TbaseReporter::PromptFunction TbaseReporter::sPromptNoHist = kDefaultPrompts.promptNoHist;

// With fLoud zero every report method returns at once without printing anything.
TbaseReporter::TbaseReporter() : fOptionName{}, fLoud(0) {}

TbaseReporter::TbaseReporter(const char* optionName, int loud) : fOptionName{}, fLoud(loud) {
    setOptionName(optionName);
}

// Copies the whole fixed-size buffer, terminator included, so the copy holds exactly the bytes
// setOptionName left in the source.
TbaseReporter::TbaseReporter(const TbaseReporter& other) : fOptionName{}, fLoud(other.fLoud) {
    std::memcpy(fOptionName, other.fOptionName, sizeof fOptionName);
}

TbaseReporter& TbaseReporter::operator=(const TbaseReporter& other) {
    std::memcpy(fOptionName, other.fOptionName, sizeof fOptionName);
    fLoud = other.fLoud;
    return *this;
}

TbaseReporter::~TbaseReporter() = default;

// Zeroing first and copying at most size - 1 bytes keeps a terminator at the end even when the
// name is longer than the buffer; a null name leaves the name empty.
void TbaseReporter::setOptionName(const char* name) {
    std::memset(fOptionName, 0, sizeof fOptionName);
    if (name)
        std::strncpy(fOptionName, name, sizeof fOptionName - 1);
}

// Only the low byte of rptCheckAbort's result is returned; a result of 0x1B01, for example, gives
// 0x01.
int TbaseReporter::quit() const {
    return rptCheckAbort() & 0xff;
}

// Returns the requested time as given, not a measured one.
unsigned int TbaseReporter::sleep(unsigned int milliseconds) const {
    rptSleep(milliseconds);
    return milliseconds;
}

void TbaseReporter::toleranceReport(int iteration, int maxIterations, double u, double v,
                                    double deviation) const {
    if (!fLoud)
        return;
    // A deviation within 1e-9 of zero prints no (u, v) position. A deviation of 1.0 or more before
    // the last iteration adds the ESC hint: 1.5 at iteration 3 of 10 shows it, 1.5 at iteration 10
    // of 10 does not.
    if (std::fabs(deviation) <= kZeroDeviation)
        rptStatus("%s: Fitting iteration %d (of max. %d). Rel. deviation: %6.4f.", fOptionName,
                  iteration, maxIterations, deviation);
    else if (deviation >= 1.0 && iteration < maxIterations)
        rptStatus("%s: Fitting iteration %d (of max. %d). Rel. deviation: %6.4f at (%6.4f, "
                  "%6.4f). (ESC to stop).",
                  fOptionName, iteration, maxIterations, deviation, u, v);
    else
        rptStatus("%s: Fitting iteration %d (of max. %d). Rel. deviation: %6.4f at (%6.4f, "
                  "%6.4f).",
                  fOptionName, iteration, maxIterations, deviation, u, v);
}

void TbaseReporter::tolReport(int iteration, double achieved, double requested) const {
    if (!fLoud)
        return;
    // The ESC hint appears only while the achieved tolerance is not yet below the requested one:
    // achieved 0.02 against requested 0.01 shows it, 0.005 does not.
    if (achieved < requested)
        rptUser("%s:  Iteration %d.  Tolerance achieved: %6.4f (Requested %6.4f).", fOptionName,
                iteration, achieved, requested);
    else
        rptUser("%s:  Iteration %d.  Tolerance achieved: %6.4f (Requested %6.4f).  (ESC to stop).",
                fOptionName, iteration, achieved, requested);
}

// fraction is scaled by 100 for the percentage, so 0.375 prints as " 37.5% completed".
void TbaseReporter::percentageReport(double fraction) const {
    if (fLoud)
        rptStatus(" %s:  Constraint solving ... %4.1f%% completed", fOptionName, 100.0 * fraction);
}

void TbaseReporter::iterationsReport(int iteration) const {
    if (fLoud)
        rptStatus(" %s:  Constraint solving.  Iteration %d (ESC to stop).", fOptionName, iteration);
}

void TbaseReporter::noMemoryReport() const {
    if (fLoud)
        rptStatus("%s: Not enough memory to complete this operation.", fOptionName);
}
