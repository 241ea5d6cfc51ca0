#include "AllocationCounter.hpp"
#include "VeskLighting/Block/LEDSettingsBlock.hpp"
#include "VeskLighting/Block/LightingPlan.hpp"
#include "VeskLighting/Keys/KeyColorPlan.hpp"
#include "VeskLighting/Keys/KeyColorTable.hpp"
#include "VeskLighting/Protocol/LightingReply.hpp"

#include <benchmark/benchmark.h>
#include <vector>

namespace kestrune {
namespace {

// Encoding and decoding reports must not touch the heap: runs `body` once per iteration and reports
// its heap allocations per call.
template <class Body> void measure(benchmark::State& state, Body body) {
    const std::size_t before = bench::allocationCount();
    for (auto _ : state) {
        body();
    }
    const std::size_t allocations = bench::allocationCount() - before;
    state.counters["allocations/call"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

LEDSettingsBlock sampleBlock() {
    std::vector<std::uint8_t> bytes(LEDSettingsBlock::length);
    for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
        bytes[offset] = static_cast<std::uint8_t>(offset * 7);
    }
    bytes[126] = 0x5A;
    bytes[127] = 0xA5;
    return LEDSettingsBlock::make(bytes).value();
}

KeyColorTable sampleTable() {
    std::vector<std::uint8_t> bytes(KeyColorTable::length);
    for (std::size_t offset = 0; offset < bytes.size(); ++offset) {
        bytes[offset] = static_cast<std::uint8_t>(offset * 13);
    }
    return KeyColorTable::make(bytes).value();
}

// The ten packets of a block write, each encoded into its 20-byte report.
void BM_EncodeBlockWritePlan(benchmark::State& state) {
    const LEDSettingsBlock block = sampleBlock();
    measure(state, [&] {
        for (const LightingPacket& packet : LightingPlan::writePackets(block)) {
            auto report = packet.bytes();
            benchmark::DoNotOptimize(report);
        }
    });
}
BENCHMARK(BM_EncodeBlockWritePlan);

// The 27 packets of a whole per-key table, each encoded into its report.
void BM_EncodeKeyColorTable(benchmark::State& state) {
    const KeyColorTable table = sampleTable();
    measure(state, [&] {
        for (const LightingPacket& packet : KeyColorPlan::writePackets(table)) {
            auto report = packet.bytes();
            benchmark::DoNotOptimize(report);
        }
    });
}
BENCHMARK(BM_EncodeKeyColorTable);

// Decoding one echo and classifying it against the packet that was sent.
void BM_DecodeEcho(benchmark::State& state) {
    const auto packets = LightingPlan::writePackets(sampleBlock());
    const LightingReport echo = packets[4].bytes();
    measure(state, [&] {
        auto reply = decodeLightingReply(echo);
        benchmark::DoNotOptimize(reply->verdict(packets[4]));
    });
}
BENCHMARK(BM_DecodeEcho);

} // namespace
} // namespace kestrune
