/*
 * Spreads scroll amounts over a decaying run of posted events. A new amount is merged into the
 * remainder of its axis; when no timer is armed, the first share is posted within the call, and
 * the timer then re-arms itself until both axes reach zero. Remainder, timer handle and time of
 * the last step belong together: a failed post or a cancel clears all three.
 */
#include "VeskEngine/ScrollSmoother.hpp"

#include "VeskEngine/EventPosting.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kestrune {

// The sum is formed in 64 bits, so it can't overflow before the clamp. With limit 800, 300 plus
// -50 gives -50, as a reversal drops the old remainder, and 780 plus 50 gives 800.
std::int32_t ScrollPending::merged(std::int32_t current, std::int32_t added, std::int32_t limit) {
    const bool sameSign = (current >= 0) == (added >= 0);
    const std::int64_t kept = current != 0 && sameSign ? current : 0;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(kept + added, -limit, limit));
}

std::int32_t ScrollPending::share(std::int32_t value, double fraction) {
    if (value == 0) {
        return 0;
    }
    const double magnitude = std::abs(static_cast<double>(value));
    // Rounding up with a floor of 1 guarantees progress, so a glide ends at exactly zero: 100 at
    // 0.2119 takes 22 and leaves 78, and a remainder of 1 is taken whole.
    const double taken = std::clamp(std::ceil(magnitude * fraction), 1.0, magnitude);
    return static_cast<std::int32_t>(value < 0 ? -taken : taken);
}

ScrollSmoother::ScrollSmoother(EventPosting& poster, Executor& mainLoop, const Clock& clock)
    : poster_(poster)
    , mainLoop_(mainLoop)
    , clock_(clock) {}

ScrollSmoother::~ScrollSmoother() {
    nextStep_.cancel();
}

ActionResult ScrollSmoother::add(std::int32_t pixels, ScrollAxis axis) {
    std::int32_t& target = axis == ScrollAxis::vertical ? pending_.down : pending_.right;
    target = ScrollPending::merged(target, pixels, pendingLimit);
    if (nextStep_.isActive()) {
        return {}; // the armed step takes its share of the new total
    }
    if (ActionResult posted = postShare(firstStepFraction); !posted) {
        cancel();
        return posted;
    }
    scheduleNextStepIfNeeded();
    return {};
}

void ScrollSmoother::cancel() {
    nextStep_.cancel();
    nextStep_ = {};
    lastStepTime_.reset();
    pending_ = {};
}

ActionResult ScrollSmoother::postShare(double fraction) {
    const std::int32_t down = ScrollPending::share(pending_.down, fraction);
    const std::int32_t right = ScrollPending::share(pending_.right, fraction);
    pending_.down -= down;
    pending_.right -= right;
    if (down == 0 && right == 0) {
        return {};
    }
    return poster_.postScroll(down, right);
}

void ScrollSmoother::scheduleNextStepIfNeeded() {
    if (pending_.isEmpty()) {
        nextStep_ = {};
        lastStepTime_.reset();
        return;
    }
    lastStepTime_ = clock_.now();
    // The smoother cancels this timer when it goes away, so the work never outlives it.
    nextStep_ = mainLoop_.postAfter(stepInterval, [this] { runScheduledStep(); });
}

void ScrollSmoother::runScheduledStep() {
    nextStep_ = {};
    double interval = std::chrono::duration<double>(stepInterval).count();
    if (lastStepTime_) {
        interval = std::chrono::duration<double>(clock_.now() - *lastStepTime_).count();
    }
    // Using the measured time keeps the decay even when the timer fires late. A stall counts as at
    // most 0.05 s, which takes about 76 % of the remainder.
    double exponent = -std::min(interval, longestInterval) / timeConstant;
    // A clock that has not advanced gives a fraction of 0, which still takes one pixel from a
    // non-zero axis.
    if (interval <= 0) {
        exponent = 0;
    }
    if (ActionResult posted = postShare(1 - std::exp(exponent)); !posted) {
        // Cleared first, so the handler finds the smoother idle and can start a new glide.
        cancel();
        if (onFailure_) {
            onFailure_(posted.error());
        }
        return;
    }
    scheduleNextStepIfNeeded();
}

} // namespace kestrune
