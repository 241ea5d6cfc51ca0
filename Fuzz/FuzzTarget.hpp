#pragma once

// One parser of input that the application did not write itself, run on arbitrary bytes. A target
// checks its parser's own promises beyond "no crash": what decodes encodes and decodes to itself
// wherever the format allows it. A broken promise stops the run through `fuzzCheck`, which keeps
// the input that broke it (see FuzzDriver).

#include <cstdint>
#include <span>
#include <string_view>

namespace kestrune::fuzz {

using FuzzInput = std::span<const std::uint8_t>;

struct FuzzTarget {
    std::string_view name; // also the name of its corpus folder
    // True when the parser took the input: the driver mutates such inputs further.
    bool (*run)(FuzzInput input);
};

// Every target, in a fixed order.
std::span<const FuzzTarget> fuzzTargets();

// Ends the run as a finding when `holds` is false: the message names the broken promise.
void fuzzCheck(bool holds, std::string_view promise);

// The input as text, for the parsers that take text.
inline std::string_view textOf(FuzzInput input) {
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

bool fuzzConfiguration(FuzzInput input);
bool fuzzPreset(FuzzInput input);
bool fuzzLightTheme(FuzzInput input);
bool fuzzJson(FuzzInput input);
bool fuzzLightingReports(FuzzInput input);
bool fuzzHidDescriptor(FuzzInput input);
bool fuzzActivationRequest(FuzzInput input);
bool fuzzDesktopEntry(FuzzInput input);
bool fuzzSwayReplies(FuzzInput input);
bool fuzzDesktopBridgeMessages(FuzzInput input);
bool fuzzLaunchArguments(FuzzInput input);

} // namespace kestrune::fuzz
