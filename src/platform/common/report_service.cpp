// report_service.cpp - the reporting service: formats each call once and hands
// the text to the channel's sink, or writes it to the channel's standard stream
// and flushes.
#include "karvo/platform/rpt_report.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// Each report call is formatted once by deliver and goes either to the function set with
// rptSetSink for its channel or, when none is set, to the channel's standard stream: status and
// user go to stdout, the others to stderr. A sink also receives the context pointer given with it.
// The abort flag is shared state: rptRequestAbort sets it and rptCheckAbort polls it.
struct Sink {
    rptSink fn = nullptr;
    void* context = nullptr;
};

Sink gSinks[RPT_CHANNEL_COUNT];
int gAbortRaised = 0;

FILE* standardStream(int channel) {
    return (channel == RPT_CHANNEL_STATUS || channel == RPT_CHANNEL_USER) ? stdout : stderr;
}

// A null format produces no output on either path.
void deliver(int channel, const char* format, va_list args) {
    if (!format)
        return;
    const Sink& sink = gSinks[channel];
    if (!sink.fn) {
        FILE* stream = standardStream(channel);
        std::vfprintf(stream, format, args);
        std::fflush(stream);
        return;
    }
    va_list again;
    // Measuring the length consumes a va_list, so the measuring pass uses a copy and args stays
    // intact for the real write.
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, format, again);
    va_end(again);
    // A negative count means formatting failed, and the message is dropped.
    if (n < 0)
        return;
    // One extra byte holds the terminator vsnprintf writes. For "x=%d" with 42, n is 4, the buffer
    // is 5, and the resize trims it back to 4.
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<size_t>(n));
    sink.fn(channel, text.c_str(), sink.context);
}

} // namespace

extern "C" void rptVError(const char* format, va_list args) {
    deliver(RPT_CHANNEL_ERROR, format, args);
}

#define KARVO_RPT_FORWARD(channel)                                                                 \
    va_list args;                                                                                  \
    va_start(args, format);                                                                        \
    deliver(channel, format, args);                                                                \
    va_end(args)

extern "C" void rptError(const char* format, ...) {
    KARVO_RPT_FORWARD(RPT_CHANNEL_ERROR);
}
extern "C" void rptDebug(const char* format, ...) {
    KARVO_RPT_FORWARD(RPT_CHANNEL_DEBUG);
}
extern "C" void rptStatus(const char* format, ...) {
    KARVO_RPT_FORWARD(RPT_CHANNEL_STATUS);
}
extern "C" void rptUser(const char* format, ...) {
    KARVO_RPT_FORWARD(RPT_CHANNEL_USER);
}

#undef KARVO_RPT_FORWARD

extern "C" int rptCheckAbort(void) {
    return gAbortRaised ? 1 : 0;
}

extern "C" void rptSleep(unsigned int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

extern "C" void rptSetSink(int channel, rptSink fn, void* context) {
    // An out-of-range channel is ignored. Passing a null fn sends the channel back to its standard
    // stream.
    if (channel < 0 || channel >= RPT_CHANNEL_COUNT)
        return;
    gSinks[channel].fn = fn;
    gSinks[channel].context = context;
}

extern "C" void rptRequestAbort(int raised) {
    gAbortRaised = raised ? 1 : 0;
}
