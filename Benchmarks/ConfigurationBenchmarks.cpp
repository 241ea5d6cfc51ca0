// The configuration file's reader and writer against the bare JSON parse and dump of the same bytes,
// on a large but realistic configuration. The typed work (decode + normalise, tree building) should
// stay within the cost of the JSON work it sits on.

#include "Platform/Json/JsonReader.hpp"
#include "Platform/Values/UuidGenerator.hpp"
#include "VeskRules/Configuration/ConfigurationCoding.hpp"
#include "VeskRules/Configuration/ConfigurationNormalizer.hpp"
#include "VeskRules/Configuration/ConfigurationStore.hpp"
#include "VeskRules/Decoding/DecodingIssueLog.hpp"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace kestrune {
namespace {

const std::vector<RoutineStep>& stepKinds() {
    static const std::vector<RoutineStep> steps = {
        RoutineStep::OpenApp{{"com.example.app", "App"}},
        RoutineStep::Wait{0.5},
        RoutineStep::TypeText{"Bom dia, equipe!"},
        RoutineStep::command("open -a Terminal && echo pronto"),
    };
    return steps;
}

// 64 profiles binding every key with a cycle of 12 knob modes, 50 routines of 50 steps, 24 schemes.
Configuration largeConfiguration() {
    SequenceUuidGenerator ids;
    Configuration configuration = Configuration::factory(ids);
    for (int index = 0; index < 24; ++index) {
        KeyColorMap colors;
        for (const KeyControl control : allCases<KeyControl>()) {
            colors[control] = KeyColor{static_cast<std::uint8_t>(index * 10), 40, 200};
        }
        configuration.keyLightSchemes.emplace_back(ids.next(), fmt::format("Esquema {}", index), colors);
    }
    for (int index = 0; index < 50; ++index) {
        Routine routine{
            ids.next(), fmt::format("Rotina {}", index), "🚀", {}, RoutineFailurePolicy::keepGoing};
        for (int step = 0; step < 50; ++step) {
            routine.steps.push_back(stepKinds()[static_cast<std::size_t>(step) % stepKinds().size()]);
        }
        configuration.routines.push_back(std::move(routine));
    }
    for (int index = 0; index < 64; ++index) {
        Profile profile = index == 0 ? configuration.profiles.front() : Profile{};
        if (index > 0) {
            profile.id = ids.next();
            profile.kind = ProfileKind::app(
                {fmt::format("com.example.editor{}", index), fmt::format("Editor {}", index)});
            profile.customName = fmt::format("Perfil {}", index);
        }
        for (const KeyControl control : allCases<KeyControl>()) {
            const int which = static_cast<int>(control);
            profile.keys[control] =
                which % 3 == 0
                    ? Action::shortcut({static_cast<std::uint16_t>(which), Modifiers::command(), "⌘K"})
                : which % 3 == 1 ? Action::openURL("https://example.com/docs/page")
                                 : Action::runRoutine(configuration.routines[which].id);
        }
        std::vector<KnobMode> modes;
        for (int mode = 0; mode < 12; ++mode) {
            modes.push_back(
                KnobMode{ids.next(), KnobFunction::of(allCases<KnobFunctionKind>()[mode]), 1.5, true});
        }
        profile.knobRotation = KnobRotation::cycle(std::move(modes));
        profile.keyColors = configuration.keyLightSchemes[index % 24].colors;
        if (index == 0) {
            configuration.profiles.front() = std::move(profile);
        } else {
            configuration.profiles.push_back(std::move(profile));
        }
    }
    return configuration;
}

const std::string& largeFile() {
    static const std::string bytes = *ConfigurationStore::encode(largeConfiguration());
    return bytes;
}

void BM_ConfigurationBareParse(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseJson(largeFile()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(largeFile().size()));
}
BENCHMARK(BM_ConfigurationBareParse)->Unit(benchmark::kMillisecond);

// The typed decode and normalise of an already parsed tree: the work the reader adds to the parse.
void BM_ConfigurationTypedDecodeAndNormalise(benchmark::State& state) {
    const Json tree = *parseJson(largeFile());
    for (auto _ : state) {
        DecodeContext context;
        DecodingIssueLog log;
        log.attach(context);
        benchmark::DoNotOptimize(
            ConfigurationNormalizer::normalize(decodeConfiguration(JsonReader(tree, context))));
    }
}
BENCHMARK(BM_ConfigurationTypedDecodeAndNormalise)->Unit(benchmark::kMillisecond);

// The whole reader from bytes: parse, probe, decode, normalise and the repair check.
void BM_ConfigurationDecodeReport(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConfigurationStore::decodeReport(largeFile()));
    }
}
BENCHMARK(BM_ConfigurationDecodeReport)->Unit(benchmark::kMillisecond);

void BM_ConfigurationBareDump(benchmark::State& state) {
    const Json tree = *parseJson(largeFile());
    for (auto _ : state) {
        benchmark::DoNotOptimize(writeJsonPretty(tree));
    }
}
BENCHMARK(BM_ConfigurationBareDump)->Unit(benchmark::kMillisecond);

// Building the tree from the typed configuration and dumping it.
void BM_ConfigurationEncode(benchmark::State& state) {
    const Configuration configuration = *ConfigurationStore::decode(largeFile());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ConfigurationStore::encode(configuration));
    }
}
BENCHMARK(BM_ConfigurationEncode)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrune
