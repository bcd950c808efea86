// TbaseReporter.h - progress, tolerance and memory messages of long-running
// numeric operations, and the user's stop request.
#ifndef KARVO_UTIL_TBASEREPORTER_H
#define KARVO_UTIL_TBASEREPORTER_H

#include "karvo/export.h"

/// Reports the progress of a named operation (curve or surface fitting,
/// constraint solving) through the reporting service, and asks whether the user
/// wants to stop.
///
/// Every message begins with the operation's option name (at most 11
/// characters). A reporter whose `loud` flag is 0 issues no report at all;
/// `quit()` and `sleep()` reach the service whatever the flag.
class KARVO_API TbaseReporter {
  public:
    /// A function that prompts with a printf-style format.
    typedef void (*PromptFunction)(const char* format, ...);

    /// Prompt functions offered to other code; set to the user-area, status-line
    /// and user-area channels of the reporting service when the library loads.
    static PromptFunction sPrompt;
    static PromptFunction sPromptStatus;
    static PromptFunction sPromptNoHist;

    /// Quiet, with an empty option name.
    TbaseReporter();
    /// The given option name (cut to 11 characters; null gives an empty name)
    /// and loudness.
    TbaseReporter(const char* optionName, int loud);
    TbaseReporter(const TbaseReporter& other);
    TbaseReporter& operator=(const TbaseReporter& other);
    virtual ~TbaseReporter();

    /// The loudness flag.
    int loud() const { return fLoud; }
    /// The loudness flag, writable.
    int& loud() { return fLoud; }
    /// The option name.
    const char* optionName() const { return fOptionName; }

    /// Non-zero when the user asked to stop: the low 8 bits of rptCheckAbort().
    int quit() const;
    /// Pauses for the given milliseconds; returns them.
    unsigned int sleep(unsigned int milliseconds) const;

    /// Status line: the fitting iteration and its relative deviation; the
    /// position (u, v) is shown unless |deviation| <= 1e-9, and "(ESC to stop)."
    /// is added while deviation >= 1 and iteration < maxIterations.
    void toleranceReport(int iteration, int maxIterations, double u, double v,
                         double deviation) const;
    /// User area: the tolerance achieved in an iteration against the one
    /// requested; "(ESC to stop)." is added unless achieved < requested.
    virtual void tolReport(int iteration, double achieved, double requested) const;
    /// Status line: constraint solving completed to 100 x fraction percent.
    void percentageReport(double fraction) const;
    /// Status line: constraint solving in the given iteration.
    void iterationsReport(int iteration) const;
    /// Status line: not enough memory to complete the operation.
    void noMemoryReport() const;

  protected:
    /// Empties the name, then copies up to 11 characters of name when not null.
    void setOptionName(const char* name);

  private:
    char fOptionName[12];
    int fLoud;
};

#endif // KARVO_UTIL_TBASEREPORTER_H
