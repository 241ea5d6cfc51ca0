// The built-in catalog: its first read declares, normalises, validates and admits every preset, and
// the application store makes that read while it starts (target: 20 ms at most). The later reads
// are free; re-admitting the declared presets shows what the policy and the validator cost alone.

#include "AllocationCounter.hpp"
#include "VeskPresets/Factory/FactoryBusiness.hpp"
#include "VeskPresets/Factory/FactoryCommunication.hpp"
#include "VeskPresets/Factory/FactoryDesign.hpp"
#include "VeskPresets/Factory/FactoryDevelopment.hpp"
#include "VeskPresets/Factory/FactoryGames.hpp"
#include "VeskPresets/Factory/FactoryLights.hpp"
#include "VeskPresets/Factory/FactoryMedia.hpp"
#include "VeskPresets/Factory/FactoryMeetings.hpp"
#include "VeskPresets/Factory/FactoryNumbers.hpp"
#include "VeskPresets/Factory/FactorySystem.hpp"
#include "VeskPresets/Factory/FactoryWork.hpp"
#include "VeskPresets/Factory/FactoryWriting.hpp"
#include "VeskPresets/FactoryCatalog.hpp"
#include "VeskPresets/FactoryPresets.hpp"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace kestrune {
namespace {

// One iteration only: the catalog is built once per process, so a second one would time a lookup.
// Fresh heap pages cost a fault each on first touch, so what the catalog keeps shows beside the time.
void BM_FactoryCatalogFirstRead(benchmark::State& state) {
    const std::size_t allocationsBefore = bench::allocationCount();
    const std::size_t heapBefore = mallinfo2().uordblks;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FactoryPresets::all().size());
    }
    state.counters["allocations"] = static_cast<double>(bench::allocationCount() - allocationsBefore);
    state.counters["keptBytes"] =
        benchmark::Counter(static_cast<double>(mallinfo2().uordblks - heapBefore),
                           benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}
BENCHMARK(BM_FactoryCatalogFirstRead)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FactoryCatalogAdmission(benchmark::State& state) {
    const FactoryCatalog::Group groups[] = {
        FactoryWork::all(),    FactoryMeetings::all(), FactoryDevelopment::all(),
        FactoryDesign::all(),  FactoryGames::all(),    FactoryMedia::all(),
        FactoryWriting::all(), FactoryBusiness::all(), FactoryCommunication::all(),
        FactorySystem::all(),  FactoryLights::all(),   FactoryNumbers::all()};
    for (auto _ : state) {
        const FactoryCatalog catalog(groups, [](const std::string&) {});
        benchmark::DoNotOptimize(catalog.all().size());
    }
}
BENCHMARK(BM_FactoryCatalogAdmission)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrune
