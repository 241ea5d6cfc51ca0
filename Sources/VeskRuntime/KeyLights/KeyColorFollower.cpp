/*
 * Turns triggers into at most one pending attempt, and an attempt into at most one key-colour
 * write. A trigger goes through `schedule`, which sets a timer; the timer runs `attempt`, which
 * fixes a deadline, and `pass` then repeats until it reaches an outcome or the deadline. The
 * answer to a write comes back through `finishWrite`. `generation_` ties the steps together:
 * `dropPending` raises it, so the callbacks of a dropped attempt no longer match.
 */
#include "VeskRuntime/KeyLights/KeyColorFollower.hpp"

#include "VeskRules/L10n.hpp"
#include "VeskRuntime/KeyLights/KeyColorFollowText.hpp"

#include <utility>

namespace kestrune {

KeyColorFollower::KeyColorFollower(KeyColorFollowClock& clock, KeyColorWriteScheduler& writes)
    : clock_(clock)
    , writes_(writes)
    , lifetime_(std::make_shared<KeyColorFollower*>(this)) {}

KeyColorFollower::~KeyColorFollower() {
    task_.cancel();
}

void KeyColorFollower::establishBaseline(const std::optional<AppReference>& app) {
    if (hasBaseline_) {
        return;
    }
    hasBaseline_ = true;
    knownBundleID_ = bundleIDOf(app);
}

void KeyColorFollower::frontmostAppDidChange(const std::optional<AppReference>& app) {
    if (isStopped_) {
        return;
    }
    // The first report only tells where we start.
    if (!hasBaseline_) {
        hasBaseline_ = true;
        knownBundleID_ = bundleIDOf(app);
        return;
    }
    auto bundleID = bundleIDOf(app);
    if (bundleID == knownBundleID_) {
        return;
    }
    // Recorded before the host is asked, so an app change that came while following was off is not
    // taken for a new one when the same app is reported again.
    knownBundleID_ = std::move(bundleID);
    if (host_ == nullptr) {
        return;
    }
    const KeyColorFollowContext context = host_->followContext();
    if (context.isOn && context.reactsToAppChange) {
        // A further change restarts the wait: going to B at 0 s and back to A at 1 s gives one
        // attempt at 3 s, which writes nothing if A's plan still counts as applied.
        schedule(KeyColorFollowTiming::settleInterval);
    }
}

void KeyColorFollower::scheduleDidChange() {
    if (isStopped_ || host_ == nullptr) {
        return;
    }
    if (host_->followContext().isOn) {
        schedule(std::chrono::nanoseconds::zero());
    }
}

void KeyColorFollower::configurationDidChange() {
    if (isStopped_ || host_ == nullptr) {
        return;
    }
    const bool isOn = host_->followContext().isOn;
    // Only the edges act. Switching off drops the attempt before showing `off`, so a write still
    // running cannot replace that state with its answer.
    if (wasOn_ && !isOn) {
        dropPending();
        state_.set(KeyColorFollowState::off());
    } else if (!wasOn_ && isOn) {
        schedule(std::chrono::nanoseconds::zero());
    }
    wasOn_ = isOn;
}

void KeyColorFollower::pause() {
    if (isStopped_ || isPaused_) {
        return;
    }
    isPaused_ = true;
    // Read before `dropPending`, which replaces the handle and would leave no trace of the
    // attempt.
    isBehind_ = task_.isActive();
    dropPending();
}

void KeyColorFollower::resume() {
    // The exchanges clear both flags as they are read, so one pause leads to at most one catch-up
    // attempt.
    if (!std::exchange(isPaused_, false) || !std::exchange(isBehind_, false) || isStopped_ ||
        host_ == nullptr) {
        return;
    }
    if (host_->followContext().isOn) {
        schedule(std::chrono::nanoseconds::zero());
    }
}

void KeyColorFollower::stop() {
    isStopped_ = true;
    dropPending();
}

void KeyColorFollower::dropPending() {
    task_.cancel();
    task_ = {};
    // Cancelling stops a timer but not a write already handed to the host; the new number makes
    // that write's answer leave `state_` alone.
    ++generation_;
}

void KeyColorFollower::schedule(std::chrono::nanoseconds delay) {
    dropPending();
    // However many triggers come while paused, one flag is enough, because the catch-up attempt
    // reads a fresh context anyway.
    if (isPaused_) {
        isBehind_ = true;
        return;
    }
    const std::int64_t generation = generation_;
    state_.set(
        KeyColorFollowState::waiting(host_ != nullptr ? host_->followContext().appName : std::nullopt));
    task_ = clock_.sleep(delay, [alive = std::weak_ptr(lifetime_), generation] {
        if (const auto self = alive.lock()) {
            (*self)->attempt(generation);
        }
    });
}

void KeyColorFollower::attempt(std::int64_t generation) {
    // The deadline counts from here, after any settle wait.
    pass(generation, clock_.now() + KeyColorFollowTiming::giveUpAfter);
}

void KeyColorFollower::pass(std::int64_t generation, Time deadline) {
    task_ = {};
    if (generation != generation_ || host_ == nullptr) {
        return;
    }
    // A fresh context every pass: a plan that changed while we waited is the one written.
    const KeyColorFollowContext context = host_->followContext();
    if (!context.isOn) {
        state_.set(KeyColorFollowState::off());
        return;
    }
    if (!context.canWrite) {
        state_.set(KeyColorFollowState::notReady());
        return;
    }
    if (auto settled = settledState(context)) {
        state_.set(std::move(*settled));
        return;
    }
    const Time now = clock_.now();
    const auto lastInput = host_->keyboardLastInputAt();
    // An input stamped in the future counts as typing too.
    const bool typing = lastInput && now - *lastInput < KeyColorFollowTiming::quietInterval;
    if (!typing && !writes_.isWriting()) {
        write(context.plan, context.appName, generation);
        return;
    }
    // The deadline is handed on unchanged, so retries cannot extend it: for an attempt begun at 0
    // s, a blocked pass at 9.5 s still retries, and one at 10 s or later gives up. When only
    // another write is in the way, the state shown stays as it was.
    if (now < deadline) {
        if (typing) {
            state_.set(KeyColorFollowState::deferredByTyping());
        }
        task_ = clock_.sleep(KeyColorFollowTiming::retryInterval,
                             [alive = std::weak_ptr(lifetime_), generation, deadline] {
                                 if (const auto self = alive.lock()) {
                                     (*self)->pass(generation, deadline);
                                 }
                             });
        return;
    }
    state_.set(typing ? KeyColorFollowState::deferredByTyping()
                      : KeyColorFollowState::following(context.appName));
}

// Returns the outcome of a pass that needs no write, or none when the plan has still to be
// written. The share comes last because the first two cases use up nothing of it.
std::optional<KeyColorFollowState> KeyColorFollower::settledState(const KeyColorFollowContext& context) {
    if (context.plan.isNoOp()) {
        return KeyColorFollowState::following(context.appName);
    }
    // A plan already on the keyboard counts as applied even when the share is used up.
    if (!distrustsLastApplied_ && host_->lastAppliedPlan() == context.plan) {
        return KeyColorFollowState::applied(context.appName);
    }
    if (writes_.isFollowerShareUsedUp()) {
        return KeyColorFollowState::limited(L10n::tr(KeyColorFollowText::hourlyLimit));
    }
    return std::nullopt;
}

void KeyColorFollower::write(const KeyLightPlan& plan, const std::optional<std::string>& appName,
                             std::int64_t generation) {
    if (host_ == nullptr) {
        return;
    }
    writes_.followerWriteDidStart();
    state_.set(KeyColorFollowState::applying(appName));
    // The callback owns copies of the plan and the name: the references point into the local
    // context of a `pass` that may have returned when the answer arrives.
    host_->writeKeyColors(
        plan, [alive = std::weak_ptr(lifetime_), plan, appName, generation](KeyLightApplyResult result) {
            if (const auto self = alive.lock()) {
                (*self)->finishWrite(plan, appName, generation, result);
            }
        });
}

// Ending the write in the scheduler comes before the generation check: its writing flag would
// otherwise stay up and hold back painted colours as well as later attempts.
void KeyColorFollower::finishWrite(const KeyLightPlan& plan, const std::optional<std::string>& appName,
                                   std::int64_t generation, const KeyLightApplyResult& result) {
    // Failed writes may have reached the flash; a refused one did not.
    writes_.followerWriteDidEnd(result.kind() == KeyLightApplyResultKind::applied ||
                                result.kind() == KeyLightApplyResultKind::failed);
    // Only the attempt that is still current speaks; the bookkeeping is done whatever came since.
    const bool current = generation == generation_;
    const auto show = [&](KeyColorFollowState state) {
        if (current) {
            state_.set(std::move(state));
        }
    };
    switch (result.kind()) {
    case KeyLightApplyResultKind::applied:
        if (host_ != nullptr) {
            host_->recordAppliedPlan(plan);
        }
        distrustsLastApplied_ = false;
        show(KeyColorFollowState::applied(appName));
        break;
    case KeyLightApplyResultKind::limited:
        // The budget refused it: nothing reached the flash, so it does not count towards the share.
        distrustsLastApplied_ = true;
        show(KeyColorFollowState::limited(result.as<KeyLightApplyResult::Limited>()->message));
        break;
    case KeyLightApplyResultKind::failed:
        distrustsLastApplied_ = true;
        show(KeyColorFollowState::failed(result.as<KeyLightApplyResult::Failed>()->message));
        break;
    // This answer and `unavailable` leave `distrustsLastApplied_` as it was, and neither counts
    // towards the share.
    case KeyLightApplyResultKind::unsupported:
        show(KeyColorFollowState::notReady());
        break;
    case KeyLightApplyResultKind::unavailable:
        show(KeyColorFollowState::asleep());
        break;
    }
}

} // namespace kestrune
