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
        if (value.value != 0) {
            pressed_.insert(usage);
        } else {
            pressed_.erase(usage);
        }
        return false;
    });
}

bool MainLoopKeyValues::handsOn(const DecodedKeyValue& value, std::uint32_t usage, bool isGrabbed,
                                const std::unordered_set<std::uint32_t>& taken) {
    if (!isGrabbed || taken.contains(usage) || (value.value == 0 && pressed_.contains(usage))) {
        return true;
    }
    if (lastActivity_ && value.time - *lastActivity_ < activityInterval) {
        return false;
    }
    lastActivity_ = value.time;
    return true;
}

} // namespace kestrune
