#pragma once

// Of the key values a node gave, those the main loop is handed. While the node is grabbed, the keys
// the application has not taken go on to the desktop through the stand-in, and the main loop acts
// on none of them: it needs only to know that the keyboard is in use (the key colours wait while the
// user types). So of those it is handed one value an `activityInterval` of the values' own time,
// not every one: a flood of typing would otherwise wake the main loop for every report, and on a
// busy processor take the time the input thread needs to keep up with the node. The values of taken
// keys are all handed on, and so is every release of a key whose press was, so that an action never
// misses the up edge of the key that began it. While the node is not grabbed every value is.
//
// Belongs to the input thread, beside the node's suppression.

#include "Platform/Hid/Linux/EvdevFrameDecoder.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

namespace kestrune {

class MainLoopKeyValues {
public:
    static constexpr std::chrono::milliseconds activityInterval{100};

    MainLoopKeyValues() { pressed_.reserve(keysHeldAtOnce); }

    // Leaves in `values` those to hand on, in order. `taken`: the usages kept from the desktop
    // (page << 16 | usage).
    void thin(std::vector<DecodedKeyValue>& values, bool isGrabbed,
              const std::unordered_set<std::uint32_t>& taken);

private:
    bool handsOn(const DecodedKeyValue& value, std::uint32_t usage, bool isGrabbed,
                 const std::unordered_set<std::uint32_t>& taken);

    // Room for the keys a hand holds down at once, so that a press allocates nothing.
    static constexpr std::size_t keysHeldAtOnce = 16;

    // The keys whose press was handed on and whose release was not yet, in no order: a few.
    std::vector<std::uint32_t> pressed_;
    // When the last value that only says the keyboard is in use was handed on.
    std::optional<ContinuousClock::time_point> lastActivity_;
};

} // namespace kestrune
