// Allocation-failure sweep of the generic structures: a scenario (create,
// adds, sort, duplicate, merge, intersection, difference, registrations) is
// rerun with the first, second, ... allocation failing until it runs through
// without a failure. Every operation that meets the failure must say "MEMORY
// FAULT" and leave its structure as it was; afterwards the structure matches
// the model and takes further items. Leaks show under LeakSanitizer.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ds_model.h"
#include "karvo/util/DS/ze_register.h"

using namespace ds_test;
using ds_model::kDefault;
using ds_model::Model;

namespace {

class DsAllocTest : public DsTest, public ::testing::WithParamInterface<KindInfo> {};

// Words added by the scenario; the comparator keeps them ascending.
const std::vector<uintptr_t> kWords = {5, 3, 9, 1, 7, 2, 8};

// Runs the scenario with allocations failing after `allowed` of them; returns
// true when some operation met the failure.
bool runScenario(int kind, long allowed) {
    bool faulted = false;
    int status = 0;
    DS_fail_after(allowed);
    DS_Structure* S = DS_create_type(kind, &status, __LINE__, __FILE__);
    if (S == nullptr || (kind == DS_KIND_ARRAY && S->data == nullptr)) {
        DS_fail_after(-1);
        DS_destructor(&S, nullptr, nullptr, nullptr);
        return true;
    }
    S->comparator = Ds_default_comparator;
    std::vector<uintptr_t> model;
    auto expectFault = [&](const char* what) {
        faulted = true;
        EXPECT_EQ(status, ZE_MEMORY_FAULT) << what;
        EXPECT_EQ(allItems(S), model) << what << " changed the structure";
    };

    for (uintptr_t w : kWords) {
        status = 0;
        if (S->methods->add(S, W(w), &status) == 1)
            model = Model::buildByRule(
                [&] {
                    std::vector<uintptr_t> v = model;
                    v.push_back(w);
                    return v;
                }(),
                kDefault);
        else
            expectFault("add");
    }
    status = 0;
    S->ordered = 0;
    if (!model.empty() && S->methods->sort(S, &status) != 1)
        expectFault("sort");

    status = 0;
    DS_Structure* D = DS_duplicate(S, nullptr, nullptr, &status);
    if (D == nullptr && !model.empty()) {
        expectFault("duplicate");
    } else if (D != nullptr) {
        EXPECT_EQ(allItems(D), model);
    }

    // A second structure holding every other item of the model.
    status = 0;
    DS_Structure* T = DS_create_type(kind, &status, __LINE__, __FILE__);
    std::vector<uintptr_t> half;
    if (T != nullptr && (kind != DS_KIND_ARRAY || T->data != nullptr)) {
        T->comparator = Ds_default_comparator;
        for (size_t i = 0; i < model.size(); i += 2)
            if (T->methods->add(T, W(model[i]), &status) == 1)
                half.push_back(model[i]);
            else
                faulted = true;
    } else {
        faulted = true;
        DS_destructor(&T, nullptr, nullptr, nullptr);
    }

    struct SetOp {
        const char* name;
        DS_Structure* (*op)(DS_Structure*, DS_Structure*, int*);
        bool keepContained;
    };
    const SetOp setOps[] = {{"intersect", DS_intersect, true},
                            {"difference", DS_difference, false}};
    if (T != nullptr && !model.empty()) {
        for (const SetOp& s : setOps) {
            std::vector<uintptr_t> expected;
            for (uintptr_t w : model)
                if ((std::find(half.begin(), half.end(), w) != half.end()) == s.keepContained)
                    expected.push_back(w);
            status = 0;
            DS_Structure* R = s.op(S, T, &status);
            if (R == nullptr && !expected.empty()) {
                expectFault(s.name);
            } else if (R != nullptr) {
                EXPECT_EQ(allItems(R), expected) << s.name;
            }
            DS_destructor(&R, nullptr, nullptr, nullptr);
        }
        status = 0;
        DS_Structure* M = DS_merge(S, T, &status);
        if (M == nullptr) {
            expectFault("merge");
        } else {
            EXPECT_EQ(allItems(M), Model::buildByRule(
                                       [&] {
                                           std::vector<uintptr_t> v = model;
                                           v.insert(v.end(), half.begin(), half.end());
                                           return v;
                                       }(),
                                       kDefault));
        }
        DS_destructor(&M, nullptr, nullptr, nullptr);
    }

    // Registrations keep a record and a list node per item.
    DS_Structure* registry = nullptr;
    int items[3] = {0, 0, 0};
    int registered = 0;
    for (int i = 0; i < 3; ++i) {
        status = 0;
        if (ZE_register_item(i + 1, &items[i], &registry, &status) == 1) {
            ++registered;
        } else {
            faulted = true;
            EXPECT_EQ(status, ZE_MEMORY_FAULT) << "registration " << i;
        }
    }

    DS_fail_after(-1);
    EXPECT_EQ(allItems(S), model) << "after the failures";
    EXPECT_EQ(S->methods->add(S, W(4), nullptr), 1) << "the structure takes items again";
    EXPECT_EQ(S->methods->contains_item(S, W(4), nullptr), 1);
    if (registered > 0) {
        EXPECT_EQ(allItems(registry).size(), static_cast<size_t>(registered));
    }
    ZE_clear_registrations(registry, nullptr);
    DS_destructor(&registry, nullptr, nullptr, nullptr);
    DS_destructor(&T, nullptr, nullptr, nullptr);
    DS_destructor(&D, nullptr, nullptr, nullptr);
    DS_destructor(&S, nullptr, nullptr, nullptr);
    return faulted;
}

TEST_P(DsAllocTest, EveryFailedAllocationIsReportedAndHarmless) {
    long allowed = 0;
    for (; allowed < 1000; ++allowed) {
        SCOPED_TRACE("allocations allowed: " + std::to_string(allowed));
        if (!runScenario(GetParam().kind, allowed))
            break;
        if (HasFailure())
            return;
    }
    EXPECT_LT(allowed, 1000) << "the scenario never ran through";
    EXPECT_GT(allowed, 10) << "the scenario allocates less than expected";
}

INSTANTIATE_TEST_SUITE_P(AllKinds, DsAllocTest, ::testing::ValuesIn(kKinds), kindName);

} // namespace
