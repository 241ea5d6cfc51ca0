#include "VeskLighting/Control/LightingWriteBudget.hpp"

#include "VeskLighting/Protocol/LightingTiming.hpp"

#include <algorithm>

namespace kestrune {

LightingWriteBudget::LightingWriteBudget(Duration minimumInterval, int maximumWrites, Duration window)
    : minimumInterval_(std::max(minimumInterval, Duration::zero()))
    , maximumWrites_(std::max(maximumWrites, 1))
    , window_(window > Duration::zero() ? window : Duration(std::chrono::seconds(1))) {}

const LightingWriteBudget& LightingWriteBudget::standard() {
    static const LightingWriteBudget budget = [] {
        const LightingTiming timing;
        return LightingWriteBudget(timing.minimumWriteInterval, timing.maximumWritesPerWindow,
                                   timing.writeBudgetWindow);
    }();
    return budget;
}

} // namespace kestrune
