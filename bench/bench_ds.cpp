// bench_ds.cpp - add, find and full traversal on the four structure kinds,
// with std::list and std::vector doing the same work as the baseline: adds
// scan for their place by the same rule, finds scan linearly, traversals
// read every item.
#include <algorithm>
#include <cstdint>
#include <list>
#include <vector>

#include <benchmark/benchmark.h>

#include "karvo/util/DS/ds_structures.h"

namespace {

// Values below kStdList are passed unchanged as the kind to DS_create_type. BM_Find and
// BM_Traverse build a structure only when `subject < kStdList`, so any new standard-container peer
// must take a value of 10 or more.
enum Subject { kSList = 2, kDList = 1, kTree = 3, kArray = 4, kStdList = 10, kStdVector = 11 };

// Items are integers carried in pointer form, and nothing in this file dereferences them.
// BM_Traverse turns them back into integers to sum them.
void* word(uintptr_t n) {
    return reinterpret_cast<void*>(n);
}

// The same pseudo-random words for every subject.
std::vector<uintptr_t> words(int n) {
    std::vector<uintptr_t> out;
    // Fixed seed: each call with the same n returns the same sequence, so every subject is given
    // identical words.
    uint32_t x = 12345u;
    for (int i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        // Because `x >> 8` lies in [0, 2^24), each word lies in [1, 2^24] and is never a null
        // pointer. Duplicates can occur.
        out.push_back(1 + (x >> 8));
    }
    return out;
}

void registerKinds() {
    // Every benchmark calls this first. The static flag makes the four kinds register once per
    // process.
    static bool done = false;
    if (done)
        return;
    Ds_register_structure(DS_KIND_DLIST, Ds_dlist_get_methods(), nullptr);
    Ds_register_structure(DS_KIND_SLIST, Ds_slist_get_methods(), nullptr);
    Ds_register_structure(DS_KIND_BINTREE, Ds_bintree_get_methods(), nullptr);
    Ds_register_structure(DS_KIND_ARRAY, Ds_array_get_methods(), nullptr);
    done = true;
}

DS_Structure* build(int kind, const std::vector<uintptr_t>& ws) {
    DS_Structure* S = DS_create_type(kind, nullptr, __LINE__, __FILE__);
    // The comparator is set before the first add so the adds can place items by it.
    S->comparator = Ds_default_comparator;
    for (uintptr_t w : ws)
        S->methods->add(S, word(w), nullptr);
    return S;
}

// The insertion rule on a standard container: before the first element the
// new one does not go after.
template <typename C>
void addByRule(C& c, uintptr_t w) {
    auto it = c.begin();
    // The scan stops at the first element not less than w, so a word goes before any equal ones.
    // For example, with {3, 5, 5} and w = 5 it is inserted at index 1. On the vector, every insert
    // also shifts the tail.
    while (it != c.end() && w > *it)
        ++it;
    c.insert(it, w);
}

void BM_Add(benchmark::State& state) {
    registerKinds();
    const int subject = static_cast<int>(state.range(0));
    const auto ws = words(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        if (subject == kStdList) {
            std::list<uintptr_t> l;
            for (uintptr_t w : ws)
                addByRule(l, w);
            benchmark::DoNotOptimize(l);
        } else if (subject == kStdVector) {
            std::vector<uintptr_t> v;
            for (uintptr_t w : ws)
                addByRule(v, w);
            benchmark::DoNotOptimize(v);
        } else {
            DS_Structure* S = build(subject, ws);
            benchmark::DoNotOptimize(S);
            // Destroying the structure is kept out of the timed region, so only creation and the
            // adds are measured for the structure kinds.
            state.PauseTiming();
            DS_destructor(&S, nullptr, nullptr, nullptr);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

// Finds the item that sits in the middle of the structure's order.
void BM_Find(benchmark::State& state) {
    registerKinds();
    const int subject = static_cast<int>(state.range(0));
    auto ws = words(static_cast<int>(state.range(1)));
    std::vector<uintptr_t> sorted = ws;
    std::sort(sorted.begin(), sorted.end());
    // The median of the sorted words: for n = 10 it is sorted[5]. Both peers search sorted order,
    // so each find stops about halfway, matching the middle of the structure's order.
    const uintptr_t key = sorted[sorted.size() / 2];
    std::list<uintptr_t> l(sorted.begin(), sorted.end());
    DS_Structure* S = subject < kStdList ? build(subject, ws) : nullptr;
    for (auto _ : state) {
        if (subject == kStdList)
            benchmark::DoNotOptimize(std::find(l.begin(), l.end(), key));
        else if (subject == kStdVector)
            benchmark::DoNotOptimize(std::find(sorted.begin(), sorted.end(), key));
        else
            benchmark::DoNotOptimize(S->methods->find(S, nullptr, word(key), nullptr));
    }
    DS_destructor(&S, nullptr, nullptr, nullptr);
}

// Reads every item the generic way: head, then get_data and next.
void BM_Traverse(benchmark::State& state) {
    registerKinds();
    const int subject = static_cast<int>(state.range(0));
    auto ws = words(static_cast<int>(state.range(1)));
    // The list keeps generation order, and the vector peer reads ws directly. Only the sums matter
    // here, not the order.
    std::list<uintptr_t> l(ws.begin(), ws.end());
    DS_Structure* S = subject < kStdList ? build(subject, ws) : nullptr;
    for (auto _ : state) {
        uintptr_t sum = 0;
        if (subject == kStdList) {
            for (uintptr_t w : l)
                sum += w;
        } else if (subject == kStdVector) {
            for (uintptr_t w : ws)
                sum += w;
        } else {
            DS_Methods* m = S->methods;
            // The generic walk: head gives the first node, next the following one or null at the
            // end, and get_data the stored item.
            for (void* n = m->head(S, nullptr); n; n = m->next(S, n, nullptr))
                sum += reinterpret_cast<uintptr_t>(m->get_data(n, nullptr));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
    DS_destructor(&S, nullptr, nullptr, nullptr);
}

void subjects(benchmark::internal::Benchmark* b) {
    // Each benchmark gets 6 subjects × 3 sizes = 18 argument pairs, labelled subject and n.
    b->ArgNames({"subject", "n"});
    for (int s : {kSList, kDList, kArray, kTree, kStdList, kStdVector})
        for (int n : {10, 1000, 10000})
            b->Args({s, n});
}

BENCHMARK(BM_Add)->Apply(subjects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Find)->Apply(subjects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Traverse)->Apply(subjects)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
