// bench_arrays.cpp - the growable arrays, scratch arrays and linked lists
// against their standard peers, in the same run.
//
// Pairs:
//   DoubleArrayAppend/n   TdoubleArray::addLast n times into a new array
//   VectorPushBack/n      std::vector<double>::push_back n times likewise
//   ScratchCreate64       a 64-double TautoArray constructed and destroyed
//   NewDelete64           new double[64] / delete[]
//   ListAppendWalk        10^4 elements appended to a TdblLinkedList, walked
//                         with first/next, deleted with the list
//   BoostListAppendWalk   the same with boost::intrusive::list
// Every side allocates what it holds and touches every element it made.
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

#include "karvo/auto/containers/TautoArrayBase.h"
#include "karvo/auto/containers/TdblLinkedList.h"
#include "karvo/auto/containers/TdoubleArray.h"

#if __has_include(<boost/intrusive/list.hpp>)
#include <boost/intrusive/list.hpp>
#define KARVO_BENCH_BOOST 1
#endif

namespace {

void DoubleArrayAppend(benchmark::State& state) {
    const auto n = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        TdoubleArray a;
        for (unsigned i = 0; i < n; ++i)
            a.addLast(static_cast<double>(i));
        benchmark::DoNotOptimize(&a[0]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DoubleArrayAppend)->Arg(1000)->Arg(1000000);

void VectorPushBack(benchmark::State& state) {
    const auto n = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        std::vector<double> v;
        for (unsigned i = 0; i < n; ++i)
            v.push_back(static_cast<double>(i));
        benchmark::DoNotOptimize(v.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(VectorPushBack)->Arg(1000)->Arg(1000000);

void ScratchCreate64(benchmark::State& state) {
    for (auto _ : state) {
        TautoArray<double> a(64);
        benchmark::DoNotOptimize(a.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ScratchCreate64);

void NewDelete64(benchmark::State& state) {
    for (auto _ : state) {
        double* p = new double[64];
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
        delete[] p;
    }
}
BENCHMARK(NewDelete64);

constexpr int kListLength = 10000;

struct Element : TdblLinkedListElement {
    explicit Element(int v) : value(v) {}
    int value;
};

void ListAppendWalk(benchmark::State& state) {
    for (auto _ : state) {
        TdblLinkedList list;
        for (int i = 0; i < kListLength; ++i)
            list.append(new Element(i));
        long sum = 0;
        for (TdblLinkedListElement* e = list.first(); e; e = list.next())
            sum += static_cast<Element*>(e)->value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kListLength);
}
BENCHMARK(ListAppendWalk);

#if defined(KARVO_BENCH_BOOST)
struct BoostElement : boost::intrusive::list_base_hook<> {
    explicit BoostElement(int v) : value(v) {}
    virtual ~BoostElement() = default; // as the list elements: deleted through a base
    int value;
};

void BoostListAppendWalk(benchmark::State& state) {
    for (auto _ : state) {
        boost::intrusive::list<BoostElement> list;
        for (int i = 0; i < kListLength; ++i)
            list.push_back(*new BoostElement(i));
        long sum = 0;
        for (const BoostElement& e : list)
            sum += e.value;
        benchmark::DoNotOptimize(sum);
        list.clear_and_dispose([](BoostElement* e) { delete e; });
    }
    state.SetItemsProcessed(state.iterations() * kListLength);
}
BENCHMARK(BoostListAppendWalk);
#endif

} // namespace

BENCHMARK_MAIN();
