#pragma once

// The keyboard keeps every lighting write in its flash. To spare it, writes keep a minimum pause
// from the end of one attempt to the start of the next, and only so many may start within a
// sliding window. Times are readings of the lighting controller's clock.

#include <chrono>

namespace kestrune {

class LightingWriteBudget {
public:
    using Duration = std::chrono::nanoseconds;

    // A pause that is not positive becomes none, fewer than one write becomes one, and a window
    // that is not positive becomes one second.
    LightingWriteBudget(Duration minimumInterval, int maximumWrites, Duration window);

    // At least 2 s between writes, at most 60 writes started within an hour.
    static const LightingWriteBudget& standard();

    Duration minimumInterval() const { return minimumInterval_; }
    int maximumWrites() const { return maximumWrites_; }
    Duration window() const { return window_; }

    bool operator==(const LightingWriteBudget&) const = default;

private:
    Duration minimumInterval_;
    int maximumWrites_;
    Duration window_;
};

} // namespace kestrune
