// Model-based test: seeded random sequences of operations run on every kind
// and on a plain reference model (a vector of words with the insertion,
// visibility and cursor rules), compared after every step.
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "ds_model.h"

using namespace ds_test;
using namespace ds_model;

namespace {

class DsModelTest : public DsModelRun, public ::testing::WithParamInterface<KindInfo> {
  protected:
    void SetUp() override {
        kind = GetParam().kind;
        DsModelRun::SetUp();
    }
};

TEST_P(DsModelTest, RandomSequencesMatchTheReferenceModel) {
    const unsigned seed = 20240611u + static_cast<unsigned>(GetParam().kind);
    std::mt19937 generator(seed);
    rng = [&generator] { return static_cast<unsigned long>(generator()); };
    const int kSteps = 4000;
    for (int step = 0; step < kSteps; ++step) {
        const unsigned op = rng() % 100;
        std::ostringstream where;
        where << "seed " << seed << ", step " << step << ", op " << op;
        SCOPED_TRACE(where.str());
        this->step(op);
        if (HasFailure())
            break; // the first divergence is the one worth reading
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, DsModelTest, ::testing::ValuesIn(kKinds), kindName);

} // namespace
