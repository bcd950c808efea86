// fuzz_support.h - what the libFuzzer harnesses share: the interception of
// terminating errors and a reader that turns the fuzzer's bytes into values.
#ifndef KARVO_TESTS_FUZZ_FUZZ_SUPPORT_H
#define KARVO_TESTS_FUZZ_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace karvo_fuzz {

// Thrown in place of the abort that ends the process after a documented
// terminating error ("** Processing terminated."): such an error is the
// library's defined answer to the input, not a finding.
struct Terminated {};

// Routes the reporting service's channels into a sink that drops the text
// and throws Terminated when a report says processing terminates. The
// harnesses' shared LLVMFuzzerInitialize calls it; each harness catches
// Terminated around its input.
void interceptTermination();

// true when the environment sets KARVO_FUZZ_AVOID_KNOWN: the harnesses then
// steer around faults that are known and being mended elsewhere, so that a
// long run explores past them instead of stopping at them again and again.
// CI runs without it.
bool avoidKnown();

// Consumes the fuzzer's bytes from the front; reads past the end give zeros.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : fData(data), fSize(size) {}
    bool empty() const { return fSize == 0; }
    std::size_t left() const { return fSize; }
    std::uint8_t byte();
    std::uint32_t u32();
    // A double: from a small table of special values (zeros, infinities,
    // NaN, the extremes of the range, small integers) or eight raw bytes.
    double value();
    // Up to max bytes, ending at the first 0 byte (which is consumed).
    std::string text(std::size_t max);
    // Everything left.
    std::string rest();

  private:
    const std::uint8_t* fData;
    std::size_t fSize;
};

// true when a and b have the same bits (NaNs of one payload are equal).
bool sameBits(double a, double b);

} // namespace karvo_fuzz

#endif // KARVO_TESTS_FUZZ_FUZZ_SUPPORT_H
