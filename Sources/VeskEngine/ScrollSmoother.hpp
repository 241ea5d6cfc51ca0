#pragma once

#include "Platform/Executors/Executor.hpp"
#include "Platform/Time/Clock.hpp"
#include "VeskEngine/ActionError.hpp"
#include "VeskEngine/ScrollAxis.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace kestrune {

class EventPosting;

// The pixels a glide has still to post.
struct ScrollPending {
    std::int32_t down = 0;
    std::int32_t right = 0;

    bool isEmpty() const { return down == 0 && right == 0; }

    // `current` is kept only when it is non-zero and has the sign of `added` (0 counting as
    // positive); the sum is clamped to ±limit.
    static std::int32_t merged(std::int32_t current, std::int32_t added, std::int32_t limit);
    // ceil(|value| × fraction), at least 1 and at most |value|, with the sign of `value`.
    static std::int32_t share(std::int32_t value, double fraction);

    bool operator==(const ScrollPending&) const = default;
};

// Lets knob scrolling glide: a first share is posted at once and the rest follows at 120 steps a
// second, each taking a share of what is left by an exponential decay. Lives on the main loop.
class ScrollSmoother {
public:
    static constexpr std::int32_t pendingLimit = 800;
    static constexpr std::chrono::nanoseconds stepInterval{8'333'333}; // 1/120 s
    static constexpr double timeConstant = 0.035;                      // seconds
    static constexpr double longestInterval = 0.05;                    // seconds
    static constexpr double firstStepFraction = 0.21187237225468902;   // 1 − e^(−(1/120)/0.035)

    ScrollSmoother(EventPosting& poster, Executor& mainLoop, const Clock& clock);
    ~ScrollSmoother();
    ScrollSmoother(const ScrollSmoother&) = delete;
    ScrollSmoother& operator=(const ScrollSmoother&) = delete;

    // Told the error of a step that failed after `add` had returned.
    void setOnFailure(std::function<void(const ActionError&)> onFailure) {
        onFailure_ = std::move(onFailure);
    }

    // Adds pixels to the glide; when none is under way, posts the first share at once. A failed
    // post cancels the glide and is returned.
    ActionResult add(std::int32_t pixels, ScrollAxis axis);
    // Drops what is pending and disarms the next step. Safe when idle.
    void cancel();

    const ScrollPending& pending() const { return pending_; }
    bool isGliding() const { return nextStep_.isActive(); }

private:
    void scheduleNextStepIfNeeded();
    void runScheduledStep();
    // Takes the shares of both axes and posts them when either is non-zero.
    ActionResult postShare(double fraction);

    EventPosting& poster_;
    Executor& mainLoop_;
    const Clock& clock_;
    std::function<void(const ActionError&)> onFailure_;
    ScrollPending pending_;
    TimerHandle nextStep_;
    std::optional<ContinuousClock::time_point> lastStepTime_;
};

} // namespace kestrune
