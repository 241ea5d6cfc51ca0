/*
 * Sets a timer for the next change of the lights plan and tells the host when the plan read then
 * differs from the last one. `arm` asks the host for that change, and `fire` reads the plan, arms
 * again and reports. `resync` rereads the plan and arms without reporting; a system wake and a
 * timer that ran too late go through it. `disarm` raises `generation_`, so a callback already on
 * its way does nothing.
 */
#include "VeskRuntime/KeyLights/KeyLightScheduler.hpp"

#include <utility>

namespace kestrune {

KeyLightScheduler::KeyLightScheduler(KeyColorFollowClock& clock)
    : clock_(clock)
    , lifetime_(std::make_shared<KeyLightScheduler*>(this)) {}

KeyLightScheduler::~KeyLightScheduler() {
    task_.cancel();
}

void KeyLightScheduler::resync() {
    if (isStopped_ || host_ == nullptr) {
        return;
    }
    lastPlan_ = host_->currentLightsPlan(clock_.now());
    revision_.set(revision_.value() + 1);
    arm();
}

void KeyLightScheduler::systemWillSleep() {
    isAsleep_ = true;
    disarm();
}

void KeyLightScheduler::systemDidWake() {
    isAsleep_ = false;
    resync();
}

void KeyLightScheduler::pause() {
    if (!isPaused_) {
        isPaused_ = true;
        // Kept apart from `lastPlan_` because a resync during the pause, such as after a system
        // wake, overwrites that one; `resume` still compares with the plan from before the pause.
        planWhenPaused_ = lastPlan_;
    }
    disarm();
}

void KeyLightScheduler::resume() {
    if (!std::exchange(isPaused_, false)) {
        return;
    }
    const std::optional<KeyLightPlan> before = std::exchange(planWhenPaused_, std::nullopt);
    resync();
    if (!isStopped_ && host_ != nullptr && lastPlan_ != before) {
        host_->lightsScheduleDidChange();
    }
}

void KeyLightScheduler::stop() {
    isStopped_ = true;
    disarm();
}

void KeyLightScheduler::disarm() {
    task_.cancel();
    task_ = {};
    ++generation_;
    nextWake_.set(std::nullopt);
}

void KeyLightScheduler::arm() {
    disarm();
    if (isStopped_ || isAsleep_ || isPaused_ || host_ == nullptr || !host_->isSchedulingOn()) {
        return;
    }
    const Time now = clock_.now();
    const auto change = host_->nextLightsChange(now);
    if (!change) {
        return;
    }
    const Time wake = *change + margin;
    nextWake_.set(wake);
    // A wake time already past gives a negative difference; the clamp turns it into a timer
    // without delay.
    const auto delay = std::max(std::chrono::nanoseconds::zero(),
                                std::chrono::duration_cast<std::chrono::nanoseconds>(wake - now));
    task_ = clock_.sleep(delay, [alive = std::weak_ptr(lifetime_), generation = generation_, wake] {
        const auto self = alive.lock();
        if (self && (*self)->generation_ == generation) {
            (*self)->fire(wake);
        }
    });
}

void KeyLightScheduler::fire(Time expectedAt) {
    task_ = {};
    const Time now = clock_.now();
    if (now - expectedAt > lateTolerance) {
        resync();
        return;
    }
    if (host_ == nullptr) {
        return;
    }
    KeyLightPlan plan = host_->currentLightsPlan(now);
    const bool changed = lastPlan_ != plan;
    lastPlan_ = std::move(plan);
    revision_.set(revision_.value() + 1);
    // The next timer and `lastPlan_` are in place before the host is told, so a call from there
    // back into the scheduler finds both up to date.
    arm();
    if (changed) {
        host_->lightsScheduleDidChange();
    }
}

} // namespace kestrune
