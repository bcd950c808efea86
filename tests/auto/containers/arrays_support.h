// arrays_support.h - shared support of the array and list tests: a fixture
// that restores the allocation countdown and checks that scratch use is 0.
#ifndef KARVO_TESTS_AUTO_CONTAINERS_ARRAYS_SUPPORT_H
#define KARVO_TESTS_AUTO_CONTAINERS_ARRAYS_SUPPORT_H

#include <gtest/gtest.h>

#include "karvo/auto/containers/TautoArrayBase.h"
#include "karvo/util/DS/ds_structures.h"

namespace arrays_test {

// Every test leaves scratch use at 0: the scratch state is process-wide and
// later tests (and the fresh-process case) count on it.
class ContainerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DS_fail_after(-1);
        ASSERT_EQ(TautoArrayBase::currentUse(), 0);
    }
    void TearDown() override {
        DS_fail_after(-1);
        EXPECT_EQ(TautoArrayBase::currentUse(), 0) << "a scratch array outlived its test";
    }
};

} // namespace arrays_test

#endif // KARVO_TESTS_AUTO_CONTAINERS_ARRAYS_SUPPORT_H
