#include "VeskLighting/Control/LightingWriteLedger.hpp"

#include "VeskLighting/Client/LightingResults.hpp"
#include "VeskLighting/Failures/LightingFailure.hpp"

#include <algorithm>
#include <array>

namespace kestrune {

std::vector<LightingWriteLedger::Duration> LightingWriteLedger::inWindow(Duration now) const {
    const Duration since = now - budget_.window();
    // Entries are ascending, so those that still count are a tail of the list.
    const auto first = std::ranges::upper_bound(times_, since);
    return {first, times_.end()};
}

std::optional<LightingWriteLedger::Duration> LightingWriteLedger::retryAfter(Duration now) const {
    const std::vector<Duration> recent = inWindow(now);
    const auto count = static_cast<std::ptrdiff_t>(recent.size());
    const int maximum = budget_.maximumWrites();
    if (count < maximum) {
        return std::nullopt;
    }
    // Once this entry has left the window, enough have gone for one more write to fit.
    return recent[static_cast<std::size_t>(count - maximum)] + budget_.window() - now;
}

void LightingWriteLedger::record(Duration started) {
    times_ = inWindow(started);
    times_.push_back(started);
}

bool LightingWriteLedger::usedFlash(const LightingWriteResult& result) {
    return result.sent.has_value();
}

bool LightingWriteLedger::usedFlash(const LightingFailure& failure) {
    static constexpr std::array counted{LightingClientErrorKind::writeFailed,
                                        LightingClientErrorKind::transportFailedDuringWrite,
                                        LightingClientErrorKind::writeInterrupted,
                                        LightingClientErrorKind::keyColorsNotWritten,
                                        LightingClientErrorKind::keyColorWriteInterrupted,
                                        LightingClientErrorKind::keyColorsNotStored,
                                        LightingClientErrorKind::keyColorsPartlyDone};
    const auto* client = failure.as<LightingClientError>();
    return client != nullptr && std::ranges::find(counted, client->kind()) != counted.end();
}

} // namespace kestrune
