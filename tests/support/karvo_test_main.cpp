// karvo_test_main.cpp - the main of every test program: GoogleTest, with the
// whole process state reset before each test.
#include <gtest/gtest.h>

#include "karvo_test.h"

namespace {

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { karvo_test::resetProcessState(); }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest);
    return RUN_ALL_TESTS();
}
