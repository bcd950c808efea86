// arrays_support.h - shared support of the array and list tests: a fixture
// that restores the allocation countdown and checks that scratch use is 0.
#ifndef KARVO_TESTS_AUTO_CONTAINERS_ARRAYS_SUPPORT_H
#define KARVO_TESTS_AUTO_CONTAINERS_ARRAYS_SUPPORT_H

#include <gtest/gtest.h>

#include "karvo/auto/containers/TautoArrayBase.h"
#include "karvo/util/DS/ds_structures.h"

// In the Windows build each module links its own static copy of the
// runtime's unwinder (the toolchain links -static-libgcc), so an exception
// thrown inside the library ends the test program instead of reaching its
// handler. The tests of the throwing paths run on the other targets.
#if defined(_WIN32)
#define KARVO_SKIP_WHERE_EXCEPTIONS_STOP_AT_THE_DLL()                                              \
    GTEST_SKIP() << "exceptions do not cross the DLL boundary in this build"
#else
#define KARVO_SKIP_WHERE_EXCEPTIONS_STOP_AT_THE_DLL() (void)0
#endif

namespace arrays_test {

// Every test leaves scratch use at 0: the scratch state is process-wide, and
// the reset before each test returns the buffer to its state at load only
// when no scratch array is live.
class ContainerTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(TautoArrayBase::currentUse(), 0); }
    void TearDown() override {
        DS_fail_after(-1);
        EXPECT_EQ(TautoArrayBase::currentUse(), 0) << "a scratch array outlived its test";
    }
};

} // namespace arrays_test

#endif // KARVO_TESTS_AUTO_CONTAINERS_ARRAYS_SUPPORT_H
