/*
 * Judges each value of a batch against the presses handed on before it, then records its own edge,
 * so the outcome depends on the order of values.
 */
#include "Platform/Hid/Linux/MainLoopKeyValues.hpp"

#include <algorithm>

namespace kestrune {

void MainLoopKeyValues::thin(std::vector<DecodedKeyValue>& values, bool isGrabbed,
                             const std::unordered_set<std::uint32_t>& taken) {
    std::erase_if(values, [&](const DecodedKeyValue& value) {
        const std::uint32_t usage = value.usagePage << 16 | value.usage;
        if (!handsOn(value, usage, isGrabbed, taken)) {
            return true;
        }
        const auto pressed = std::ranges::find(pressed_, usage);
        if (value.value != 0 && pressed == pressed_.end()) {
            pressed_.push_back(usage);
        } else if (value.value == 0 && pressed != pressed_.end()) {
            *pressed = pressed_.back();
            pressed_.pop_back();
        }
        return false;
    });
}

bool MainLoopKeyValues::handsOn(const DecodedKeyValue& value, std::uint32_t usage, bool isGrabbed,
                                const std::unordered_set<std::uint32_t>& taken) {
    // The record of presses lets a release through even when its key left the taken set while
    // held.
    if (!isGrabbed || taken.contains(usage) ||
        (value.value == 0 && std::ranges::find(pressed_, usage) != pressed_.end())) {
        return true;
    }
    // After one at 0 ms, those at 40 and 99 ms are dropped and one at 100 ms passes; a dropped
    // value leaves the mark unmoved.
    if (lastActivity_ && value.time - *lastActivity_ < activityInterval) {
        return false;
    }
    lastActivity_ = value.time;
    return true;
}

} // namespace kestrune
