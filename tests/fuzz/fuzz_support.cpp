// fuzz_support.cpp - termination interception and the byte reader.
#include "fuzz_support.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "karvo/platform/rpt_report.h"

namespace karvo_fuzz {

namespace {

// Ignores the channel and the context pointer and looks only at the text. A report containing
// "Processing terminated" throws Terminated out of the reporting call, which unwinds through the
// library to the harness's catch. Any other report is dropped.
void errorSink(int, const char* text, void*) {
    if (std::strstr(text, "Processing terminated") != nullptr)
        throw Terminated{};
}

} // namespace

// Every one of the four channels gets the same sink, so a terminating message is caught whichever
// channel carries it. The output of all channels is silenced.
void interceptTermination() {
    rptSetSink(RPT_CHANNEL_ERROR, errorSink, nullptr);
    rptSetSink(RPT_CHANNEL_DEBUG, errorSink, nullptr);
    rptSetSink(RPT_CHANNEL_STATUS, errorSink, nullptr);
    rptSetSink(RPT_CHANNEL_USER, errorSink, nullptr);
}

bool avoidKnown() {
    // The environment is read once, on the first call, and kept in a function-local static, so
    // changing it later in the process has no effect.
    static const bool avoid = std::getenv("KARVO_FUZZ_AVOID_KNOWN") != nullptr;
    return avoid;
}

std::uint8_t Input::byte() {
    // Past the end the reader stays put and answers 0, so callers may ask for more bytes than the
    // input holds.
    if (fSize == 0)
        return 0;
    --fSize;
    return *fData++;
}

std::uint32_t Input::u32() {
    std::uint32_t v = 0;
    // Big-endian: the first byte read is the most significant, so 01 02 03 04 gives 0x01020304. A
    // short input fills the low bytes with zeros.
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | byte();
    return v;
}

double Input::value() {
    const std::uint8_t pick = byte();
    using L = std::numeric_limits<double>;
    const double specials[] = {0.0,
                               -0.0,
                               1.0,
                               -1.0,
                               2.0,
                               0.5,
                               L::infinity(),
                               -L::infinity(),
                               L::quiet_NaN(),
                               L::max(),
                               -L::max(),
                               L::min(),
                               L::denorm_min(),
                               1e300,
                               1e-300,
                               3.0};
    // Picks below 128 (half the byte range) choose from the 16-entry table, each entry by eight
    // picks; for example, pick 22 gives 22 % 16 = 6, infinity. Larger picks go on to the raw
    // bytes.
    if (pick < 16 * 8)
        return specials[pick % 16];
    std::uint64_t bits = 0;
    // The first byte becomes the most significant, and memcpy reinterprets the integer's bits as a
    // double in host order, so any NaN payload, denormal or infinity can arise.
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | byte();
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string Input::text(std::size_t max) {
    std::string s;
    while (fSize > 0 && s.size() < max) {
        const char c = static_cast<char>(byte());
        if (c == '\0')
            break;
        s += c;
    }
    return s;
}

std::string Input::rest() {
    // The reader is left empty, so any later byte() answers 0.
    std::string s(reinterpret_cast<const char*>(fData), fSize);
    fData += fSize;
    fSize = 0;
    return s;
}

bool sameBits(double a, double b) {
    // Compares representations: unlike ==, it tells 0.0 from -0.0 and finds a NaN equal to a NaN
    // with the same bits.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace karvo_fuzz

// Every harness starts with the interception in place.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    karvo_fuzz::interceptTermination();
    return 0;
}
