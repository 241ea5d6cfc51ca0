/*
 * Times two platform primitives: making a random UUID with its text, and posting small tasks to a
 * manual executor and draining them.
 */
#include "Platform/Executors/ManualExecutor.hpp"
#include "Platform/Values/Uuid.hpp"

#include <benchmark/benchmark.h>

namespace kestrune {
namespace {

void BM_UuidRandomToText(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Uuid::random().text());
    }
}
BENCHMARK(BM_UuidRandomToText);

void BM_ManualExecutorPostAndRun(benchmark::State& state) {
    const auto items = state.range(0);
    ManualExecutor executor;
    int runs = 0;
    for (auto _ : state) {
        for (std::int64_t item = 0; item < items; ++item) {
            executor.post([&runs] { ++runs; });
        }
        executor.runUntilIdle();
    }
    benchmark::DoNotOptimize(runs);
    // With 1000 tasks, 50 iterations count as 50000 items, so the rate is per task, not per drain.
    state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_ManualExecutorPostAndRun)->Arg(1000);

} // namespace
} // namespace kestrune
