// Scratch arrays on the shared buffer: placement and pads in a fresh
// process, growth while arrays are live, and failures.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "arrays_support.h"
#include "karvo/auto/containers/TautoArrayBase.h"

namespace {

using arrays_test::ContainerTest;

static_assert(!std::is_copy_constructible<TautoArray<double>>::value &&
                  !std::is_copy_assignable<TautoArray<double>>::value,
              "a scratch array copy would give its bytes back twice");

// The layout case needs the state of a process that never used a scratch
// array; it runs in a child process of its own. Each check prints what went
// wrong and the exit code tells the parent.
void layoutInAFreshProcess() {
    int failures = 0;
    auto check = [&failures](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "failed: %s\n", what);
            ++failures;
        }
    };
    check(TautoArrayBase::bufferSize() == 0, "no buffer before the first array");
    check(TautoArrayBase::incrementalSize() == 8192, "granule 8192");
    {
        TautoArray<double> a(3);
        TautoArray<char> b(5);
        TautoArray<double> c(2);
        check(TautoArrayBase::bufferSize() == 8192, "one buffer of 8192 bytes");
        check(TautoArrayBase::currentUse() == 48, "48 bytes in use");
        const auto start = reinterpret_cast<uintptr_t>(a.data());
        check(reinterpret_cast<uintptr_t>(b.data()) - start == 24, "b after a");
        check(reinterpret_cast<uintptr_t>(c.data()) - start == 32, "c after a pad of 3");
        check(c.size() == 2, "size");
    }
    check(TautoArrayBase::currentUse() == 0, "all given back");
    check(TautoArrayBase::bufferSize() == 8192, "the buffer is kept");
    std::exit(failures);
}

TEST(TautoArrayDeathTest, LayoutInAFreshProcess) {
    // A child that starts the program anew, not a fork of this process's
    // state.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(layoutInAFreshProcess(), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

class TautoArrayTest : public ContainerTest {};

TEST_F(TautoArrayTest, GrowsWhileArraysAreLive) {
    const unsigned granule = TautoArrayBase::incrementalSize();
    TautoArrayBase::setIncrementSize(64);
    {
        TautoArray<double> a(5);
        for (unsigned i = 0; i < a.size(); ++i)
            a[i] = i + 0.5;
        const int before = TautoArrayBase::bufferSize();
        TautoArray<double> b(static_cast<unsigned>(before) / 8 + 20);
        EXPECT_GT(TautoArrayBase::bufferSize(), before);
        EXPECT_EQ(TautoArrayBase::bufferSize() % 64, 0);
        for (unsigned i = 0; i < b.size(); ++i)
            b[i] = -1;
        {
            TautoArray<int> c(1000);
            c[999] = 7;
            // a still reads its elements in the block it was given, now
            // parked until the use falls to 0.
            for (unsigned i = 0; i < a.size(); ++i)
                EXPECT_EQ(a[i], i + 0.5);
        }
        TautoArray<char> none(0);
        EXPECT_EQ(none.size(), 0u);
        EXPECT_EQ(none.data(), nullptr);
    }
    EXPECT_EQ(TautoArrayBase::currentUse(), 0);
    {
        // Once the use was 0 the parked blocks are gone and the buffer is
        // reused from its start.
        TautoArray<double> d(3);
        TautoArray<double> e(3);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(e.data()) - reinterpret_cast<uintptr_t>(d.data()),
                  24u);
    }
    TautoArrayBase::setIncrementSize(0);
    EXPECT_EQ(TautoArrayBase::incrementalSize(), 1u);
    TautoArrayBase::setIncrementSize(granule);
}

TEST_F(TautoArrayTest, FailuresThrowAndChangeNothing) {
    KARVO_SKIP_WHERE_EXCEPTIONS_STOP_AT_THE_DLL();
    TautoArray<double> a(2);
    const int size = TautoArrayBase::bufferSize();
    const int use = TautoArrayBase::currentUse();
    DS_fail_after(0);
    EXPECT_THROW(TautoArray<double> big(static_cast<unsigned>(size)), std::bad_alloc);
    DS_fail_after(-1);
    EXPECT_THROW(TautoArray<double> huge(0xFFFFFFFFu), std::bad_alloc);
    EXPECT_THROW(TautoArray<char> past(0x7FFFFFFFu), std::bad_alloc);
    EXPECT_EQ(TautoArrayBase::bufferSize(), size);
    EXPECT_EQ(TautoArrayBase::currentUse(), use);
}

} // namespace
