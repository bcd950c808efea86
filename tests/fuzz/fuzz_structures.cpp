// fuzz_structures.cpp - operation sequences on the four structure kinds,
// decoded from the fuzzer's bytes and compared after every step with the
// reference model of the model-based test. The first byte picks the kind;
// each later byte is one choice of an operation. A divergence from the model
// aborts with the failed expectations printed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "ds_model.h"
#include "fuzz_support.h"

using karvo_fuzz::Input;

namespace {

class Run : public ds_model::DsModelRun {
  public:
    explicit Run(int kind_) { kind = kind_; }
    void start() { SetUp(); }
    void finish() { TearDown(); }
    void source(std::function<unsigned long()> choices) { rng = std::move(choices); }
    void TestBody() override {}
};

// Prints every failed expectation and aborts when there is one.
void abortOnFailure(const ::testing::TestPartResultArray& failures) {
    if (failures.size() == 0)
        return;
    for (int i = 0; i < failures.size(); ++i)
        std::fprintf(stderr, "%s\n", failures.GetTestPartResult(i).message());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const int kinds[] = {DS_KIND_SLIST, DS_KIND_DLIST, DS_KIND_ARRAY, DS_KIND_BINTREE};
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        // Each input starts from empty registries, as each test does.
        DS_reset_registries();
        Run run(kinds[in.byte() % 4]);
        run.source([&in] { return static_cast<unsigned long>(in.byte()); });
        run.start();
        abortOnFailure(failures);
        while (!in.empty()) {
            run.step(in.byte() % 100);
            abortOnFailure(failures);
        }
        run.finish();
    }
    abortOnFailure(failures);
    return 0;
}
