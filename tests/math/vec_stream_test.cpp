// vec_stream_test.cpp - text output and input of the vector classes.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "karvo/math/DoubleVec.h"
#include "karvo/math/IntVec.h"
#include "karvo/math/SCharVec.h"

namespace {

// Streams any vector class through its operator<< into a string, so brackets, spaces and line
// breaks can be compared exactly.
template <class V>
std::string printed(const V& v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Restores a class's numberPerLine when a test ends.
template <class V>
struct FormattingGuard {
    // Copies the class's static setting when a test constructs the guard; the destructor writes it
    // back, so a test that changes numberPerLine, even one that fails part way, leaves the next
    // test with the same setting.
    int saved = V::numberPerLine;
    ~FormattingGuard() { V::numberPerLine = saved; }
};

TEST(VecPrintTest, ShortVectorsPrintOnOneLineLongOnesInLines) {
    FormattingGuard<DoubleVec> guard;
    // Three and five values fit on one line; seven are more than the five per line, so the output
    // puts the brackets on their own lines and prints five values, then two.
    EXPECT_EQ(printed(DoubleVec(3, 1.0, 1.0)), "[ 1 2 3 ]");
    EXPECT_EQ(printed(DoubleVec(5, 1.0, 1.0)), "[ 1 2 3 4 5 ]");
    EXPECT_EQ(printed(DoubleVec(7, 1.0, 1.0)), "[\n1 2 3 4 5\n6 7\n]");
    EXPECT_EQ(printed(DoubleVec()), "[  ]");
    EXPECT_EQ(printed(DoubleVec(2, 0.5)), "[ 0.5 0.5 ]");
    // IntVec(3, -1, 1) holds -1 0 1, so its reverse prints 1 0 -1.
    EXPECT_EQ(printed(reverse(IntVec(3, -1, 1))), "[ 1 0 -1 ]");
    EXPECT_EQ(printed(SCharVec(2, static_cast<signed char>(-7))), "[ -7 -7 ]");

    // setFormatting returns the previous setting, 5 here; at two per line even four values span
    // two lines.
    EXPECT_EQ(DoubleVec::setFormatting(2), 5);
    EXPECT_EQ(printed(DoubleVec(4, 1.0, 1.0)), "[\n1 2\n3 4\n]");
    // Each class has its own setting.
    EXPECT_EQ(printed(IntVec(4, 1, 1)), "[ 1 2 3 4 ]");
}

TEST(VecPrintTest, NonPositiveSettingPrintsFivePerLineAndIsReset) {
    FormattingGuard<IntVec> guard;
    // Zero is accepted, but the next print uses five per line and writes 5 back into
    // numberPerLine, as the checks after it show.
    IntVec::setFormatting(0);
    EXPECT_EQ(printed(IntVec(6, 1, 1)), "[\n1 2 3 4 5\n6\n]");
    EXPECT_EQ(IntVec::numberPerLine, 5);
    // A negative setting also comes back as 5.
    EXPECT_EQ(IntVec::setFormatting(-3), 5);
    EXPECT_EQ(printed(IntVec(5, 0)), "[ 0 0 0 0 0 ]");
    EXPECT_EQ(IntVec::numberPerLine, 5);
}

TEST(VecScanTest, PrintAndScanRoundTrip) {
    FormattingGuard<DoubleVec> guard;
    DoubleVec::setFormatting(3);
    // Eleven values starting at -2.5 in steps of 0.75 make four lines of three, so reading has to
    // cross line breaks inside the brackets; quarters are exact in binary, so equality holds.
    const DoubleVec original(11, -2.5, 0.75);
    DoubleVec read;
    std::istringstream in(printed(original));
    in >> read;
    EXPECT_EQ(read, original);

    const signed char raw[] = {-128, 0, 127};
    SCharVec chars;
    std::istringstream cin(printed(SCharVec(raw, 3)));
    cin >> chars;
    EXPECT_EQ(chars, SCharVec(raw, 3));
}

// One malformed or unusual text per row: what is read and what the stream
// still holds afterwards.
struct ScanCase {
    const char* name;
    const char* text;
    std::vector<double> expected;
    const char* rest; // the unread remainder, or null when the stream failed
};

class VecScanTableTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(VecScanTableTest, ReadsWhatItCanAndStopsCleanly) {
    const ScanCase& c = GetParam();
    // Starting with ten nines shows that a read of fewer values replaces the contents rather than
    // overwriting only a prefix.
    DoubleVec v(10, 9.0); // previous contents are replaced
    std::istringstream in(c.text);
    v.scanFrom(in);
    ASSERT_EQ(v.length(), c.expected.size());
    for (unsigned i = 0; i < v.length(); ++i)
        EXPECT_EQ(v(int(i)), c.expected[i]) << i;
    if (c.rest != nullptr) {
        // clear() resets the fail and eof bits so the unread characters can be drained from the
        // buffer and compared.
        in.clear();
        std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(rest, c.rest);
    }
}

// For example, "[ 4 ] 5 6" stops at the closing bracket and leaves " 5 6"; "1 2 x 3" stops at the
// letter; a stray "]" or a second "[" fails with nothing read; a letter or an overflowing exponent
// inside the brackets keeps the values before it and fails the stream.
const ScanCase kScanCases[] = {
    {"Bracketed", "[ 1 2 3 ]", {1, 2, 3}, ""},
    {"BracketsWithoutSpaces", "[1 2 3]tail", {1, 2, 3}, "tail"},
    {"NothingReadAfterClose", "[ 4 ] 5 6", {4}, " 5 6"},
    {"Bare", "  1 2 3", {1, 2, 3}, ""},
    {"BareStopsAtLetter", "1 2 x 3", {1, 2}, "x 3"},
    {"Empty", "", {}, ""},
    {"OnlySpace", " \n\t ", {}, ""},
    {"LoneOpen", "[", {}, ""},
    {"OpenThenSpace", "[   ", {}, ""},
    {"Unclosed", "[ 1 2", {1, 2}, ""},
    {"EmptyBrackets", "[ ]", {}, ""},
    {"LoneClose", "] 1", {}, nullptr},
    {"NestedOpen", "[ [ 1 ]", {}, nullptr},
    {"DoubleClose", "[ 1 ] ]", {1}, " ]"},
    {"LetterInside", "[ 1 a 2 ]", {1}, nullptr},
    {"HugeExponent", "[ 1 1e99999 2 ]", {1}, nullptr},
    {"Negative", "[-1 -2.5e3]", {-1, -2500}, ""},
    {"Newlines", "[\n1 2\n3\n]", {1, 2, 3}, ""},
};

// Each instance is named after its row's name field, so names must be unique and valid as test
// names.
INSTANTIATE_TEST_SUITE_P(Inputs, VecScanTableTest, ::testing::ValuesIn(kScanCases),
                         [](const ::testing::TestParamInfo<ScanCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(VecScanTest, IntegerClassesReadInts) {
    IntVec i;
    std::istringstream in("[ 1 2.5 ]");
    in >> i;
    ASSERT_EQ(i.length(), 2u); // "." ends the input after 2
    EXPECT_EQ(i(0), 1);
    EXPECT_EQ(i(1), 2);

    SCharVec c;
    std::istringstream low("[ 300 -1 99999999999 ]");
    low >> c;
    ASSERT_EQ(c.length(), 2u); // the last value does not fit an int
    // The expected 44 is 300 − 256, the low byte of 300.
    EXPECT_EQ(c(0), 44);
    EXPECT_EQ(c(1), -1);
}

TEST(VecScanTest, GrowsPastItsStorageAndShrinksToTheCount) {
    std::string text = "[";
    for (int k = 0; k < 300; ++k)
        text += " " + std::to_string(k);
    text += " ]";
    IntVec v(3, 7);
    // shared starts on the same three-element storage as v; the first three values are written
    // into it, and growing to a fourth moves v to new storage, which leaves shared holding 0 1 2.
    IntVec shared(v);
    std::istringstream in(text);
    in >> v;
    ASSERT_EQ(v.length(), 300u);
    EXPECT_EQ(v.stride(), 1);
    for (int k = 0; k < 300; ++k)
        ASSERT_EQ(v(k), k);
    // Growth detached the shared block before the fourth value.
    EXPECT_EQ(shared(0), 0);
    EXPECT_EQ(shared(2), 2);
}

TEST(VecScanTest, SameCountWritesThroughSharedStorage) {
    DoubleVec v(6, 0.0);
    // evens views v(0), v(2) and v(4) with stride 2; reading exactly three values writes through
    // that view, so the stride stays 2 and v(4) receives 3.
    DoubleVec evens = v.slice(0, 3, 2);
    std::istringstream in("[ 1 2 3 ]");
    in >> evens;
    EXPECT_EQ(evens.stride(), 2);
    EXPECT_EQ(v(4), 3.0);
}

} // namespace
